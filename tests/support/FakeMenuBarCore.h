#pragma once

#include "core/CoreReply.h"
#include "views/main/MenuBarCore.h"

#include <functional>
#include <QList>
#include <QStringList>

namespace fw::test {

// The menu-bar window's core control as a test plays it: a state the test sets (announced like the core
// control does), and every call recorded in order ("start", "stop", "removeUserConfig",
// "setProxyMode:global", "select:Proxy/HK", "requestSelected:Proxy", "installUpdate"). Selections are
// answered in a later turn with `selectionReply` and `selectedPath` (what the group uses, see
// MenuBarCore::SelectionHandler), unless `holdSelections` keeps them in `pendingSelections`.
class FakeMenuBarCore final : public MenuBarCore
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeMenuBarCore)

public:
    FakeMenuBarCore();
    ~FakeMenuBarCore() override;

    QStringList calls;
    // How often the state was read: each read is one check of whether the core is coming up.
    mutable int stateReads = 0;
    // What start() and stop() do besides recording; nothing by default.
    std::function<void()> onStart;
    std::function<void()> onStop;
    CoreReply selectionReply{204, {}, {}};
    QStringList selectedPath;
    bool holdSelections = false;
    QList<std::function<void()>> pendingSelections;

    // Sets the state and announces it.
    void setState(State state);

    State coreState() const override
    {
        ++stateReads;
        return m_state;
    }
    void startCore() override;
    void stopCore() override;
    void removeUserConfig() override;
    void setProxyMode(ClashProxyMode mode) override;
    void selectProxy(const QString& group, const QString& proxy, ReplyHandler done) override;
    bool isSelectionRefused(const CoreReply& reply) const override;
    void requestSelectedProxy(const QString& group, SelectionHandler done) override;
    void installUpdate() override;

private:
    State m_state = State::stopped;
};

} // namespace fw::test
