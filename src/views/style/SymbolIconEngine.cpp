/*
 * Paints an icon by rendering it afresh at the exact number of device pixels asked for. The
 * QIconEngine entry points lead to scaledPixmap(), which turns a logical size and a scale into
 * device pixels and has render() draw, tint and mirror the image. Nothing is cached here, so each
 * request looks at the current icon theme and layout direction.
 */
#include "views/style/SymbolIconEngine.h"

#include <cmath>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <utility>

namespace fw {

SymbolIconEngine::SymbolIconEngine(QString themeName, QString svgPath, QColor tint, bool mirrors)
    : m_themeName(std::move(themeName))
    , m_svgPath(std::move(svgPath))
    , m_tint(std::move(tint))
    , m_mirrors(mirrors)
{}

SymbolIconEngine::~SymbolIconEngine() = default;

QImage SymbolIconEngine::render(const QSize& devicePixels) const
{
    // A new QImage holds undefined pixels, so it is cleared before anything is blended onto it.
    QImage image(devicePixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (devicePixels.isEmpty())
        return image;
    {
        // The inner scope ends the painter before the image is mirrored or returned.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!m_themeName.isEmpty() && QIcon::hasThemeIcon(m_themeName)) {
            QIcon::fromTheme(m_themeName).paint(&painter, QRect(QPoint(), devicePixels));
        } else {
            QSvgRenderer svg(m_svgPath);
            if (svg.isValid()) {
                // Centred at its own aspect ratio.
                const QSizeF target = svg.defaultSize().scaled(devicePixels, Qt::KeepAspectRatio);
                // Half of the space left over goes to each side: a 24x12 drawing in 32x32 pixels
                // becomes 32x16 and starts at (0, 8).
                const QPointF origin((devicePixels.width() - target.width()) / 2,
                                     (devicePixels.height() - target.height()) / 2);
                svg.render(&painter, QRectF(origin, target));
            }
        }
        // SourceIn keeps the coverage already drawn and replaces its colour, so soft edges stay
        // soft. An invalid tint leaves the icon's own colours.
        if (m_tint.isValid()) {
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), m_tint);
        }
    }
    if (m_mirrors && QGuiApplication::layoutDirection() == Qt::RightToLeft)
        return image.mirrored(true, false);
    return image;
}

void SymbolIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // The target's own ratio is used, so a 16-pixel rect on a device of ratio 2 gets 32 real
    // pixels.
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
}

QPixmap SymbolIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap SymbolIconEngine::scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale)
{
    // Rounds to the nearest pixel: 15 at a scale of 1.25 is 18.75 and becomes 19.
    const QSize devicePixels(int(std::lround(size.width() * scale)), int(std::lround(size.height() * scale)));
    QPixmap pixmap = QPixmap::fromImage(render(devicePixels));
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

QSize SymbolIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    return size;
}

QIconEngine* SymbolIconEngine::clone() const
{
    return new SymbolIconEngine(m_themeName, m_svgPath, m_tint, m_mirrors);
}

QString SymbolIconEngine::key() const
{
    return QStringLiteral("fw-symbol");
}

bool SymbolIconEngine::isNull()
{
    return !QFile::exists(m_svgPath) && (m_themeName.isEmpty() || !QIcon::hasThemeIcon(m_themeName));
}

} // namespace fw
