/*
 * Sets up the frame that the derived sheets fill: a header with title and close button over a
 * scroll area. The constructor puts an empty layout inside the scrolled widget, and the subclass
 * adds to it through contentLayout afterwards. Title and window title come from one key, looked up
 * again at each language change.
 */
#include "views/settings/AboutSheet.h"

#include "views/style/Colors.h"
#include "views/style/PageScrollArea.h"
#include "views/style/SheetCloseButton.h"
#include "views/style/Sizes.h"
#include "views/style/TextStyle.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace fw {

namespace {

constexpr int kTitlePadding = int(Sizes::defaultPadding);
constexpr int kCloseButtonPadding = 20;

} // namespace

// The key is kept as a pointer, not copied, so it must outlive the sheet, as a string literal
// does. m_content starts without a parent and is owned once it is set on the content widget. The
// close button is created after the title and so lies above it where they overlap.
AboutSheet::AboutSheet(const char* titleKey, QWidget* parent)
    : QDialog(parent)
    , m_titleKey(titleKey)
    , m_title(new QLabel(this))
    , m_close(new SheetCloseButton(this))
    , m_content(new QVBoxLayout)
{
    resize(kWidth, kHeight);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    TextStyle::apply(m_title, TextStyle::H3);

    // The title is centred across the whole width; the button lies over its trailing end. The title keeps
    // clear of the button on both sides so that it stays centred.
    auto* header = new QGridLayout;
    header->setContentsMargins(0, 0, 0, 0);
    // Both sides give up the same width, so the title gets 460 - 2 * (20 + kSize) pixels at the
    // default size and wraps beyond that.
    const int clearance = kCloseButtonPadding + SheetCloseButton::kSize;
    auto* titleBox = new QVBoxLayout;
    titleBox->setContentsMargins(clearance, kTitlePadding, clearance, kTitlePadding);
    titleBox->addWidget(m_title);
    header->addLayout(titleBox, 0, 0);
    auto* closeBox = new QVBoxLayout;
    closeBox->setContentsMargins(0, kCloseButtonPadding, kCloseButtonPadding, 0);
    closeBox->addWidget(m_close);
    header->addLayout(closeBox, 0, 0, Qt::AlignTop | Qt::AlignTrailing);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    content->setLayout(m_content);
    m_content->setContentsMargins(0, 0, 0, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    // The stretch of 1 gives all spare height to the scroll area, while the header keeps what the
    // title needs.
    layout->addWidget(new PageScrollArea(content, this), 1);

    connect(m_close, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(&Theme::shared(), &Theme::schemeChanged, this, qOverload<>(&QWidget::update));
    retranslate();
}

AboutSheet::~AboutSheet() = default;

void AboutSheet::paintEvent(QPaintEvent*)
{
    // The temporary painter ends with the statement, before Qt goes on to paint the children.
    QPainter(this).fillRect(rect(), Colors::windowBackground(Theme::current()));
}

void AboutSheet::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void AboutSheet::retranslate()
{
    m_title->setText(fw::tr(m_titleKey));
    setWindowTitle(m_title->text());
}

} // namespace fw
