#pragma once

#include "views/main/MenuBarCore.h"

namespace fw {

// A core control that stays in the state it is given and sends nothing anywhere: the menu-bar window
// without a core behind it, for its pictures and its benchmarks.
class IdleMenuBarCore final : public MenuBarCore
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IdleMenuBarCore)

public:
    explicit IdleMenuBarCore(State state, QObject* parent = nullptr);
    ~IdleMenuBarCore() override;

    State coreState() const override { return m_state; }
    void startCore() override {}
    void stopCore() override {}
    void removeUserConfig() override {}
    void setProxyMode(ClashProxyMode) override {}
    void selectProxy(const QString&, const QString&, ReplyHandler) override {}
    bool isSelectionRefused(const CoreReply&) const override { return false; }
    void requestSelectedProxy(const QString&, SelectionHandler) override {}
    void installUpdate() override {}

private:
    State m_state;
};

} // namespace fw
