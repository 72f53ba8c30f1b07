/*
 * Ties the tray icon, its popup, the settings window and the application delegate to one object,
 * and brings the ways to quit together in one shutdown. Construction creates the delegate, builds
 * the tray scene on top of it, then installs the handlers that lead to terminate() or
 * exitImmediately(). launch() and handleInstanceMessage() pass URLs on to the delegate. Both
 * windows are built on demand, so the language and the popup's open state are kept here for them.
 * m_terminating is shared by both exits and is never cleared.
 */
#include "app/FernwickApp.h"

#include "app/AppDelegate.h"
#include "app/AppServices.h"
#include "app/SettingsPages.h"
#include "app/SettingsWindow.h"
#include "backend/ApiService.h"
#include "backend/LumoStore.h"
#include "base/Logger.h"
#include "base/NoticeBackend.h"
#include "config/ApplicationTerminator.h"
#include "platform/FreedesktopNoticeBackend.h"
#include "platform/gui/MenuBarExtra.h"
#include "platform/UnixSignalWatcher.h"
#include "system/update/UpdaterManager.h"
#include "views/main/CoreStartRefresh.h"
#include "views/main/TaskMenuBarView.h"
#include "views/settings/ConfigureView.h"
#include "views/style/Icons.h"
#include "views/style/InterfaceLanguage.h"
#include "views/style/Tr.h"

#include <csignal>
#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QUrl>

namespace fw {

namespace {

constexpr auto kInitialProxyMode = "Rule";

// The coroutine can outlive its caller, so it holds the application as a QPointer and looks at it
// again after the wait. If the object is gone by then, neither terminated() nor exit() follows.
// The delegate is a bare pointer and is not touched after the co_await.
QCoro::Task<> runTermination(QPointer<FernwickApp> app, AppDelegate* delegate)
{
    co_await delegate->applicationWillTerminate();
    if (!app)
        co_return;
    // Flushed only after the delegate's work, so that the lines logged during the termination are
    // included. terminated() is emitted before exit(), which lets directly connected slots run
    // first.
    Logger::shared().flush();
    Q_EMIT app->terminated();
    QCoreApplication::exit(0);
}

} // namespace

// The delegate is created in the initializer list because setUpMenuBarScene() connects to its
// signals.
FernwickApp::FernwickApp(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_appDelegate(std::make_unique<AppDelegate>(services))
{
    setUpMenuBarScene();

    // The handler is held outside this object, hence the QPointer here and the clearing in the
    // destructor.
    ApplicationTerminator::setHandler([self = QPointer<FernwickApp>(this)] {
        if (self)
            self->terminate();
    });
    m_services.installHelperExitHandler([self = QPointer<FernwickApp>(this)](int status) {
        if (self)
            self->exitImmediately(status);
    });

    m_signals = new UnixSignalWatcher({SIGTERM, SIGINT, SIGHUP}, this);
    connect(m_signals, &UnixSignalWatcher::signalReceived, this, [this](int signal) {
        FW_LOG_INFO(QStringLiteral("Received signal %1").arg(signal));
        terminate();
    });
    // The desktop session is ending: leave the machine as clean as a "Quit" would.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // With a direct connection terminate() runs while Qt is still emitting commitDataRequest,
        // not on a later turn of the event loop.
        connect(
            gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { terminate(); },
            Qt::DirectConnection);
    }

    // applyLanguage() dereferences m_menuBarExtra, so this has to stay behind setUpMenuBarScene().
    m_services.observeLanguage(this, [this](const QString& language) { applyLanguage(language); });
}

FernwickApp::~FernwickApp()
{
    ApplicationTerminator::setHandler({});
    if (auto* backend = qobject_cast<FreedesktopNoticeBackend*>(&NoticeBackend::shared()))
        backend->setTrayMessageHook({});
    // The window is created without a parent, so no QObject tree deletes it. The QPointer is null
    // if it was never opened or is already gone, and deleting null does nothing.
    delete m_settingsWindow;
}

QStringList FernwickApp::urlArguments(const QStringList& arguments)
{
    // Index 0 is the program's own name and is skipped. For example {"app", "--flag", "word",
    // "x:y"} gives {"x:y"}: the second starts with "-" and the third has no colon.
    QStringList urls;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Options of Qt and of the desktop start with "-"; a URL carries a scheme.
        if (!argument.startsWith(QLatin1Char('-')) && argument.contains(QStringLiteral(":")))
            urls.append(argument);
    }
    return urls;
}

