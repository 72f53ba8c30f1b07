/*
 * Lays out the connect switch as one row and keeps it in step with two sources: the core's state
 * and the progress of ConnectToggle. Both report through signals that end in retranslate, which
 * works out text, spinner and switch position afresh from current values, so the widget holds no
 * copy of the state. A click travels the other way, from the switch to ConnectToggle::request, and
 * shows up here only through those signals.
 */
#include "views/main/StartButton.h"

#include "views/main/ConnectToggle.h"
#include "views/main/MenuStyle.h"
#include "views/style/ProgressSpinner.h"
#include "views/style/ToggleSwitch.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace fw {

namespace {

QColor spinnerColor(ColorScheme)
{
    // The scheme is ignored: the spinner asks for a colour by scheme, and this gray serves for
    // whichever it passes.
    return MenuStyle::gray();
}

} // namespace

StartButton::StartButton(LumoStore& store, MenuBarCore& core, bool isInMenu, QWidget* parent)
    : QWidget(parent)
    , m_core(core)
    , m_action(new ConnectToggle(store, core, this))
    , m_spinner(new ProgressSpinner(MenuStyle::switchSpinnerSize, &spinnerColor, this))
    , m_status(new QLabel(this))
    , m_switch(new ToggleSwitch(this))
{
    setObjectName(QStringLiteral("StartButton"));
    m_status->setObjectName(QStringLiteral("status"));
    m_switch->setObjectName(QStringLiteral("switch"));
    m_spinner->setObjectName(QStringLiteral("spinner"));

    QPalette gray = m_status->palette();
    gray.setColor(QPalette::WindowText, MenuStyle::gray());
    m_status->setPalette(gray);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!isInMenu) {
        m_vpn = new QLabel(this);
        layout->addWidget(m_vpn);
    }
    // The spinner keeps its gap to the text only while it shows.
    m_spinnerBox = new QWidget(this);
    auto* spinnerLayout = new QHBoxLayout(m_spinnerBox);
    spinnerLayout->setContentsMargins(0, 0, MenuStyle::switchSpinnerGap, 0);
    spinnerLayout->addWidget(m_spinner);
    m_spinner->setParent(m_spinnerBox);
    layout->addWidget(m_spinnerBox);
    layout->addWidget(m_status);
    layout->addWidget(m_switch);
    m_spinnerBox->hide();

    // The click only passes a request on. The position is set in retranslate, so a refused start
    // leaves the switch where the core's state puts it.
    connect(m_switch, &ToggleSwitch::switchRequested, m_action, &ConnectToggle::request);
    connect(&m_core, &MenuBarCore::coreStateChanged, this, &StartButton::retranslate);
    connect(m_action, &ConnectToggle::progressChanged, this, &StartButton::retranslate);
    // The signals report later changes only, so the first text and position have to be read here.
    retranslate();
}

StartButton::~StartButton() = default;

// Returns an untranslated key, marked by trNoop and looked up in retranslate, so a language change
// needs no new state. The switch has no default branch; stopped, and a value outside the enum,
// both end at "Disconnected".
const char* StartButton::statusKey(MenuBarCore::State state)
{
    switch (state) {
    case MenuBarCore::State::startFailed:
        return trNoop("Start Failed");
    case MenuBarCore::State::checkingHelper:
        return trNoop("Checking Helper");
    case MenuBarCore::State::helperReady:
        return trNoop("Helper is Ready");
    case MenuBarCore::State::starting:
        return trNoop("Connecting");
    case MenuBarCore::State::running:
        return trNoop("Connected");
    case MenuBarCore::State::stopped:
        break;
    }
    return trNoop("Disconnected");
}

QString StartButton::statusText() const
{
    return m_status->text();
}

// Asks about visibility relative to this widget, so the answer is right even while the window
// itself is hidden; isVisible would then be false.
bool StartButton::isSpinnerShown() const
{
    return m_spinnerBox->isVisibleTo(this);
}

// fw::tr is spelled out because a plain tr would find QObject's static member first.
void StartButton::retranslate()
{
    if (m_vpn)
        m_vpn->setText(fw::tr("VPN"));
    // A loading session takes precedence over the core's state: with the core stopped and the
    // session loading, the text is "Profile loading", not "Disconnected".
    m_status->setText(m_action->isSessionLoading() ? fw::tr("Profile loading")
                                                   : fw::tr(statusKey(m_core.coreState())));
    m_spinnerBox->setVisible(m_action->isProcessing());
    m_switch->setOn(ConnectToggle::isOn(m_core.coreState()));
}

void StartButton::showEvent(QShowEvent* event)
{
    // Runs at each show event, so ConnectToggle hears of every reopening of the menu, not just the
    // first.
    QWidget::showEvent(event);
    m_action->appeared();
}

void StartButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace fw
