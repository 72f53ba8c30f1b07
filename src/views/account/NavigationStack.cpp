#include "views/account/NavigationStack.h"

#include "views/style/Colors.h"
#include "views/style/Icons.h"
#include "views/style/TextStyle.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace fw {

NavigationStack::NavigationStack(QWidget* root, QWidget* parent)
    : QWidget(parent)
    , m_root(root)
    , m_bar(new QWidget)
    , m_back(new QToolButton)
    , m_title(new QLabel)
    , m_screens(new QStackedLayout)
{
    setObjectName(QStringLiteral("NavigationStack"));

    m_back->setObjectName(QStringLiteral("backButton"));
    m_back->setAutoRaise(true);
    m_back->setCursor(Qt::PointingHandCursor);
    m_back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_back->setIconSize(QSize(kBackSymbolSize, kBackSymbolSize));
    m_title->setObjectName(QStringLiteral("navigationTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    TextStyle::apply(m_title, TextStyle::BoldParagraph);

    // The title stays centred: the back control's room is matched on the other side.
    auto* bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(kBarPadding, 0, kBarPadding, 0);
    bar->addWidget(m_back, 1, Qt::AlignLeading | Qt::AlignVCenter);
    bar->addWidget(m_title, 0, Qt::AlignCenter);
    bar->addStretch(1);
    m_bar->setFixedHeight(kBarHeight);
    m_bar->setObjectName(QStringLiteral("navigationBar"));

    m_screens->addWidget(m_root);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addLayout(m_screens, 1);

    connect(m_back, &QToolButton::clicked, this, &NavigationStack::pop);
    connect(&Theme::shared(), &Theme::schemeChanged, this, [this] {
        retranslate();
        update();
    });
    showTop();
    retranslate();
}

NavigationStack::~NavigationStack() = default;

QWidget* NavigationStack::currentScreen() const
{
    return m_pushed.isEmpty() ? m_root : m_pushed.last().screen.data();
}

void NavigationStack::push(QWidget* screen, const char* titleKey)
{
    m_screens->addWidget(screen);
    m_pushed.append({screen, titleKey});
    showTop();
}

void NavigationStack::pop()
{
    if (m_pushed.isEmpty())
        return;
    QWidget* screen = m_pushed.takeLast().screen;
    showTop();
    if (screen) {
        m_screens->removeWidget(screen);
        screen->hide();
        screen->deleteLater();
    }
    Q_EMIT popped(screen);
}

void NavigationStack::popToRoot()
{
    while (!m_pushed.isEmpty())
        pop();
}

void NavigationStack::showTop()
{
    m_bar->setVisible(!m_pushed.isEmpty());
    if (QWidget* top = currentScreen())
        m_screens->setCurrentWidget(top);
    retranslate();
    update();
}

void NavigationStack::paintEvent(QPaintEvent*)
{
    const ColorScheme scheme = Theme::current();
    QPainter painter(this);
    if (m_pushed.isEmpty()) {
        painter.fillRect(rect(), Colors::windowBackground(scheme));
        return;
    }
    painter.fillRect(rect(), Colors::pushedScreenBackground());
    painter.fillRect(rect(), Colors::pushedScreenVeil(scheme));
}

void NavigationStack::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void NavigationStack::retranslate()
{
    m_back->setText(fw::tr("Back"));
    m_back->setIcon(Icons::icon(QStringLiteral("chevron.left"), Colors::link()));
    m_title->setText(m_pushed.isEmpty() ? QString() : fw::tr(m_pushed.last().titleKey));
}

} // namespace fw
