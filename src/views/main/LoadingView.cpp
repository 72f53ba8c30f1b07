/*
 * Covers a parent widget with a dimmed layer and a centred message card and keeps both fitted to
 * it. The parent's resize events arrive through an event filter that sets this view's geometry,
 * and the view's own resizeEvent then refits the card. A new text, at construction or after a
 * language change, ends in the same fitCard, because the card's width depends on the text as well
 * as on the view.
 */
#include "views/main/LoadingView.h"

#include "views/main/MenuStyle.h"
#include "views/style/Colors.h"
#include "views/style/ProgressSpinner.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace fw {

namespace {

// The card behind the spinner and the message, in the window colour of the scheme.
class LoadingCard final : public QWidget
{
public:
    explicit LoadingCard(QWidget* parent)
        : QWidget(parent)
    {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Colors::secondaryBackground(Theme::current()));
        painter.drawRoundedRect(QRectF(rect()), MenuStyle::loadingCornerRadius,
                                MenuStyle::loadingCornerRadius);
    }
};

} // namespace

LoadingView::LoadingView(LoadingType loadingType, QWidget* parent)
    : QWidget(parent)
    , m_loadingType(loadingType)
    , m_card(new LoadingCard(this))
    , m_spinner(new ProgressSpinner(MenuStyle::loadingSpinnerSize, &MenuStyle::blue, m_card))
    , m_message(new QLabel(m_card))
{
    // The object names let style sheets and findChild reach the view and its label.
    setObjectName(QStringLiteral("LoadingView"));
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    // The bold font is set before retranslate runs below, because fitCard measures the message
    // with the label's font.
    m_message->setFont(MenuStyle::boldFont(m_message->font()));
    m_message->setForegroundRole(QPalette::WindowText);

    auto* card = new QVBoxLayout(m_card);
    card->setContentsMargins(MenuStyle::loadingHorizontalPadding, MenuStyle::loadingVerticalPadding,
                             MenuStyle::loadingHorizontalPadding, MenuStyle::loadingVerticalPadding);
    card->setSpacing(MenuStyle::loadingSpacing);
    card->addWidget(m_spinner, 0, Qt::AlignHCenter);
    card->addWidget(m_message);

    auto* shadow = new QGraphicsDropShadowEffect(m_card);
    shadow->setColor(MenuStyle::cardShadow());
    shadow->setBlurRadius(2 * MenuStyle::loadingShadowRadius);
    shadow->setOffset(0, 0);
    // The card takes ownership of the effect, which draws the shadow around the card's painted
    // shape, rounded corners included.
    m_card->setGraphicsEffect(shadow);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(MenuStyle::loadingMargin, MenuStyle::loadingMargin, MenuStyle::loadingMargin,
                               MenuStyle::loadingMargin);
    layout->addWidget(m_card, 0, Qt::AlignCenter);

    // Mouse events that the view leaves unhandled would otherwise travel on to the parent, and the
    // covered content would react to them.
    setAttribute(Qt::WA_NoMousePropagation);
    if (parent) {
        setGeometry(parent->rect());
        // A child widget is not told when its parent changes size, so the view watches the
        // parent's events. Qt drops the filter when either object is destroyed.
        parent->installEventFilter(this);
        raise();
    }
    // Comes after the geometry is set, since fitCard reads width(). Qt holds back the resize event
    // of a hidden widget until it is shown, so the card gets its first width from this call.
    retranslate();
}

LoadingView::~LoadingView() = default;

QString LoadingView::message() const
{
    return m_message->text();
}

void LoadingView::retranslate()
{
    m_message->setText(m_loadingType == LoadingType::Loading
                           ? fw::tr("Loading...")
                           : fw::tr("We’re diligently processing your request. Please wait…"));
    fitCard();
}

void LoadingView::fitCard()
{
    // As wide as the message on one line, as long as the view has room; wrapped beyond that.
    const int room = width() - 2 * MenuStyle::loadingMargin;
    const int wanted =
        MenuStyle::textWidth(m_message->font(), m_message->text()) + 2 * MenuStyle::loadingHorizontalPadding;
    // With a margin of 20 and a padding of 30, a view 300 wide has room for 260: a text of 150
    // wants 210 and gets it, one of 400 wants 460, gets 260 and wraps. A view narrower than its
    // margins gives a negative room, which becomes 0.
    m_card->setFixedWidth(std::max(0, std::min(room, wanted)));
}

void LoadingView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitCard();
}

bool LoadingView::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed: the result comes from the base class, so the parent still
    // handles its own resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void LoadingView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), MenuStyle::scrim());
}

void LoadingView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The new text may be longer or shorter, and retranslate also refits the card.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace fw
