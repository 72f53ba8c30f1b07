#pragma once

#include "backend/LumoStore.h"
#include "models/ColorScheme.h"
#include "views/main/MenuEntry.h"

#include <optional>
#include <QWidget>

namespace fw {

class MenuBarCore;
class MenuCheckList;
class MenuSection;
class NodeSelection;

// The node list of the menu-bar window: a collapsible section "Node List" whose header shows the
// current node, and whose rows list the nodes of the current group in the session's order, the
// selected one checked, each with a dot coloured by its last measured delay. A click selects the node
// (NodeSelection) and closes the section. The header and the check name the node the core uses in the
// current mode: when the mode changes or the list appears, the running core is asked.
//
// The rows are rebuilt when the section appears and whenever the store's `servers` change, once per
// batch of store changes: a session refresh writes `servers` and `outboundTags` together, so the rebuild
// reads the new order. A change of `outboundTags` alone does not rebuild them.
class ServerSelect final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServerSelect)

public:
    // Delays from this many milliseconds on show yellow, then orange; below, green; 0 (not measured)
    // keeps the dot's place without showing it.
    static constexpr qint64 kSlowDelayMs = 2500;
    static constexpr qint64 kVerySlowDelayMs = 5500;

    // `removePadding`: whether the header keeps the menu's own inset (true) or gets the default
    // padding on top of it.
    ServerSelect(LumoStore& store, MenuBarCore& core, bool isServerMenuExpanded, bool removePadding,
                 QWidget* parent = nullptr);
    ~ServerSelect() override;

    // The name shown for node `name`: its translation, else the name itself.
    static QString displayName(const NodeNameDict& translations, const QString& name);
    static QColor delayColor(qint64 delay, ColorScheme scheme);

    bool isServerMenuExpanded() const;
    void setServerMenuExpanded(bool expanded);
    const QList<MenuEntry>& serverMenuEntries() const;
    const std::optional<QString>& selectedServer() const;

    MenuSection* section() const { return m_section; }
    MenuCheckList* list() const { return m_list; }

    // The entries from `outboundTags`, for each tag that `servers` holds, in order.
    void rebuildEntries();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void syncFromStore();
    void retranslate();
    void updateHeader();

    LumoStore& m_store;
    MenuSection* m_section;
    MenuCheckList* m_list;
    NodeSelection* m_selection;
};

} // namespace fw
