#include "views/settings/SectionHeader.h"

#include "views/style/Colors.h"
#include "views/style/Sizes.h"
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
    QPalette gray = palette();
    gray.setColor(QPalette::WindowText, Colors::midGray());
    setPalette(gray);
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
