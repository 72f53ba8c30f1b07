#pragma once

#include <functional>
#include <optional>
#include <QObject>
#include <QString>

namespace fw {

class LumoStore;
class MenuBarCore;
struct CoreReply;

// A click on a node of the node list: the store takes the node at once and the core is asked to select
// it in the current group; the list closes, and in a later turn of the main queue the choice is stored
// and sent once more, in the group current by then.
//
// When the core refuses the node (no such member, not a selector), the store is not left on it: it
// takes the member the core really has selected (the one it had before when the core cannot tell), so
// the list shows what is in use, and one notice per click tells the user. A selection the core never
// answered (it is not running) stays stored for the next start.
//
// The node the list shows is the one the core uses in the current mode: a selection in "Global" mode
// goes to the core's "GLOBAL" group, and the rule group keeps its own. So whenever the list may show
// another group's choice (the mode changed, the list appears), showNodeInUse() asks the running core and
// the store takes its answer: the listed node that group uses, directly or through the groups it selects.
class NodeSelection final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NodeSelection)

public:
    NodeSelection(LumoStore& store, MenuBarCore& core, QObject* parent = nullptr);
    ~NodeSelection() override;

    // `closeMenu` closes the list between the two sends.
    void select(const QString& name, const std::function<void()>& closeMenu);
    // Asks the running core which node the current mode's group uses, and stores it unless the user
    // picked one meanwhile. Nothing while the core is not running or no node is listed.
    void showNodeInUse();

    // The node of `selectionPath` (MenuBarCore::SelectionHandler) that the list shows: the first one
    // the session lists, else the group's own selection; none for an empty path.
    static std::optional<QString> listedNode(const QStringList& selectionPath, const QList<QString>& listed);

private:
    struct Attempt;
    void send(const std::shared_ptr<Attempt>& attempt);
    void handleRefusal(const std::shared_ptr<Attempt>& attempt, const QString& group);

    LumoStore& m_store;
    MenuBarCore& m_core;
};

} // namespace fw
