/*
 * Builds the tray popup as one column of rows and keeps it in line with the store. Store signals
 * lead to updateRows for visibility, updateMembership for the account line and retranslate for
 * texts, and each reads the store again instead of using signal arguments. Commands and shortcuts
 * share one path: close writes false into the presentation binding, then runs the action.
 * hideEvent writes the same false when the window disappears in another way, so the binding never
 * stays true for a hidden window.
 */
#include "views/main/TaskMenuBarView.h"

#include "backend/LumoStore.h"
#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "system/desktop/GlobalShortcuts.h"
#include "views/main/MenuBarCore.h"
#include "views/main/MenuCommandRow.h"
#include "views/main/MenuDivider.h"
#include "views/main/MenuStyle.h"
#include "views/main/ModeSelectMenu.h"
#include "views/main/ServerSelect.h"
#include "views/main/StartButton.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

namespace fw {

namespace {

// The mode row's three modes, in the order of its toggles.
const QStringList kModeLabels{QStringLiteral("Rule"), QStringLiteral("Global"), QStringLiteral("Direct")};

// A key sequence's label, kept left to right inside right-to-left text.
QString shortcutLabel(const QKeySequence& keys)
{
    // U+2066 opens a left-to-right isolate and U+2069 ends it. Both are needed: without the end
    // mark the isolate would run on to the end of the paragraph. "Ctrl+Q" thus keeps its order
    // inside Arabic or Hebrew text.
    return QChar(0x2066) + keys.toString(QKeySequence::NativeText) + QChar(0x2069);
}

// The keys of "Setting" and "Quit", shown beside them and working while the window has the keyboard.
QKeySequence settingKeys()
{
    // Both the label and the QShortcut take their keys from here, so what the row shows and what
    // works in the window cannot drift apart.
    return QKeySequence(GlobalShortcuts::openSettingWindowDefault());
}

QKeySequence quitKeys()
{
    // Qt maps Qt::CTRL to the Command key on macOS, and the native text of the label follows.
    return QKeySequence(Qt::CTRL | Qt::Key_Q);
}

} // namespace

// Members are initialised in the order of their declaration, so m_header has to stay declared
// before the title and the start button, which take it as parent. The start button gets true for
// isInMenu and leaves out its own "VPN" label, since the header's title already says it.
TaskMenuBarView::TaskMenuBarView(LumoStore& store, MenuBarCore& core, Binding<bool> isPresented,
                                 std::optional<QString> proxyMode, bool isProxyModeExpanded, bool isEnabled,
                                 QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_core(core)
    , m_isPresented(std::move(isPresented))
    , m_proxyMode(std::move(proxyMode))
    , m_isProxyModeExpanded(isProxyModeExpanded)
    , m_header(new QWidget(this))
    , m_title(new QLabel(m_header))
    , m_startButton(new StartButton(store, core, true, m_header))
    , m_modeTitle(new QLabel(this))
    , m_modeSelect(new ModeSelectMenu(store, core, false, QStringLiteral("Rule"), kModeLabels, this))
    , m_serverSelect(new ServerSelect(store, core, false, true, this))
{
    setObjectName(QStringLiteral("TaskMenuBarView"));
    // The switch follows the core's state alone; nothing here is ever disabled.
    Q_UNUSED(isEnabled);
    m_header->setObjectName(QStringLiteral("header"));
    m_modeTitle->setObjectName(QStringLiteral("modeTitle"));
    m_modeSelect->setObjectName(QStringLiteral("modeSelect"));
    m_serverSelect->setObjectName(QStringLiteral("serverSelect"));

    auto* layout = new QVBoxLayout(this);
    // The window is as large as its rows ask, and follows them as they show, hide and grow.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(0, MenuStyle::verticalPadding, 0, MenuStyle::verticalPadding);
    layout->setSpacing(0);
    // Never narrower than the header, also while the header is hidden.
    layout->addStrut(MenuStyle::minimumWidth);

    // The header keeps its height whatever the switch says.
    m_header->setFixedHeight(MenuStyle::headerHeight);
    m_header->setMinimumWidth(MenuStyle::minimumWidth);
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(MenuStyle::horizontalPadding, 0, MenuStyle::horizontalPadding, 0);
    header->addWidget(m_title);
    header->addStretch();
    header->addWidget(m_startButton);
    m_title->setFont(MenuStyle::boldFont(m_title->font()));
    m_modeTitle->setFont(MenuStyle::boldFont(m_modeTitle->font()));
    m_modeTitle->setContentsMargins(MenuStyle::horizontalPadding, 0, MenuStyle::horizontalPadding, 0);
    m_modeTitle->setMinimumHeight(MenuStyle::rowHeight);

    const auto divider = [this] {
        auto* line = new MenuDivider(this);
        line->setObjectName(QStringLiteral("divider"));
        return line;
    };
    // The list does two jobs: its order is the order on screen, and updateRows shows or hides its
    // entries as a group. The dividers are in it so that no stray line stays behind when the rows
    // go. A new row that needs a session belongs here; one that doesn't is added to the layout
    // further down.
    m_sessionRows = {m_header, divider(), m_modeTitle, m_modeSelect, divider(), m_serverSelect, divider()};
    m_membership = addCommand("membership");
    m_membership->setTrailingSymbol(QStringLiteral("plus.arrow.trianglehead.clockwise"));
    m_sessionRows << m_membership << divider();
    for (QWidget* row : std::as_const(m_sessionRows))
        layout->addWidget(row);

    m_signIn = addCommand("signIn");
    m_setting = addCommand("setting");
    m_setting->setTrailingText(shortcutLabel(settingKeys()));
    m_update = addCommand("update");
    m_quit = addCommand("quit");
    m_quit->setTrailingText(shortcutLabel(quitKeys()));
    for (QWidget* row : {m_signIn, m_setting, m_update, m_quit})
        layout->addWidget(row);

    connect(m_membership, &MenuCommandRow::clicked, this, [this] { openSettings(PageType::subscription); });
    connect(m_signIn, &MenuCommandRow::clicked, this, [this] { openSettings(PageType::account); });
    connect(m_setting, &MenuCommandRow::clicked, this, [this] { openSettings(PageType::setting); });
    // The action captures the core's address and not the view, so once the window has closed it
    // touches nothing of the view.
    connect(m_update, &MenuCommandRow::clicked, this,
            [this] { close([core = &m_core] { core->installUpdate(); }); });
    connect(m_quit, &MenuCommandRow::clicked, this, &TaskMenuBarView::quit);

    // The keys the rows show. The application may hold the settings key system-wide (the
    // "openSettingWindow" shortcut), and then it reaches no widget here: the notice that shortcut posts
    // does the same while the window is open.
    auto* settingShortcut = new QShortcut(settingKeys(), this);
    settingShortcut->setObjectName(QStringLiteral("settingShortcut"));
    // A QShortcut works by default only while its window is active, so this never fires for a
    // window that lacks the keyboard.
    connect(settingShortcut, &QShortcut::activated, this, [this] { openSettings(PageType::setting); });
    auto* quitShortcut = new QShortcut(quitKeys(), this);
    quitShortcut->setObjectName(QStringLiteral("quitShortcut"));
    connect(quitShortcut, &QShortcut::activated, this, &TaskMenuBarView::quit);
    NotificationCenter::defaultCenter().addObserver(
        QLatin1String(kOpenSettingView),
        [this](const Notification&) {
            // The observer stays registered while the popup is hidden, so the check keeps a notice
            // from opening settings through a closed menu.
            if (isVisible())
                openSettings(PageType::setting);
        },
        this);

    // The loop compiles because the three signals have the same type. A signal with other
    // parameters can't join the list and needs a connect of its own.
    for (const auto changed : {&LumoStore::isFirstLoadingChanged, &LumoStore::isLoginChanged,
                               &LumoStore::isUpdateAvailableChanged})
        connect(&m_store, changed, this, &TaskMenuBarView::updateRows);
    // The version appears only inside the update row's text, so new texts are enough here; whether
    // the row shows depends on isUpdateAvailable.
    connect(&m_store, &LumoStore::latestVersionChanged, this, &TaskMenuBarView::retranslate);
    connect(&m_store, &LumoStore::accountChanged, this, &TaskMenuBarView::updateMembership);
    connect(&Theme::shared(), &Theme::schemeChanged, this, qOverload<>(&QWidget::update));

    // No signal has arrived yet, so both passes run once to bring texts and visibility to the
    // store's present values.
    retranslate();
    updateRows();
}

TaskMenuBarView::~TaskMenuBarView() = default;

MenuCommandRow* TaskMenuBarView::addCommand(const char* objectName)
{
    auto* row = new MenuCommandRow(this);
    row->setObjectName(QLatin1String(objectName));
    return row;
}

// Closes first and acts afterwards, so the popup is already told to go when another window opens
// or the application quits. The binding is written only if it is still true, which spares its
// owner a second notice, and an empty `then` just closes.
void TaskMenuBarView::close(std::function<void()> then)
{
    if (m_isPresented.get())
        m_isPresented.set(false);
    if (then)
        then();
}

void TaskMenuBarView::openSettings(PageType page)
{
    // The order matters: the signal creates or raises the settings window, and only then is the
    // page chosen. It relies on a direct connection; a queued one would set the page before the
    // window exists.
    close([this, page] {
        Q_EMIT openWindowRequested(QLatin1String(kSettingsSceneIdentifier));
        m_store.setSelectPage(page);
    });
}

void TaskMenuBarView::quit()
{
    close([this] { Q_EMIT quitRequested(); });
}

// Each condition is applied on its own. With isFirstLoading true, isLogin false and no update, the
// session rows and "Sign in" show together and "Update" is hidden. "Setting" and "Quit" are not
// touched, so they stay in every combination.
void TaskMenuBarView::updateRows()
{
    // Despite its name, the flag counts here as "loaded": true shows the session rows.
    const bool loaded = m_store.isFirstLoading();
    for (QWidget* row : std::as_const(m_sessionRows))
        row->setVisible(loaded);
    m_signIn->setVisible(!m_store.isLogin());
    m_update->setVisible(m_store.isUpdateAvailable());
}

// For an account that is not VIP the expiry is ignored even if it has a value. "Free" is
// translated, which is why retranslate calls this too.
void TaskMenuBarView::updateMembership()
{
    const Account account = m_store.account();
    // The expiry is shown exactly as the backend wrote it, an empty one included.
    m_membership->setTrailingText(account.is_vip ? account.vip_expiry : fw::tr("Free"));
}

void TaskMenuBarView::retranslate()
{
    setWindowTitle(fw::tr("Fernwick"));
    m_title->setText(fw::tr("VPN"));
    m_modeTitle->setText(fw::tr("Mode"));
    m_membership->setText(fw::tr("Membership"));
    m_signIn->setText(fw::tr("Sign in"));
    m_setting->setText(fw::tr("Setting"));
    m_update->setText(fw::tr("Update"));
    // The version replaces the "%@" of the translated pattern: 1.2.3 gives "New version available:
    // 1.2.3". The text is set while the row is hidden too, so it is ready when the row appears.
    m_update->setTrailingText(fw::fill(fw::tr("New version available: %@"), m_store.latestVersion()));
    m_quit->setText(fw::tr("Quit"));
    updateMembership();
}

void TaskMenuBarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ColorScheme scheme = Theme::current();
    painter.fillRect(rect(), MenuStyle::background(scheme));
    painter.setPen(MenuStyle::separator(scheme));
    // A one-pixel outline covers one pixel more than the rectangle's width and height. In a widget
    // 300 wide, the rectangle is cut to 299 and the right edge lands on column 299, the last
    // visible one.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Catches closings that did not come through close, such as the window system hiding the popup.
// After close has written false, the check finds nothing left to do.
void TaskMenuBarView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_isPresented.get())
        m_isPresented.set(false);
}

void TaskMenuBarView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace fw
