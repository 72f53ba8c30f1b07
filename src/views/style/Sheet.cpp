#include "views/style/Sheet.h"

#include "views/style/Colors.h"
#include "views/style/PageScrollArea.h"
#include "views/style/SheetCloseButton.h"
#include "views/style/Sizes.h"
#include "views/style/TextStyle.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <algorithm>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace fw {

namespace {

constexpr int kPadding = int(Sizes::defaultPadding);
// Around the close button of a centred title.
constexpr int kCloseButtonPadding = 20;

} // namespace

Sheet::Sheet(const char* titleKey, Header header, QWidget* parent)
    : QDialog(parent)
    , m_titleKey(titleKey)
    , m_header(header)
    , m_content(new QVBoxLayout)
{
    setWindowModality(Qt::WindowModal);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(kSpacing);
    auto* frame = new QVBoxLayout(this);
    frame->setSpacing(0);
    switch (header) {
    case Header::inlineTitle:
        buildInline(frame);
        break;
    case Header::centredTitle:
        buildCentred(frame);
        break;
    case Header::none:
        frame->setContentsMargins(0, 0, 0, 0);
        frame->addLayout(m_content);
        break;
    }
    if (header == Header::centredTitle)
        resize(kScrollingSize);
    else
        setFixedWidth(kWidth);
    if (m_close)
        connect(m_close, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(&Theme::shared(), &Theme::schemeChanged, this, qOverload<>(&QWidget::update));
    Sheet::retranslate();
}

Sheet::~Sheet() = default;

void Sheet::buildInline(QVBoxLayout* frame)
{
    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("sheetTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    TextStyle::apply(m_title, TextStyle::BoldParagraph);
    m_close = new SheetCloseButton;

    frame->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    frame->setSpacing(kSpacing);
    auto* row = new QHBoxLayout;
    row->addWidget(m_title, 1);
    row->addWidget(m_close, 0, Qt::AlignTop);
    frame->addLayout(row);
    frame->addLayout(m_content);
}

void Sheet::buildCentred(QVBoxLayout* frame)
{
    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("sheetTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    TextStyle::apply(m_title, TextStyle::H3);
    m_close = new SheetCloseButton;

    // The title is centred across the whole width; the button lies over its trailing end. The title keeps
    // clear of the button on both sides so that it stays centred.
    auto* header = new QGridLayout;
    header->setContentsMargins(0, 0, 0, 0);
    const int clearance = kCloseButtonPadding + SheetCloseButton::kSize;
    auto* titleBox = new QVBoxLayout;
    titleBox->setContentsMargins(clearance, kPadding, clearance, kPadding);
    titleBox->addWidget(m_title);
    header->addLayout(titleBox, 0, 0);
    auto* closeBox = new QVBoxLayout;
    closeBox->setContentsMargins(0, kCloseButtonPadding, kCloseButtonPadding, 0);
    closeBox->addWidget(m_close);
    header->addLayout(closeBox, 0, 0, Qt::AlignTop | Qt::AlignTrailing);

    auto* scrolled = new QWidget;
    scrolled->setObjectName(QStringLiteral("content"));
    scrolled->setLayout(m_content);
    m_content->setSpacing(0);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addLayout(header);
    frame->addWidget(new PageScrollArea(scrolled, this), 1);
}

void Sheet::fitHeight()
{
    if (m_header == Header::centredTitle || !layout())
        return;
    QLayout* frame = layout();
    const int height =
        frame->hasHeightForWidth() ? frame->totalHeightForWidth(kWidth) : frame->totalSizeHint().height();
    if (height > 0 && (minimumHeight() != height || maximumHeight() != height))
        setFixedHeight(height);
}

void Sheet::placeOverOwner()
{
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible())
        return;
    // The owner's content in global coordinates, and the frame its window manager puts around it; the
    // sheet's own frame is not known before it is mapped and is the same kind of frame.
    const QRect content = owner->geometry();
    const QRect ownerFrame = owner->frameGeometry();
    const QMargins edges(std::max(0, content.left() - ownerFrame.left()),
                         std::max(0, content.top() - ownerFrame.top()),
                         std::max(0, ownerFrame.right() - content.right()),
                         std::max(0, ownerFrame.bottom() - content.bottom()));
    if (m_header == Header::centredTitle) {
        const int room = content.height() - edges.top() - edges.bottom();
        if (room > 0 && height() > room)
            resize(width(), std::max(room, minimumHeight()));
    }
    QRect frame = QRect(QPoint(), size()).marginsAdded(edges);
    frame.moveCenter(content.center());
    frame.moveTop(std::max(frame.top(), content.top()));
    if (const QScreen* screen = owner->screen()) {
        const QRect desk = screen->availableGeometry();
        const int lastLeft = std::max(desk.left(), desk.x() + desk.width() - frame.width());
        const int lastTop = std::max(desk.top(), desk.y() + desk.height() - frame.height());
        frame.moveTopLeft(
            {std::clamp(frame.left(), desk.left(), lastLeft), std::clamp(frame.top(), desk.top(), lastTop)});
    }
    // Placed by its content, not by its frame: the window manager puts the frame around the content where
    // it is asked to be, while a frame's position only holds once the frame is known.
    setGeometry(frame.marginsRemoved(edges));
}

bool Sheet::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
        fitHeight();
    // The show event comes before the window is mapped: the place it gets here is the one it opens at.
    if (event->type() == QEvent::Show && !event->spontaneous())
        placeOverOwner();
    return handled;
}

void Sheet::retranslate()
{
    const QString title = fw::tr(m_titleKey);
    setWindowTitle(title);
    if (m_title)
        m_title->setText(title);
}

void Sheet::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Colors::windowBackground(Theme::current()));
}

void Sheet::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace fw
