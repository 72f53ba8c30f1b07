#include "views/main/LoadingView.h"

#include "base/Clock.h"
#include "views/style/Colors.h"
#include "views/style/Sizes.h"
#include "views/style/TextStyle.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <chrono>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace fw {

namespace {

// One turn of the spinner.
constexpr std::chrono::milliseconds kSpinPeriod{1000};
constexpr double kSpinnerScale = 1.4;
constexpr double kArcSpanDegrees = 270;

} // namespace

LoadingView::LoadingView(LoadingType loadingType, QWidget* parent)
    : QWidget(parent)
    , m_loadingType(loadingType)
    , m_message(new QLabel(this))
    , m_spin(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_NoSystemBackground);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setObjectName(QStringLiteral("loadingMessage"));
    TextStyle::apply(m_message, TextStyle::BoldParagraph);

    auto* layout = new QVBoxLayout(this);
    const int padding = int(Sizes::defaultPadding);
    layout->setContentsMargins(padding * 2, kVerticalPadding + padding, padding * 2,
                               kVerticalPadding + padding);
    layout->setSpacing(kSpacing);
    layout->addStretch();
    layout->addSpacing(int(kSpinnerSize * kSpinnerScale));
    layout->addWidget(m_message);
    layout->addStretch();

    m_spin->setStartValue(0.0);
    m_spin->setEndValue(360.0);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_angle = value.toDouble();
        update();
    });

    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    retranslate();
}

LoadingView::~LoadingView() = default;

QString LoadingView::message() const
{
    return m_message->text();
}

bool LoadingView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

QRectF LoadingView::cardRect() const
{
    const QRect text = m_message->geometry();
    const double spinner = kSpinnerSize * kSpinnerScale;
    const double top = text.top() - kSpacing - spinner - kVerticalPadding;
    return QRectF(text.left() - Sizes::defaultPadding, top, text.width() + 2 * Sizes::defaultPadding,
                  text.bottom() + kVerticalPadding - top);
}

void LoadingView::paintEvent(QPaintEvent*)
{
    const ColorScheme scheme = Theme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor backdrop = Qt::black;
    backdrop.setAlphaF(float(kBackdropOpacity));
    painter.fillRect(rect(), backdrop);

    const QRectF card = cardRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Colors::secondaryBackground(scheme));
    painter.drawRoundedRect(card, kCornerRadius, kCornerRadius);

    const double spinner = kSpinnerSize * kSpinnerScale;
    const QRectF arc(card.center().x() - spinner / 2, card.top() + kVerticalPadding, spinner, spinner);
    QPen pen(Colors::primary(), spinner / 8, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double inset = pen.widthF() / 2;
    painter.drawArc(arc.adjusted(inset, inset, -inset, -inset), int(-m_angle * 16),
                    int(kArcSpanDegrees * 16));
}

void LoadingView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void LoadingView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_spin->setDuration(std::max(1, Clock::scaledMs(kSpinPeriod)));
    m_spin->start();
}

void LoadingView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_spin->stop();
}

void LoadingView::retranslate()
{
    m_message->setText(m_loadingType == LoadingType::Loading
                           ? fw::tr("Loading...")
                           : fw::tr("We’re diligently processing your request. Please wait…"));
}

} // namespace fw
