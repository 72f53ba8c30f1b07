#include "views/main/TaskMenuBarView.h"

#include "base/Localization.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace fw {

namespace {

constexpr auto kSettingsSceneIdentifier = "configure";

QString text(const char* key)
{
    return Localization::localizedForSystem(QLatin1String(key));
}

} // namespace

TaskMenuBarView::TaskMenuBarView(Binding<bool> isPresented, std::optional<QString> proxyMode,
                                 bool isProxyModeExpanded, bool isEnabled, QWidget* parent)
    : QWidget(parent)
    , m_isPresented(std::move(isPresented))
    , m_proxyMode(std::move(proxyMode))
    , m_isProxyModeExpanded(isProxyModeExpanded)
    , m_coreState(new QLabel(this))
    , m_settings(new QPushButton(text("Settings"), this))
    , m_quit(new QPushButton(text("Quit"), this))
{
    setObjectName(QStringLiteral("TaskMenuBarView"));
    m_coreState->setObjectName(QStringLiteral("coreState"));
    m_settings->setObjectName(QStringLiteral("settings"));
    m_quit->setObjectName(QStringLiteral("quit"));
    // `isEnabled` governs the connect controls, which this form does not have: its buttons always stay
    // usable, so the application can be reached and ended whatever the core does.
    Q_UNUSED(isEnabled);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_coreState);
    layout->addWidget(m_settings);
    layout->addWidget(m_quit);

    connect(m_settings, &QPushButton::clicked, this,
            [this] { Q_EMIT openWindowRequested(QLatin1String(kSettingsSceneIdentifier)); });
    connect(m_quit, &QPushButton::clicked, this, &TaskMenuBarView::quitRequested);
}

TaskMenuBarView::~TaskMenuBarView() = default;

void TaskMenuBarView::setCoreState(const QString& text)
{
    m_coreState->setText(text);
}

QString TaskMenuBarView::coreState() const
{
    return m_coreState->text();
}

void TaskMenuBarView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_isPresented.get())
        m_isPresented.set(false);
}

} // namespace fw
