#include "views/main/ServerView.h"

#include "views/style/Colors.h"
#include "views/style/Sizes.h"
#include "views/style/Theme.h"

#include <QPainter>
#include <QStyle>

namespace fw {

ServerView::ServerView(const ServerItem& nodeInfo, const QString& displayName, TapHandler onButtonTap,
                       QWidget* parent)
    : QAbstractButton(parent)
    , m_nodeInfo(nodeInfo)
    , m_onButtonTap(std::move(onButtonTap))
{
    setText(displayName);
    setObjectName(QStringLiteral("server:") + nodeInfo.name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onButtonTap)
            m_onButtonTap(m_nodeInfo);
    });
    connect(&Theme::shared(), &Theme::schemeChanged, this, qOverload<>(&QWidget::update));
}

ServerView::~ServerView() = default;

QFont ServerView::typeFont() const
{
    QFont font = this->font();
    font.setPixelSize(int(Sizes::caption));
    return font;
}

QSize ServerView::sizeHint() const
{
    const int padding = int(Sizes::defaultPadding) / 2;
    const int height =
        fontMetrics().height() + kLineSpacing + QFontMetrics(typeFont()).height() + 2 * padding;
    return QSize(kLeadingInset + fontMetrics().horizontalAdvance(text()) + padding,
                 std::max(kMinimumHeight, height));
}

QSize ServerView::minimumSizeHint() const
{
    return QSize(kLeadingInset, sizeHint().height());
}

void ServerView::paintEvent(QPaintEvent*)
{
    const ColorScheme scheme = Theme::current();
    QPainter painter(this);
    painter.fillRect(rect(),
                     scheme == ColorScheme::dark ? Colors::darkSecondaryBackground() : Colors::white());

    const int padding = int(Sizes::defaultPadding) / 2;
    const QRect content = QStyle::visualRect(layoutDirection(), rect(),
                                             rect().adjusted(kLeadingInset, padding, -padding, -padding));
    const int align = int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading | Qt::AlignTop));

    const QFontMetrics nameMetrics = fontMetrics();
    painter.setPen(Colors::textColor(scheme));
    painter.setFont(font());
    const QRect nameRect(content.left(), content.top(), content.width(), nameMetrics.height());
    painter.drawText(nameRect, align, nameMetrics.elidedText(text(), Qt::ElideRight, content.width()));

    const QFont small = typeFont();
    const QFontMetrics typeMetrics(small);
    painter.setPen(Colors::midGray());
    painter.setFont(small);
    const QRect typeRect(content.left(), nameRect.bottom() + 1 + kLineSpacing, content.width(),
                         typeMetrics.height());
    painter.drawText(typeRect, align,
                     typeMetrics.elidedText(m_nodeInfo.type, Qt::ElideRight, content.width()));
}

} // namespace fw
