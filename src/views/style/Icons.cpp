/*
 * Looks up a symbol name in one constant table and answers from the row it finds: the theme name,
 * the path of the bundled SVG, the mirroring flag or a finished icon. Every lookup by name goes
 * through find(), and both icon() overloads share makeIcon(), which hands the row's data to a
 * SymbolIconEngine. Nothing here is cached or changed, so calls may come in any order. A new
 * symbol needs a row in the table and an SVG named after it.
 */
#include "views/style/Icons.h"

#include "base/Paths.h"
#include "views/style/SymbolIconEngine.h"

#include <array>

namespace fw {

namespace {

// One row of the table. Its strings are literals that live as long as the program, so the array
// can be constexpr.
struct Entry
{
    // The name views ask for, which is also the SVG's file name without its ending.
    const char* symbol;
    // Freedesktop icon theme name; empty where none means the same.
    const char* themeName;
    // Set for pictures that point along the line: "chevron.right" flips in a right-to-left layout,
    // "arrow.clockwise" does not.
    bool mirrors;
};

// clang-format off
constexpr std::array kEntries{
    // The application.
    Entry{Icons::kTrayIcon,                        "", false},
    Entry{Icons::kLogo,                            "", false},
    // Selection marks.
    Entry{"checkmark",                             "object-select-symbolic", false},
    Entry{"checkmark.circle.fill",                 "", false},
    Entry{"circle",                                "", false},
    Entry{"record.circle.fill",                    "", false},
    // Proxy modes.
    Entry{"arrow.trianglehead.branch",             "", false},
    Entry{"arrow.trianglehead.merge",              "", false},
    Entry{"arrow.left.and.right",                  "", false},
    // Menus and rows.
    Entry{"globe",                                 "preferences-desktop-locale-symbolic", false},
    Entry{"sun.min",                               "", false},
    Entry{"plus.arrow.trianglehead.clockwise",     "", false},
    Entry{"arrow.clockwise",                       "view-refresh-symbolic", false},
    Entry{"arrow.up.right.square",                 "", true},
    Entry{"chevron.right",                         "go-next-symbolic", true},
    Entry{"chevron.left",                          "go-previous-symbolic", true},
    Entry{"xmark",                                 "window-close-symbolic", false},
    // Settings pages.
    Entry{"gearshape",                             "emblem-system-symbolic", false},
    Entry{"person.circle",                         "avatar-default-symbolic", false},
    Entry{"questionmark.circle",                   "help-browser-symbolic", false},
    Entry{"text.bubble",                           "", false},
    Entry{"doc.text",                              "text-x-generic-symbolic", false},
    Entry{"lock.shield",                           "security-high-symbolic", false},
    Entry{"info.circle",                           "help-about-symbolic", false},
    // About page.
    Entry{"text.badge.checkmark",                  "", false},
    Entry{"cube",                                  "package-x-generic-symbolic", false},
    Entry{"heart.fill",                            "", false},
    // Account screens.
    Entry{"person.fill.checkmark",                 "", false},
    Entry{"person.badge.plus",                     "", false},
    Entry{"key.slash.fill",                        "", false},
    Entry{"envelope",                              "mail-unread-symbolic", false},
    Entry{"trash",                                 "user-trash-symbolic", false},
    Entry{"rectangle.portrait.and.arrow.forward",  "system-log-out-symbolic", true},
};
// clang-format on

const Entry* find(const QString& symbol)
{
    // The comparison is exact and case-sensitive, and the first match wins, so a second row with
    // the same name would never be reached.
    for (const Entry& entry : kEntries) {
        if (symbol == QLatin1String(entry.symbol))
            return &entry;
    }
    // Callers must check for null before they read the row.
    return nullptr;
}

QIcon makeIcon(const QString& symbol, const QColor& tint)
{
    const Entry* entry = find(symbol);
    if (!entry)
        return QIcon();
    // The QIcon takes ownership of the engine. The name is known at this point, so neither lookup
    // can fall into its unknown-name branch.
    return QIcon(
        new SymbolIconEngine(Icons::themeName(symbol), Icons::bundledPath(symbol), tint, entry->mirrors));
}

} // namespace

QIcon Icons::icon(const QString& symbol)
{
    // An invalid colour stands for no tint.
    return makeIcon(symbol, QColor());
}

QIcon Icons::icon(const QString& symbol, const QColor& tint)
{
    return makeIcon(symbol, tint);
}

QStringList Icons::symbols()
{
    QStringList names;
    // Keeps the order of the table.
    for (const Entry& entry : kEntries)
        names.append(QLatin1String(entry.symbol));
    return names;
}

bool Icons::contains(const QString& symbol)
{
    return find(symbol) != nullptr;
}

QString Icons::themeName(const QString& symbol)
{
    const Entry* entry = find(symbol);
    return entry ? QLatin1String(entry->themeName) : QString();
}

QString Icons::bundledPath(const QString& symbol)
{
    const Entry* entry = find(symbol);
    if (!entry)
        return {};
    // Built without looking at the disk: "globe" gives icons/globe.svg under the bundle folder
    // whether or not that file exists.
    return Paths::bundleFolderPath() + QStringLiteral("/icons/") + QLatin1String(entry->symbol) +
           QStringLiteral(".svg");
}

bool Icons::mirrorsInRightToLeft(const QString& symbol)
{
    const Entry* entry = find(symbol);
    // An unknown name counts as not mirrored.
    return entry && entry->mirrors;
}

} // namespace fw
