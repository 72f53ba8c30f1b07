/*
 * Lays a symbol label and a title label side by side in a centred row. The title lives only in its
 * label, while the symbol is kept by name so that drawSymbol() can make its pixmap again each time
 * the theme's scheme changes.
 */
#include "views/style/SymbolHeading.h"

#include "views/style/Colors.h"
#include "views/style/Icons.h"
#include "views/style/Sizes.h"
#include "views/style/TextStyle.h"
#include "views/style/Theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace fw {

namespace {

constexpr int kSymbolSize = int(Sizes::h3);

} // namespace

SymbolHeading::SymbolHeading(const QString& symbol, QWidget* parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_symbolLabel(new QLabel)
    , m_title(new QLabel)
{
    m_symbolLabel->setObjectName(QStringLiteral("symbol"));
    m_symbolLabel->setFixedSize(kSymbolSize, kSymbolSize);
    m_title->setObjectName(QStringLiteral("title"));
    TextStyle::apply(m_title, TextStyle::H3);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, kTopPadding, 0, 0);
    layout->setSpacing(kSpacing);
    // Equal stretches at both ends keep the pair in the middle at whatever width the heading gets.
    layout->addStretch();
    layout->addWidget(m_symbolLabel, 0, Qt::AlignVCenter);
    layout->addWidget(m_title, 0, Qt::AlignVCenter);
    layout->addStretch();

    connect(&Theme::shared(), &Theme::schemeChanged, this, &SymbolHeading::drawSymbol);
    drawSymbol();
}

SymbolHeading::~SymbolHeading() = default;

void SymbolHeading::setText(const QString& title)
{
    m_title->setText(title);
}

QString SymbolHeading::text() const
{
    return m_title->text();
}

void SymbolHeading::drawSymbol()
{
    // The size is in logical pixels and the ratio multiplies it: 32 at a ratio of 2 gives a pixmap
    // of 64 device pixels.
    m_symbolLabel->setPixmap(Icons::icon(m_symbol, Colors::primary())
                                 .pixmap(QSize(kSymbolSize, kSymbolSize), devicePixelRatioF()));
}

} // namespace fw
