/*
 * Builds the application's windows over a given store, with canned answers and a local document
 * server in place of the backend, and drives them with synthetic keys and clicks. A scene fills
 * the store with signIn where it needs a session, opens a window, then uses type, click and
 * answerAlert on it. Servers, the updater and the tray object hang on the context's scope, so they
 * last as long as the scene. Whatever depends on the window manager, a page load or an alert goes
 * through waitUntil, which keeps the event loop running meanwhile.
 */
#include "ShotWindows.h"

#include "app/SettingsPages.h"
#include "app/SettingsWindow.h"
#include "backend/LumoStore.h"
#include "base/Deployment.h"
#include "CannedAnswers.h"
#include "platform/gui/MenuBarExtra.h"
#include "RefusalText.h"
#include "ShotRegistry.h"
#include "support/doubles/IdleMenuBarCore.h"
#include "system/update/UpdaterManager.h"
#include "views/main/TaskMenuBarView.h"
#include "views/settings/ConfigureView.h"
#include "views/style/Icons.h"
#include "views/style/Tr.h"
#include "views/style/WebViewContainer.h"

#include <cstdio>
#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QHttpServer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace fw::shots {

namespace {

// How long a window may take for a documentation page from the local server.
constexpr int kDocumentWaitMs = 5000;
// How long the window manager may take to frame a new window.
constexpr int kFrameWaitMs = 5000;

// Holds bare pointers, so it is meant for string literals and constants that live as long as the
// program.
struct Document
{
    const char* path;
    const char* title;
    const char* body;
};

// The routes are taken from Deployment instead of being spelled out here, so a changed path
// constant moves its route with it.
constexpr Document kDocuments[] = {
    {Deployment::kTermsOfUsePath, "Terms of Use",
     "<p>These terms govern the use of the service. By signing in you accept them.</p><h2>1. The "
     "service</h2><p>A subscription gives access to the nodes the application lists while it is "
     "active.</p><h2>2. Payment</h2><p>Plans renew until they are cancelled.</p>"},
    {Deployment::kPrivacyPolicyPath, "Privacy Policy",
     "<p>We keep no record of the sites you visit.</p><h2>What we store</h2><p>Your e-mail address, your "
     "plan and the logs you choose to send with feedback.</p>"},
};

// The documentation site on 127.0.0.1, for as long as `owner` lives.
quint16 serveDocuments(QObject* owner)
{
    auto* server = new QHttpServer(owner);
    for (const Document& document : kDocuments) {
        // Built once per document and captured by value below: the handler runs when a request
        // arrives, after this function and its loop have ended.
        const QByteArray page =
            QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>") + document.title +
            QByteArrayLiteral("</title></head><body><h1>") + document.title + QByteArrayLiteral("</h1>") +
            document.body + QByteArrayLiteral("</body></html>");
        server->route(QLatin1String(document.path),
                      [page] { return QHttpServerResponse(QByteArrayLiteral("text/html"), page); });
    }
    // No port is given, so the system picks a free one; callers must build their URLs from the
    // returned number.
    return server->listen(QHostAddress::LocalHost);
}

// The returned request calls its resolver before it returns, so the rejection arrives without a
// turn of the event loop.
std::function<void(JsonResolver)> serverError()
{
    return [](JsonResolver resolve) { resolve(JsonAnswer::rejected(QStringLiteral("offline"))); };
}

} // namespace

// The tray object comes first because the core takes it as parent and the view's binding captures
// it. The content is set before the popup is presented, so it opens with the view in it.
QWidget* ShotWindows::menuBarPopup(ShotContext& context, MenuBarCore::State state)
{
    auto* extra = new MenuBarExtra(Icons::icon(QLatin1String(Icons::kTrayIcon)), QStringLiteral("Fernwick"),
                                   context.scope);
    auto* core = new IdleMenuBarCore(state, extra);
    // The binding reads and writes the tray object's own presented state; the view can close its
    // popup through it without keeping a second flag.
    auto* view =
        new TaskMenuBarView(context.store, *core,
                            Binding<bool>([extra] { return extra->isPresented(); },
                                          [extra](const bool& shown) { extra->setPresented(shown); }),
                            QStringLiteral("Rule"), false, false);
    extra->setContent(view);
    extra->setPresented(true);
    return view;
}

