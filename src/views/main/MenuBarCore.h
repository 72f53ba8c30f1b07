#pragma once

#include "core/ClashProcess.h"
#include "models/ClashProxyMode.h"

#include <functional>
#include <optional>
#include <QObject>
#include <QString>
#include <QStringList>

namespace fw {

struct CoreReply;

// What the menu-bar window asks of the core control and the updater: the core's state and its start and
// stop, the account's configuration file, the proxy mode, node selections and the update installation.
// The application's implementation (SharedMenuBarCore) hands each call to the shared instances; tests
// give the window a double. Main thread only; completions run there.
class MenuBarCore : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuBarCore)

public:
    using State = ClashProcess::CoreState;
    using ReplyHandler = std::function<void(const CoreReply&)>;
    // What a group really uses: the member it has selected first, then, while that member is a group
    // itself, the member that one has selected, and so on. Empty when the core could not tell.
    using SelectionHandler = std::function<void(const QStringList& selectionPath)>;

    ~MenuBarCore() override;

    virtual State coreState() const = 0;
    // Both return at once; the state changes follow through coreStateChanged.
    virtual void startCore() = 0;
    virtual void stopCore() = 0;

    // Deletes the account's configuration file and falls back to the default configuration.
    virtual void removeUserConfig() = 0;
    virtual void setProxyMode(ClashProxyMode mode) = 0;
    // Selects `proxy` in `group` (in "GLOBAL" while the store's mode is "Global").
    virtual void selectProxy(const QString& group, const QString& proxy, ReplyHandler done) = 0;
    // Whether the core refused a selection it answered (as opposed to not answering at all).
    virtual bool isSelectionRefused(const CoreReply& reply) const = 0;
    // Asks the core what the group that a selection in `group` goes to uses ("GLOBAL" while the store's
    // mode is "Global").
    virtual void requestSelectedProxy(const QString& group, SelectionHandler done) = 0;

    virtual void installUpdate() = 0;

Q_SIGNALS:
    // At every assignment of the state, also one that keeps the value.
    void coreStateChanged(fw::ClashProcess::CoreState state);

protected:
    explicit MenuBarCore(QObject* parent = nullptr);
};

} // namespace fw