void FernwickApp::setUpMenuBarScene()
{
    // The tooltip starts untranslated; applyLanguage() replaces it.
    m_menuBarExtra =
        new MenuBarExtra(Icons::icon(QLatin1String(Icons::kTrayIcon)), QLatin1String(kTrayToolTip), this);
    // The scene follows the core's state whether its window was ever opened or not.
    m_coreStartRefresh = new CoreStartRefresh(m_services.store(), m_services.menuBarCore(), this);
    connect(m_appDelegate.get(), &AppDelegate::coreStartRoadBegan, m_coreStartRefresh,
            &CoreStartRefresh::coreStartRoadBegan);
    connect(m_appDelegate.get(), &AppDelegate::coreStartRoadEnded, m_coreStartRefresh,
            &CoreStartRefresh::coreStartRoadEnded);
    // The window itself is built when it is first opened: many launches never open it.
    m_menuBarExtra->setContentFactory([this] { return makeMenuBarView(); });
    // Records changes that the extra reports itself, so the flag does not depend on
    // setMenuPresent() having been called.
    connect(m_menuBarExtra, &MenuBarExtra::presentedChanged, this,
            [this](bool presented) { m_isMenuPresent = presented; });

    // Notices go to the tray when the desktop has no notification service.
    const QPointer<FernwickApp> self(this);
    // With another notice backend the cast gives null and no hook is set. The hook returns false
    // once the application object is gone, otherwise the result of showMessage().
    if (auto* backend = qobject_cast<FreedesktopNoticeBackend*>(&NoticeBackend::shared())) {
        backend->setTrayMessageHook([self](const QString& title, const QString& body) {
            return self && self->m_menuBarExtra->showMessage(title, body);
        });
        connect(m_menuBarExtra, &MenuBarExtra::messageClicked, backend,
                &FreedesktopNoticeBackend::trayMessageClicked);
    }
}

TaskMenuBarView* FernwickApp::makeMenuBarView()
{
    const QPointer<FernwickApp> self(this);
    // The binding lets the view read and change the popup's state without knowing this class. Once
    // the application object is gone it reads false and ignores writes.
    auto* view = new TaskMenuBarView(m_services.store(), m_services.menuBarCore(),
                                     Binding<bool>([self] { return self && self->m_isMenuPresent; },
                                                   [self](const bool& presented) {
                                                       if (self)
                                                           self->setMenuPresent(presented);
                                                   }),
                                     QLatin1String(kInitialProxyMode), false, false);
    // Direct: the window exists before the view chooses its page.
    connect(view, &TaskMenuBarView::openWindowRequested, this, &FernwickApp::openWindow,
            Qt::DirectConnection);
    connect(view, &TaskMenuBarView::quitRequested, this, &FernwickApp::terminate);
    return view;
}

TaskMenuBarView* FernwickApp::menuBarView() const
{
    // Null when there is no content yet, since qobject_cast passes null through.
    return qobject_cast<TaskMenuBarView*>(m_menuBarExtra->content());
}

void FernwickApp::setMenuPresent(bool presented)
{
    // Set before the popup is told, so that code running inside setPresented() already reads the
    // new value through the binding.
    m_isMenuPresent = presented;
    m_menuBarExtra->setPresented(presented);
}

void FernwickApp::launch(const QStringList& urls)
{
    // The URLs come last, so handleURL() meets a delegate whose two launch callbacks have
    // returned.
    m_appDelegate->applicationWillFinishLaunching();
    m_appDelegate->applicationDidFinishLaunching();
    for (const QString& url : urls)
        m_appDelegate->handleURL(url);
}

void FernwickApp::handleInstanceMessage(const QStringList& urls)
{
    if (urls.isEmpty()) {
        // Launched again: the way in for desktops that show no tray icon.
        setMenuPresent(true);
        return;
    }
    for (const QString& url : urls)
        m_appDelegate->handleURL(url);
}

void FernwickApp::openWindow(const QString& identifier)
{
    // Other identifiers are ignored.
    if (identifier == QLatin1String(SettingsWindow::kIdentifier))
        openSettingWindow();
}

SettingsWindow* FernwickApp::openSettingWindow()
{
    // The QPointer turns null when the window is deleted elsewhere, so the next call builds a new
    // one; until then the same window is presented again.
    if (!m_settingsWindow) {
        LumoStore& store = m_services.store();
        auto* content = new ConfigureView(
            store, SettingsPages::maker(store, SettingsPages::standard(store, ApiService::shared(),
                                                                       UpdaterManager::shared())));
        content->setColumnVisibility(ConfigureView::ColumnVisibility::all);
        m_settingsWindow = new SettingsWindow(content);
        // applyLanguage() reaches only a window that exists, so a new one is given the remembered
        // language here.
        m_settingsWindow->setLanguage(m_language);
    }
    m_settingsWindow->present();
    return m_settingsWindow;
}

SettingsWindow* FernwickApp::settingsWindow() const
{
    return m_settingsWindow;
}

void FernwickApp::applyLanguage(const QString& language)
{
    m_language = language;
    InterfaceLanguage::shared().apply(language);
    m_menuBarExtra->setToolTip(fw::tr(kTrayToolTip));
    if (m_settingsWindow)
        m_settingsWindow->setLanguage(language);
}

void FernwickApp::terminate()
{
    // A second request, such as SIGTERM followed by the end of the session, returns here and
    // starts no second coroutine.
    if (m_terminating)
        return;
    m_terminating = true;
    setMenuPresent(false);
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without
    // being awaited.
    runTermination(QPointer<FernwickApp>(this), m_appDelegate.get());
}

void FernwickApp::exitImmediately(int status)
{
    // Setting the flag turns a later terminate() into a no-op, which would otherwise end in
    // exit(0) and not in this status.
    m_terminating = true;
    Logger::shared().flush();
    QCoreApplication::exit(status);
}

} // namespace fw
