#pragma once

#include "models/ClashProxyMode.h"

#include <optional>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace fw {

class LumoStore;
class MenuBarCore;
class RoundToggleButton;

// The proxy-mode row of the menu-bar window: three round toggles "Rule", "Global" and "Direct", the one
// of the selected mode on. A click selects its mode (a click on the mode already on keeps it on) and
// writes it to the store. Whenever the selected mode changes, also when the row appears and takes the
// store's mode, that mode is sent to the core; a mode that stays the same sends nothing.
class ModeSelectMenu final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeSelectMenu)

public:
    // `selectedMode`: the label selected before the row first appears; `isMenuExpanded` and
    // `menuEntries` as the window passes them (the row always shows the three modes).
    ModeSelectMenu(LumoStore& store, MenuBarCore& core, bool isMenuExpanded, QString selectedMode,
                   QStringList menuEntries, QWidget* parent = nullptr);
    ~ModeSelectMenu() override;

    // "Rule", "Global" and "Direct"; none for any other text.
    static std::optional<ClashProxyMode> modeFor(const QString& label);

    QString selectedMode() const { return m_selectedMode; }
    bool isMenuExpanded() const { return m_isMenuExpanded; }
    const QStringList& menuEntries() const { return m_menuEntries; }
    RoundToggleButton* toggle(const QString& label) const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Toggle
    {
        const char* label;
        RoundToggleButton* button;
    };

    // Whether the selection changed.
    bool setSelectedMode(const QString& label);
    void applyMode();
    void retranslate();

    LumoStore& m_store;
    MenuBarCore& m_core;
    bool m_isMenuExpanded;
    QString m_selectedMode;
    QStringList m_menuEntries;
    QList<Toggle> m_toggles;
};

} // namespace fw
