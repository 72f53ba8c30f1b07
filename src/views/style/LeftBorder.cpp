/*
 * With width 4 and left edge 10, the bar covers 12 to 16.
 */
#include "views/style/LeftBorder.h"

namespace fw {

QRectF LeftBorder::path(const QRectF& rect) const
{
    return QRectF(rect.left() + m_width / 2, rect.top(), m_width, rect.height());
}

} // namespace fw
