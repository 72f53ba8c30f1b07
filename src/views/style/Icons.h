#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>

namespace fw {

// The icon of every symbol name the views use ("xmark", "checkmark.circle.fill", "globe", …), the tray
// icon "menu_icon" and the logo "logo". One table (Icons.cpp) maps each name to the desktop theme's
// freedesktop name, where one means the same, and to our own SVG in <bundle>/icons/, which stands in when
// the theme has none (always on the offscreen platform and on bare desktops). Our SVGs are drawn in one
// colour, so views tint them:
//
//     m_close->setIcon(Icons::icon("xmark", Colors::midGray()));
//     painter.drawPixmap(target, Icons::icon("globe", palette().color(QPalette::WindowText)).pixmap(16));
//
// Symbols that point along the line ("chevron.right", …) are mirrored while the application is laid out
// right to left. An unknown name gives a null icon (the language test checks the names views use).
class Icons final
{
public:
    static constexpr auto kTrayIcon = "menu_icon";
    // The logo's SVG has a group with the id "cat": the part of the picture that jumps.
    static constexpr auto kLogo = "logo";

    Icons() = delete;

    // As drawn: the theme's icon, or our SVG in its own colours.
    static QIcon icon(const QString& symbol);
    // Every visible pixel in `tint`, keeping its opacity.
    static QIcon icon(const QString& symbol, const QColor& tint);

    // Every name of the table.
    static QStringList symbols();
    static bool contains(const QString& symbol);
    // The desktop theme's name; empty where no freedesktop name means the same.
    static QString themeName(const QString& symbol);
    // Our SVG: <bundle>/icons/<symbol>.svg.
    static QString bundledPath(const QString& symbol);
    static bool mirrorsInRightToLeft(const QString& symbol);
};

} // namespace fw
