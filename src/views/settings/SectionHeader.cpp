#include "views/settings/SectionHeader.h"

#include "views/style/Sizes.h"
#include "views/style/TextStyle.h"
#include "views/style/Tr.h"

#include <QEvent>

namespace fw {

namespace {

constexpr int kLeadingPadding = 16;
constexpr int kBottomPadding = 8;

} // namespace

SectionHeader::SectionHeader(const char* key, QWidget* parent)
    : QLabel(parent)
    , m_key(key)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    QFont small = font();
    small.setPixelSize(int(Sizes::caption));
    setFont(small);
    TextStyle::apply(this, TextStyle::SecondaryLabel);
    // The same on both sides, so that the heading stands in from the leading edge in either direction.
    setContentsMargins(kLeadingPadding, 0, kLeadingPadding, kBottomPadding);
    retranslate();
}

SectionHeader::~SectionHeader() = default;

void SectionHeader::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void SectionHeader::retranslate()
{
    setText(fw::tr(m_key));
}

} // namespace fw
