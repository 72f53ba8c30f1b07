#pragma once

#include <QColor>
#include <QIconEngine>
#include <QString>

namespace fw {

// Draws one entry of the icon table: the desktop theme's icon when the theme has it, else our SVG, then
// tinted (when a tint is given) and mirrored for right-to-left layouts (when the symbol points along the
// line). Both are decided at paint time, so an icon made before a theme or language change still paints
// right afterwards.
class SymbolIconEngine final : public QIconEngine
{
public:
    SymbolIconEngine(QString themeName, QString svgPath, QColor tint, bool mirrors);
    ~SymbolIconEngine() override;

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    QImage render(const QSize& devicePixels) const;

    QString m_themeName;
    QString m_svgPath;
    QColor m_tint;
    bool m_mirrors;
};

} // namespace fw
