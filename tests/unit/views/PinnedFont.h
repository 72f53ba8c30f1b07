#pragma once

#include <QFont>

namespace fw::test {

// The font the style kit's measurements are checked with: installed on every machine, never the
// desktop's choice.
inline QFont pinnedFont(int pixelSize = 13)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace fw::test
