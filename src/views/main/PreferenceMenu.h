#pragma once

#include "views/main/MenuEntry.h"

#include <optional>
#include <QList>
#include <QWidget>

namespace fw {

class LumoStore;
class MenuCheckList;
class MenuSection;

// What the colour, language and region menus share: one collapsible section whose header names the
// preference and shows its current value, and whose rows list the choices with a check at the selected
// one. A click on a row selects it, closes the section and hands the entry to select(), which writes the
// store. Each menu takes its selection from the store whenever it appears, and whenever the store's value
// changes, so that the check and the header never name two different choices.
class PreferenceMenu : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PreferenceMenu)

public:
    ~PreferenceMenu() override;

    bool isMenuExpanded() const;
    void setMenuExpanded(bool expanded);
    const std::optional<QString>& selection() const;
    const QList<MenuEntry>& entries() const;

    MenuSection* section() const { return m_section; }
    MenuCheckList* list() const { return m_list; }

protected:
    explicit PreferenceMenu(LumoStore& store, QWidget* parent = nullptr);

    LumoStore& store() const { return m_store; }
    void setSelection(const std::optional<QString>& name);
    void setEntries(QList<MenuEntry> entries);

    // The chosen entry, after the section has closed.
    virtual void select(const MenuEntry& entry) = 0;
    // When the menu appears.
    virtual void syncFromStore() = 0;
    virtual void retranslate() = 0;

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    LumoStore& m_store;
    MenuSection* m_section;
    MenuCheckList* m_list;
};

} // namespace fw
