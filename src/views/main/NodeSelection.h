#pragma once

#include <functional>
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
class NodeSelection final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NodeSelection)

public:
    NodeSelection(LumoStore& store, MenuBarCore& core, QObject* parent = nullptr);
    ~NodeSelection() override;

    // `closeMenu` closes the list between the two sends.
    void select(const QString& name, const std::function<void()>& closeMenu);

private:
    struct Attempt;
    void send(const std::shared_ptr<Attempt>& attempt);
    void handleRefusal(const std::shared_ptr<Attempt>& attempt, const QString& group);

    LumoStore& m_store;
    MenuBarCore& m_core;
};

} // namespace fw