// Works in a fixed order: sources, content, window, frame, page. Both waits ignore their result,
// so when one runs out the window is still returned as it stands then.
SettingsWindow* ShotWindows::settingsWindow(ShotContext& context, std::optional<PageType> page,
                                            AccountRequests account)
{
    LumoStore& store = context.store;
    auto* updater = new UpdaterManager(QStringLiteral("1.0.0"), context.scope);
    const quint16 port = serveDocuments(context.scope);
    // The catalogue resolves at once. The feedback resolver is put in heldResolvers() uncalled,
    // which keeps that request pending. The account requests are moved in last, so `account` is
    // used up from here on.
    SettingsPages::Sources sources{
        [](JsonResolver resolve) { resolve(planCatalogue()); },
        [](JsonResolver resolve, const QString&) { heldResolvers().append(std::move(resolve)); }, updater,
        [port](const QString& path) {
            // The port and the path are joined with nothing between them, so a path has to begin
            // with a slash.
            return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path));
        },
        std::move(account)};
    auto* content = new ConfigureView(store, SettingsPages::maker(store, std::move(sources)));
    content->setColumnVisibility(ConfigureView::ColumnVisibility::all);
    auto* window = new SettingsWindow(content);
    window->setLanguage(store.localeIdentifier());
    window->present();
    // A user acts on the window once it is on the screen in its frame; a sheet opened before that is
    // placed by where the window was before the window manager moved it into its frame.
    waitUntil(
        [window] {
            // An exposed window may still be unframed, so non-zero margins are required too. The
            // native handle is null until the window has been created.
            const QWindow* handle = window->windowHandle();
            return handle && handle->isExposed() && !handle->frameMargins().isNull();
        },
        kFrameWaitMs);
    // The page is chosen through the store, as the view takes its selection from there; the wait
    // below then asks the content for its current page.
    if (page)
        store.setSelectPage(*page);
    // A page that is not a web view ends this wait at the first check; a document page ends it
    // once loading has stopped.
    waitUntil(
        [content] {
            auto* web = qobject_cast<WebViewContainer*>(content->page());
            return !web || !web->isLoading();
        },
        kDocumentWaitMs);
    return window;
}

// Each handler leaves its form arguments unnamed because the answer is the same whatever was
// typed. Refusals with a status carry a backend message, while the "offline" rejections carry no
// status.
AccountRequests ShotWindows::refusingAccountRequests()
{
    AccountRequests requests;
    requests.login = [](JsonResolver resolve, const QString&, const QString&) {
        resolve(refused(401, QLatin1String(standin::RefusalText::kWrongCredentials)));
    };
    requests.signup = [](JsonResolver resolve, const QString&, const QString&) {
        resolve(refused(409, QLatin1String(standin::RefusalText::kEmailTaken)));
    };
    requests.forgotPassword = [](JsonResolver resolve, const QString&) {
        resolve(refused(404, QLatin1String(standin::RefusalText::kNoSuchAccount)));
    };
    requests.appleLogin = [](JsonResolver resolve, const AppleLoginForm&) {
        resolve(JsonAnswer::rejected(QStringLiteral("offline")));
    };
    requests.changePassword = [](JsonResolver resolve, const QString&, const QString&) {
        resolve(JsonAnswer::rejected(QStringLiteral("offline")));
    };
    // Copies the handler assigned just above, so changePassword has to be set before this line.
    requests.bindMail = requests.changePassword;
    requests.deleteAccount = [](JsonResolver resolve, const QString&) {
        resolve(refused(400, QLatin1String(standin::RefusalText::kWrongPassword)));
    };
    requests.confirmDelete = [](JsonResolver resolve, const QString&) {
        resolve(refused(400, QLatin1String(standin::RefusalText::kWrongCode)));
    };
    // Shares the password reset's answer, a 404 for an unknown account, and likewise depends on
    // that handler being set already.
    requests.deleteAppleAccount = requests.forgotPassword;
    requests.signout = serverError();
    return requests;
}

