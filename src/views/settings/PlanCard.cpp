/*
 * Shows one plan as a checkable button whose face is made of labels in a layout over a painted
 * rounded card. The constructor builds the labels from the plan, leaving out the badge or the
 * bullet when the plan has none, and then calls applyScheme(), setSelected() and retranslate() to
 * give them their first look. A click does not change the checked state; it changes through
 * setSelected(), which also swaps the mark's icon. A new colour scheme restyles the badge and
 * repaints the card, and a new language replaces the price's suffix.
 */
#include "views/settings/PlanCard.h"

#include "views/style/Colors.h"
#include "views/style/Divider.h"
#include "views/style/Icons.h"
#include "views/style/Sizes.h"
#include "views/style/TextStyle.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace fw {

namespace {

constexpr int kContentPadding = 20;
constexpr int kRowSpacing = int(Sizes::defaultPadding);
constexpr int kMarkPadding = int(Sizes::defaultPadding);
// The mark is as tall as the card's largest text.
constexpr int kMarkSize = int(Sizes::h4);
constexpr int kBadgeHorizontalPadding = 8;
constexpr int kBadgeVerticalPadding = 4;
constexpr int kBadgeCornerRadius = 4;
constexpr int kPriceSpacing = 4;
constexpr qreal kFocusRingWidth = 2;

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // The format is set before the text: a label's default is to guess, and text that looks like
    // markup would be shown as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

// Labels inside the card take the button's text role, not the window's: the text style sets them all.
QLabel* grayLabel(const QString& text, QWidget* parent)
{
    QLabel* label = plainLabel(text, parent);
    TextStyle::apply(label, TextStyle::SecondaryLabel);
    return label;
}

QString cssColor(const QColor& color)
{
    // Gives #AARRGGBB, so a translucent colour keeps its alpha in the style sheet; opaque red
    // becomes #ffff0000.
    return color.name(QColor::HexArgb);
}

} // namespace

