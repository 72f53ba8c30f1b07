#pragma once

#include <QRectF>

namespace fw {

// The bar of a BlockQuote: a rectangle `width` wide over the full height of the rectangle it is drawn
// in, starting half its width inside the left edge.
class LeftBorder final
{
public:
    explicit constexpr LeftBorder(double width)
        : m_width(width)
    {}

    double width() const { return m_width; }
    QRectF path(const QRectF& rect) const;

private:
    double m_width;
};

} // namespace fw
