/*
 * Carries a node choice to the store and the core, and brings the store back in line with what the
 * core reports. select() makes two sends that share one Attempt, so the second knows what came
 * before the click and whether the user was already told. A refused send leads to handleRefusal(),
 * which asks the core for its real selection. Replies come through callbacks that hold a QPointer,
 * so one that arrives after this object is gone does not touch it.
 */
#include "views/main/NodeSelection.h"

#include "backend/LumoStore.h"
#include "base/MainQueue.h"
#include "base/UserNotificationCenter.h"
#include "core/ClashCommand.h"
#include "core/CoreReply.h"
#include "views/main/MenuBarCore.h"
#include "views/style/Tr.h"

#include <QPointer>

namespace fw {

struct NodeSelection::Attempt
{
    QString name;
    // The server the store held before the click.
    QString previous;
    // Shared by both sends: when each is refused, only the first posts a notice.
    bool noticePosted = false;
};

NodeSelection::NodeSelection(LumoStore& store, MenuBarCore& core, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_core(core)
{}

NodeSelection::~NodeSelection() = default;

void NodeSelection::select(const QString& name, const std::function<void()>& closeMenu)
{
    // The previous server must be read before send() overwrites it. The second send reuses this
    // value, as by then the store may already hold the clicked node.
    auto attempt = std::make_shared<Attempt>(Attempt{name, m_store.currentServerTag()});
    send(attempt);
    if (closeMenu)
        closeMenu();
    MainQueue::async([self = QPointer<NodeSelection>(this), attempt] {
        if (self)
            self->send(attempt);
    });
}

void NodeSelection::send(const std::shared_ptr<Attempt>& attempt)
{
    m_store.setCurrentServerTag(attempt->name);
    // Read on each send and captured below, so a refusal is looked up in the group that was
    // actually asked, even if the current one has changed.
    const QString group = m_store.currentGroupTag();
    m_core.selectProxy(group, attempt->name,
                       [self = QPointer<NodeSelection>(this), attempt, group](const CoreReply& reply) {
                           // Logged before the QPointer is checked, so the result is recorded even
                           // when this object no longer exists.
                           ClashCommand::logSelectProxyGroupResult(reply.isNoContent(), group, attempt->name);
                           if (self && self->m_core.isSelectionRefused(reply))
                               self->handleRefusal(attempt, group);
                       });
}

void NodeSelection::showNodeInUse()
{
    if (m_core.coreState() != MenuBarCore::State::running || m_store.servers().isEmpty())
        return;
    // Remembered to notice a change while the core answers: the reply is used only if the store
    // still holds this tag.
    const QString asked = m_store.currentServerTag();
    m_core.requestSelectedProxy(
        m_store.currentGroupTag(), [self = QPointer<NodeSelection>(this), asked](const QStringList& path) {
            if (!self)
                return;
            LumoStore& store = self->m_store;
            const std::optional<QString> node = listedNode(path, store.servers().keys());
            // A click since owns the selection.
            if (node && store.currentServerTag() == asked && *node != asked)
                store.setCurrentServerTag(*node);
        });
}

std::optional<QString> NodeSelection::listedNode(const QStringList& selectionPath,
                                                 const QList<QString>& listed)
{
    // The path's order decides, not the list's: for the path Auto, B with A and B listed the
    // result is B. If neither were listed it would be Auto.
    for (const QString& name : selectionPath) {
        if (listed.contains(name))
            return name;
    }
    if (selectionPath.isEmpty())
        return std::nullopt;
    return selectionPath.first();
}

void NodeSelection::handleRefusal(const std::shared_ptr<Attempt>& attempt, const QString& group)
{
    m_core.requestSelectedProxy(
        group, [self = QPointer<NodeSelection>(this), attempt](const QStringList& path) {
            if (!self)
                return;
            LumoStore& store = self->m_store;
            // Say the store held A and B was clicked and refused: a path of just A gives A, and an
            // empty path falls back to `previous`, also A.
            const QString shown = listedNode(path, store.servers().keys()).value_or(attempt->previous);
            // A later click owns the selection by now.
            if (store.currentServerTag() == attempt->name && shown != attempt->name)
                store.setCurrentServerTag(shown);
            // Checked only after the store is corrected, since the second send put the refused
            // node back into the store and its refusal has to undo that too.
            if (attempt->noticePosted)
                return;
            attempt->noticePosted = true;
            // Falls back to the tag itself when the node has no display name.
            const QString display = store.nodeNameDict().value(attempt->name, attempt->name);
            UserNotificationCenter::shared().post(fw::tr("Node Selection Failed"),
                                                  fw::fill(fw::tr("%@ could not be selected."), display),
                                                  std::nullopt, false);
        });
}

} // namespace fw