PlanCard::PlanCard(const Plan& plan, QWidget* parent)
    : QAbstractButton(parent)
    , m_plan(plan)
    , m_title(plainLabel(plan.title, this))
    , m_currency(grayLabel(plan.currency, this))
    , m_price(plainLabel(priceText(plan.price), this))
    , m_perMonth(grayLabel(QString(), this))
    , m_divider(new Divider(Qt::Horizontal, this))
    , m_mark(new QLabel(this))
{
    setObjectName(QStringLiteral("planCard"));
    setAccessibleName(plan.title);
    // Keyboard users reach the cards with Tab; a click does not leave a focus ring behind.
    setFocusPolicy(Qt::TabFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The title and the bullet wrap, so a narrower card needs to be taller.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Checked is picked; assistive technologies read it as the card's state.
    setCheckable(true);

    m_title->setObjectName(QStringLiteral("title"));
    m_title->setWordWrap(true);
    TextStyle::apply(m_title, TextStyle::BoldParagraph);
    m_price->setObjectName(QStringLiteral("price"));
    TextStyle::apply(m_price, TextStyle::H4);
    m_currency->setObjectName(QStringLiteral("currency"));
    m_perMonth->setObjectName(QStringLiteral("perMonth"));
    m_mark->setObjectName(QStringLiteral("selectionMark"));
    m_mark->setFixedSize(kMarkSize, kMarkSize);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(m_title);
    // Without a badge text m_badge stays null, which applyScheme() checks for.
    if (const auto badge = plan.badgeText()) {
        m_badge = plainLabel(*badge, this);
        m_badge->setObjectName(QStringLiteral("badge"));
        titleRow->addWidget(m_badge, 0, Qt::AlignVCenter);
    }
    titleRow->addStretch();
    // Keeps the title clear of the mark that lies over this corner.
    titleRow->addSpacing(kMarkSize);

    auto* priceRow = new QHBoxLayout;
    priceRow->setSpacing(kPriceSpacing);
    // All three are aligned at the bottom, so the smaller grey texts stand at the foot of the
    // large price instead of at its middle.
    priceRow->addWidget(m_currency, 0, Qt::AlignBottom);
    priceRow->addWidget(m_price, 0, Qt::AlignBottom);
    priceRow->addWidget(m_perMonth, 0, Qt::AlignBottom);
    priceRow->addStretch();

    m_divider->setObjectName(QStringLiteral("divider"));

    auto* content = new QVBoxLayout;
    content->setContentsMargins(kContentPadding, kContentPadding, kContentPadding, kContentPadding);
    content->setSpacing(kRowSpacing);
    content->addLayout(titleRow);
    content->addLayout(priceRow);
    content->addWidget(m_divider);
    if (const auto bullet = plan.bulletText()) {
        m_bullet = grayLabel(*bullet, this);
        m_bullet->setObjectName(QStringLiteral("bullet"));
        m_bullet->setWordWrap(true);
        content->addWidget(m_bullet);
    }

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(content, 0, 0);
    auto* markBox = new QVBoxLayout;
    markBox->setContentsMargins(kMarkPadding, kMarkPadding, kMarkPadding, kMarkPadding);
    markBox->addWidget(m_mark);
    // Shares the grid cell with the content, so the mark lies over it and takes no width from the
    // rows below the title. Trailing puts it on the left in right-to-left layouts.
    layout->addLayout(markBox, 0, 0, Qt::AlignTop | Qt::AlignTrailing);

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(Colors::shadow());
    shadow->setBlurRadius(kShadowRadius);
    shadow->setOffset(0, kShadowOffset);
    setGraphicsEffect(shadow);

    connect(&Theme::shared(), &Theme::schemeChanged, this, &PlanCard::applyScheme);
    // The signal tells of later changes, so the current scheme is applied by hand once.
    applyScheme();
    setSelected(false);
    retranslate();
}

PlanCard::~PlanCard() = default;

void PlanCard::applyScheme()
{
    if (m_badge) {
        const ColorScheme scheme = Theme::current();
        // The first call fills both colours at once, and each later one fills the lowest number
        // left: 4 for the radius, then 4 and 8 for the padding, which a style sheet reads as
        // vertical before horizontal.
        m_badge->setStyleSheet(
            QStringLiteral("QLabel { background-color: %1; color: %2; border-radius: %3px; "
                           "padding: %4px %5px; }")
                .arg(cssColor(Colors::badgeFill(scheme)), cssColor(Colors::badgeText(scheme)))
                .arg(kBadgeCornerRadius)
                .arg(kBadgeVerticalPadding)
                .arg(kBadgeHorizontalPadding));
    }
    // The card's own background is read from the scheme in paintEvent(), so a repaint is enough
    // for it.
    update();
}

QString PlanCard::priceText(double price)
{
    // QString::number formats in the C locale whatever the user's locale is.
    return QString::number(price, 'f', 2);
}

// Keeps the checked state and the mark in step; calling setChecked() directly would leave the old
// icon. It does not emit clicked(), so the page can call this while handling a click.
void PlanCard::setSelected(bool selected)
{
    setChecked(selected);
    const QIcon icon = selected ? Icons::icon(QStringLiteral("checkmark.circle.fill"), Colors::primary())
                                : Icons::icon(QStringLiteral("circle"), Colors::midGray());
    m_mark->setPixmap(icon.pixmap(QSize(kMarkSize, kMarkSize), devicePixelRatioF()));
}

// QAbstractButton calls this during a click, before it emits clicked(). Its own version would
// toggle the card, and the state would no longer match the mark.
void PlanCard::nextCheckState()
{
    // The page decides what a click picks (see PlanCatalogue).
}

void PlanCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the shape is drawn in by half the ring's width. On a card
    // 200 wide the path runs from 1 to 199 and the 2-pixel ring covers 0 to 2 and 198 to 200, with
    // nothing cut off at the edge.
    const QRectF shape = QRectF(rect()).adjusted(kFocusRingWidth / 2, kFocusRingWidth / 2,
                                                 -kFocusRingWidth / 2, -kFocusRingWidth / 2);
    QPainterPath path;
    path.addRoundedRect(shape, kCornerRadius, kCornerRadius);
    painter.fillPath(path, Colors::cardBackground(Theme::current()));
    if (hasFocus()) {
        painter.setPen(QPen(Colors::primaryTranslucent(), kFocusRingWidth));
        painter.drawPath(path);
    }
}

void PlanCard::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void PlanCard::retranslate()
{
    // The plan's own texts are shown as received, so this suffix is the one label to translate; it
    // is empty until the constructor's call.
    m_perMonth->setText(fw::tr("/ month"));
}

} // namespace fw
