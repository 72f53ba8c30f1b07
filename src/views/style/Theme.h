#pragma once

#include "models/ColorScheme.h"

#include <functional>
#include <optional>
#include <QObject>
#include <QPalette>
#include <QPointer>

namespace fw {

class DesktopAppearance;

// Dark or light: the one answer every view asks for its colours.
//
// The answer is the store's `colorScheme` when the user chose one. For "System" it is the desktop's
// preference (the freedesktop portal's "color-scheme", followed while it changes), and where the desktop
// states none, the lightness of the window colour of the palette the application started with.
//
// The theme also keeps the application's palette in that scheme, so Qt's own widgets (fields, lists,
// scroll bars) match what the style kit paints: the desktop's palette while it already has the right
// lightness, a palette of the style kit's greys otherwise. Every widget therefore gets a
// QEvent::PaletteChange when the scheme flips; painted widgets read Theme::current() in paintEvent and
// need nothing more. A widget that keeps colours of its own re-reads them on schemeChanged:
//
//     connect(&Theme::shared(), &Theme::schemeChanged, this, &MyView::applyScheme);
//
// Main thread only.
class Theme final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Theme)

public:
    // Follows the desktop of DesktopAppearance::shared(); the application makes it follow the shared
    // store as well (follow()).
    static Theme& shared();
    // The scheme of the shared theme: what a view paints with.
    static ColorScheme current() { return shared().scheme(); }

    explicit Theme(DesktopAppearance& desktop, QObject* parent = nullptr);
    // Gives the application back the palette it had before.
    ~Theme() override;

    ColorScheme scheme() const { return m_scheme; }
    bool isDark() const { return m_scheme == ColorScheme::dark; }

    // Takes the user's choice from `store`, now and at every change, for as long as the store exists. The
    // store is the application's LumoStore, or anything else with an optional ColorScheme colorScheme()
    // and a signal colorSchemeChanged(): the kit stays below the backend that keeps the choice.
    template<typename Store> void follow(Store& store)
    {
        followChoice(&store, [store = QPointer<Store>(&store)] {
            return store ? store->colorScheme() : std::optional<ColorScheme>();
        });
        m_storeConnection = connect(&store, &Store::colorSchemeChanged, this, &Theme::update);
        update();
    }

    // The palette the application wears in `scheme` when the desktop's palette does not fit it.
    static QPalette palette(ColorScheme scheme);
    // Dark when the palette's window colour is darker than middle grey.
    static ColorScheme schemeOf(const QPalette& palette);

Q_SIGNALS:
    void schemeChanged(fw::ColorScheme scheme);

private:
    void followChoice(QObject* store, std::function<std::optional<ColorScheme>()> choice);
    void update();
    void applyPalette();

    DesktopAppearance& m_desktop;
    // The user's choice, none to follow the desktop.
    std::function<std::optional<ColorScheme>()> m_choice;
    QMetaObject::Connection m_storeConnection;
    QMetaObject::Connection m_storeGone;
    // What the desktop gave the application, before the theme touched it.
    QPalette m_desktopPalette;
    bool m_paletteReplaced = false;
    ColorScheme m_scheme = ColorScheme::light;
};

} // namespace fw
