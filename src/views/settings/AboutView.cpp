/*
 * Assembles the about page from a header, two rows and a footer, and opens two sheets on demand.
 * Each sheet deletes itself on closing, and a QPointer to it doubles as the record of whether it
 * is open, so the toggle methods need no flag. The logo button opens the description and restarts
 * the animation in one click. Translated labels are filled in by retranslate, at construction and
 * at each language change, while the version is set once.
 */
#include "views/settings/AboutView.h"

#include "base/Deployment.h"
#include "base/MainQueue.h"
#include "config/AppVersionUtil.h"
#include "system/desktop/WebLink.h"
#include "views/settings/AppDescriptionView.h"
#include "views/settings/OpenSourceLibsView.h"
#include "views/settings/PlainButton.h"
#include "views/style/AnimatedSVGView.h"
#include "views/style/Colors.h"
#include "views/style/Divider.h"
#include "views/style/Icons.h"
#include "views/style/LinkButton.h"
#include "views/style/Sizes.h"
#include "views/style/TextStyle.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace fw {

namespace {

constexpr int kPadding = int(Sizes::defaultPadding);
constexpr int kSpacing = 20;
constexpr int kHeaderSpacing = 12;
constexpr int kHeaderTopPadding = 20;
constexpr int kNameTopPadding = 20;
constexpr int kLogoFrame = 100;
// The logo is drawn at this share of its frame.
constexpr qreal kLogoScale = 0.6;
constexpr int kRowSpacing = 10;
constexpr int kRowHorizontalPadding = 20;
constexpr int kFooterSpacing = 4;
constexpr int kFooterBottomPadding = 20;
constexpr int kLinkSpacing = 16;

// Plain text keeps QLabel from guessing the format, so a "<" or "&" in a translation is shown as
// written and not read as markup.
QLabel* plainLabel(const char* objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Makes the icon as tall as a line of the label's font and renders it for the screen's pixel
// ratio: at a height of 16 and a ratio of 2 the pixmap has 32 by 32 device pixels. It is drawn
// once, here, and is not redone when the scheme changes.
QLabel* symbol(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    const int size = label->fontMetrics().height();
    label->setPixmap(Icons::icon(QLatin1String(name), Colors::midGray())
                         .pixmap(QSize(size, size), label->devicePixelRatioF()));
    return label;
}

// Starts from the widget's own font so that family and weight survive; only the pixel size is
// replaced.
void setSmall(QWidget* widget)
{
    QFont font = widget->font();
    font.setPixelSize(int(Sizes::caption));
    widget->setFont(font);
}

} // namespace

// The logo is created without a parent because the button's layout takes it in below. The labels
// start as children of the page, and the credits title moves into its button later.
AboutView::AboutView(QWidget* parent)
    : QWidget(parent)
    , m_logo(new AnimatedSVGView(QLatin1String(Icons::kLogo), true))
    , m_logoButton(new PlainButton(this))
    , m_name(plainLabel("name", this))
    , m_pronunciation(plainLabel("pronunciation", this))
    , m_versionTitle(plainLabel("versionTitle", this))
    , m_version(plainLabel("version", this))
    , m_creditsTitle(plainLabel("creditsTitle", this))
    , m_ownership(plainLabel("ownership", this))
{
    setObjectName(QStringLiteral("AboutView"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);

    // The logo takes no clicks of its own: the button around it opens the description and replays the
    // jump, so that one click does both.
    m_logo->setObjectName(QStringLiteral("logo"));
    m_logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    // 100 * 0.6 gives a logo of 60 by 60, centred in a button of 100 by 100. The clickable area
    // therefore reaches 20 pixels beyond the drawing on each side.
    m_logo->setFixedSize(qRound(kLogoFrame * kLogoScale), qRound(kLogoFrame * kLogoScale));
    m_logoButton->setObjectName(QStringLiteral("logoButton"));
    m_logoButton->setFixedSize(kLogoFrame, kLogoFrame);
    auto* logoBox = new QVBoxLayout(m_logoButton);
    logoBox->setContentsMargins(0, 0, 0, 0);
    logoBox->addWidget(m_logo, 0, Qt::AlignCenter);

    TextStyle::apply(m_name, TextStyle::H4);
    m_pronunciation->setAlignment(Qt::AlignCenter);
    TextStyle::apply(m_pronunciation, TextStyle::SecondaryLabel);

    auto* header = new QVBoxLayout;
    header->setContentsMargins(0, kHeaderTopPadding, 0, 0);
    header->setSpacing(kHeaderSpacing);
    header->addWidget(m_logoButton, 0, Qt::AlignHCenter);
    auto* nameBox = new QVBoxLayout;
    nameBox->setContentsMargins(0, kNameTopPadding, 0, 0);
    nameBox->addWidget(m_name, 0, Qt::AlignHCenter);
    header->addLayout(nameBox);
    header->addWidget(m_pronunciation);

    TextStyle::apply(m_version, TextStyle::SecondaryLabel);
    auto* versionRow = new QHBoxLayout;
    versionRow->addWidget(symbol("text.badge.checkmark", this));
    versionRow->addWidget(m_versionTitle);
    versionRow->addStretch();
    versionRow->addWidget(m_version);

    // The whole row is a button with a layout of its own, so the empty space after the title can
    // be clicked as well.
    auto* credits = new PlainButton(this);
    credits->setObjectName(QStringLiteral("creditsRow"));
    auto* creditsRow = new QHBoxLayout(credits);
    creditsRow->setContentsMargins(0, 0, 0, 0);
    creditsRow->addWidget(symbol("cube", credits));
    // The label has to be a child of the button: a plain QLabel leaves mouse presses unhandled and
    // Qt passes them to the parent, which must be the button and not the page.
    m_creditsTitle->setParent(credits);
    creditsRow->addWidget(m_creditsTitle);
    creditsRow->addStretch();

    auto* rows = new QVBoxLayout;
    rows->setContentsMargins(kRowHorizontalPadding, 0, kRowHorizontalPadding, 0);
    rows->setSpacing(kRowSpacing);
    rows->addLayout(versionRow);
    rows->addWidget(credits);

    // The links are given translation keys, not finished text, and retranslate below does not set
    // them.
    auto* terms = new LinkButton(trNoop("Terms of Service"), this);
    terms->setObjectName(QStringLiteral("termsLink"));
    auto* privacy = new LinkButton(trNoop("Usage Policy"), this);
    privacy->setObjectName(QStringLiteral("privacyLink"));
    auto* links = new QHBoxLayout;
    links->setSpacing(kLinkSpacing);
    // With an equal stretch before and after them, the two links stay centred as a pair at any
    // width.
    links->addStretch();
    for (LinkButton* link : {terms, privacy}) {
        setSmall(link);
        links->addWidget(link);
    }
    links->addStretch();
    setSmall(m_ownership);
    m_ownership->setAlignment(Qt::AlignCenter);
    m_ownership->setWordWrap(true);
    TextStyle::apply(m_ownership, TextStyle::SecondaryLabel);

    auto* footer = new QVBoxLayout;
    footer->setContentsMargins(0, 0, 0, kFooterBottomPadding);
    footer->setSpacing(kFooterSpacing);
    footer->addLayout(links);
    footer->addWidget(m_ownership);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->setSpacing(kSpacing);
    layout->addLayout(header);
    layout->addWidget(new Divider(Qt::Horizontal, this));
    layout->addLayout(rows);
    // Takes up the spare height, so the footer stays at the bottom when the page is taller than
    // its content.
    layout->addStretch();
    layout->addWidget(new Divider(Qt::Horizontal, this));
    layout->addLayout(footer);

    // Opening the sheet returns at once, so the animation restarts while the sheet appears. A
    // blocking exec in its place would hold the restart back until the sheet is closed.
    connect(m_logoButton, &QAbstractButton::clicked, this, [this] {
        toggleAppDescription();
        restartLogoAnimation();
    });
    connect(credits, &QAbstractButton::clicked, this, &AboutView::toggleOpenSourceCredits);
    // The address is put together at the click, not when the page is built, so it follows the
    // deployment that is current at that moment. The privacy link works the same way.
    connect(terms, &QAbstractButton::clicked, this, [] {
        WebLink::open(Deployment::current().documentationURL(QLatin1String(Deployment::kTermsOfUsePath)));
    });
    connect(privacy, &QAbstractButton::clicked, this, [] {
        WebLink::open(Deployment::current().documentationURL(QLatin1String(Deployment::kPrivacyPolicyPath)));
    });
    connect(&Theme::shared(), &Theme::schemeChanged, this, qOverload<>(&QWidget::update));

    // The version doesn't depend on the language and can't change while the program runs, so it
    // stays out of retranslate.
    m_version->setText(AppVersionUtil::currentVersion());
    retranslate();
}

AboutView::~AboutView() = default;

AppDescriptionView* AboutView::appDescription() const
{
    return m_appDescription;
}

OpenSourceLibsView* AboutView::openSourceCredits() const
{
    return m_openSourceCredits;
}

// A non-null pointer means that the sheet still exists, so this call closes it instead of opening
// a second one. WA_DeleteOnClose then has it deleted from the event loop, which clears the
// QPointer, and the next call builds a new sheet. Without that attribute the pointer would stay
// set and later calls would only close a hidden sheet.
void AboutView::toggleAppDescription()
{
    if (m_appDescription) {
        m_appDescription->close();
        return;
    }
    auto* sheet = new AppDescriptionView(this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_appDescription = sheet;
    // Shows the sheet window-modal and returns immediately; the pointer is stored beforehand, so
    // appDescription already finds the sheet while it is being shown.
    sheet->open();
}

// Follows the same pattern with a pointer of its own, so the state of one sheet never affects the
// other.
void AboutView::toggleOpenSourceCredits()
{
    if (m_openSourceCredits) {
        m_openSourceCredits->close();
        return;
    }
    auto* sheet = new OpenSourceLibsView(this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_openSourceCredits = sheet;
    sheet->open();
}

// Stops the animation now and starts it 100 ms later, in a separate turn of the event loop, so
// that stop and start count as two changes.
void AboutView::restartLogoAnimation()
{
    m_logo->setAnimating(false);
    // The page can be destroyed within the delay. The callback holds a QPointer to the logo and
    // not `this`, so it then finds null and does nothing.
    const QPointer<AnimatedSVGView> logo(m_logo);
    MainQueue::after(kRestartDelay, [logo] {
        if (logo)
            logo->setAnimating(true);
    });
}

void AboutView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Colors::windowBackground(Theme::current()));
}

void AboutView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void AboutView::retranslate()
{
    setWindowTitle(fw::tr("About Fernwick"));
    // The button shows a picture and no text, so a screen reader depends on this name.
    m_logoButton->setAccessibleName(fw::tr("About Fernwick"));
    m_name->setText(fw::tr("Fernwick"));
    m_pronunciation->setText(fw::tr("Pronounced “FERN-wick”"));
    m_versionTitle->setText(fw::tr("Version"));
    m_creditsTitle->setText(fw::tr("Open Source Credits"));
    m_ownership->setText(fw::tr("© Fernwick. All rights reserved."));
}

} // namespace fw