void ShotWindows::signIn(LumoStore& store, const Account& account)
{
    // Lives until the function returns, so the batch spans all the setters below.
    LumoStore::ChangeBatch batch(store);
    store.setIsLogin(true);
    store.setAccount(account);
    // The names double as keys: the display names and the current server further down refer to
    // them, so a renamed row has to be renamed there as well.
    const QList<ServerItem> rows{
        {QStringLiteral("Auto"), QStringLiteral("url-test"), 0},
        {QStringLiteral("HK-01"), QStringLiteral("trojan"), 86},
        {QStringLiteral("JP-02"), QStringLiteral("vmess"), 143},
        {QStringLiteral("SG-03"), QStringLiteral("trojan"), 2710},
        {QStringLiteral("US-04"), QStringLiteral("ss"), 6120},
        {QStringLiteral("DE-05"), QStringLiteral("ss"), 0},
    };
    // The rows are stored by name, while the tag list keeps them in the order written above, from
    // Auto to DE-05.
    ServerRows servers;
    QStringList tags;
    for (const ServerItem& row : rows) {
        servers.insert(row.name, row);
        tags.append(row.name);
    }
    store.setServers(servers);
    store.setOutboundTags(tags);
    // Five of the six rows get a display name; Auto has no entry here.
    store.setNodeNameDict({{QStringLiteral("HK-01"), QStringLiteral("Hong Kong 01")},
                           {QStringLiteral("JP-02"), QStringLiteral("Tokyo 02")},
                           {QStringLiteral("SG-03"), QStringLiteral("Singapore 03")},
                           {QStringLiteral("US-04"), QStringLiteral("Los Angeles 04")},
                           {QStringLiteral("DE-05"), QStringLiteral("Frankfurt 05")}});
    store.setCurrentGroupTag(QStringLiteral("Proxy"));
    // Has to be one of the row names above, just as the current region has to be in the region
    // list.
    store.setCurrentServerTag(QStringLiteral("JP-02"));
    store.setProxyMode(QStringLiteral("Rule"));
    store.setRegionList({QStringLiteral("US"), QStringLiteral("JP"), QStringLiteral("HK")});
    store.setCurrentRegion(QStringLiteral("US"));
    // Higher than the 1.0.0 given to the updater in settingsWindow, which agrees with the update
    // flag set next.
    store.setLatestVersion(QStringLiteral("1.2.0"));
    store.setIsUpdateAvailable(true);
    store.setIsFirstLoading(true);
}

Account ShotWindows::emailAccount()
{
    Account account;
    account.email = QStringLiteral("mei.lin@example.com");
    account.is_vip = true;
    account.vip_expiry = QStringLiteral("2026-03-31");
    return account;
}

// Sets the OAuth flag alone; the e-mail address, the plan and its expiry keep the defaults of
// Account.
Account ShotWindows::appleAccount()
{
    Account account;
    account.is_oauth = true;
    return account;
}

// Looks among the descendants of `root`, not at `root` itself. A null root or an unknown name
// prints a message and leaves everything as it was.
void ShotWindows::type(QWidget* root, const char* name, const QString& text)
{
    auto* field = root ? root->findChild<QLineEdit*>(QLatin1String(name)) : nullptr;
    if (!field) {
        std::fprintf(stderr, "fernwick-shots: no field %s\n", name);
        return;
    }
    field->setFocus(Qt::OtherFocusReason);
    // Sends a press and a release per character, so the field reports edits as it does for a user,
    // which setText would not do. Text already in the field is not cleared first.
    QTest::keyClicks(field, text);
}

void ShotWindows::click(QWidget* root, const char* name)
{
    auto* target = root ? root->findChild<QWidget*>(QLatin1String(name)) : nullptr;
    if (!target) {
        std::fprintf(stderr, "fernwick-shots: nothing named %s to click\n", name);
        return;
    }
    // The point is in the target's own coordinates, so the click lands in its middle wherever it
    // sits in the window.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

// The alert may appear a little after the action that causes it, so this waits for a visible
// message box before looking for the button.
void ShotWindows::answerAlert(const char* title)
{
    QMessageBox* front = nullptr;
    waitUntil(
        [&front] {
            // The loop does not stop at a match: with several boxes visible, the last one listed
            // is taken.
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
                    front = box;
            }
            return front != nullptr;
        },
        kDocumentWaitMs);
    // Compared with the whole button text, so `title` must be the exact translation key and the
    // language must be the one the alert was built in.
    const QString text = fw::tr(title);
    for (QAbstractButton* button : front ? front->buttons() : QList<QAbstractButton*>()) {
        if (button->text() == text) {
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            return;
        }
    }
    std::fprintf(stderr, "fernwick-shots: no alert with a button %s\n", title);
}

// Checks the condition before the deadline, so one that already holds returns true without running
// the event loop, and the last step is still followed by a check. A timeout of 5000 allows roughly
// 250 checks, 20 ms apart.
bool ShotWindows::waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    constexpr int kStepMs = 20;
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // A nested loop delivers timers, network replies and window events while waiting; a plain
        // sleep would block the very work `done` is waiting for.
        QEventLoop step;
        QTimer::singleShot(kStepMs, &step, &QEventLoop::quit);
        step.exec();
    }
    return true;
}

} // namespace fw::shots
