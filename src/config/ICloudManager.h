#pragma once

#include "base/BehaviorRelay.h"
#include "base/Disposable.h"

#include <atomic>
#include <functional>
#include <optional>
#include <QObject>
#include <QString>
#include <QThreadPool>

namespace fw {

// Lets the configuration files live in the cloud drive's "Documents" folder (CloudFolderProvider)
// instead of the local configuration folder. It decides whether the cloud folder is in use, hands the
// folder out on request, seeds an empty one with the sample configuration and turns itself off when the
// folder cannot be reached. It copies nothing between the two folders: while the cloud folder is in
// use, every reader and writer of configuration files takes it in place of the configuration folder.
//
// Used from the main thread; the folder look-up runs on the manager's own serial queue.
class ICloudManager final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ICloudManager)

public:
    static constexpr auto kUserEnableiCloudKey = "kUserEnableiCloud";
    static constexpr auto kQueueLabel = "com.vireon.icloud";
    static constexpr auto kDocumentsFolder = "Documents";

    using UrlCompletion = std::function<void(const std::optional<QString>& folder)>;

    // Created on first use: the queue, an empty bag, useiCloud false and the user's switch read once.
    static ICloudManager& shared();
    // Has the next use make a new instance (see SharedInstance).
    static void resetForTesting();

    ~ICloudManager() override;

    // Whether the cloud folder is in use: only while the user's switch is on and an account is signed in,
    // and never after the folder turned out to be unreachable (until the next account change).
    BehaviorRelay<bool>& useiCloud() { return m_useiCloud; }
    bool icloudAvailable() const { return m_icloudAvailable.load(); }
    // "kUserEnableiCloud" as read at creation (false unless a stored Boolean true); nothing writes it.
    bool userEnableiCloud() const { return m_userEnableiCloud; }

    // Starts following account changes, then sets useiCloud from availability and the switch. Each
    // turn of useiCloud to true looks the folder up and checks it (seeding an empty one). Repeated calls
    // register the observer and the subscription once, and re-evaluate availability each time.
    void setup();
    // Looks the "Documents" folder of the container up on the manager's queue, creating it (not its
    // parents) when missing, and calls `complete` exactly once on the main thread with the folder or
    // none.
    void getUrl(UrlCompletion complete);
    // Recomputes availability and useiCloud.
    void refreshAvailability();

    // Drops the remembered selections whose configuration is not in the cloud folder and saves the list.
    // Skipped (the selections kept) when the folder cannot be reached or listed, or lists no
    // configuration at all: a folder that is still syncing must not wipe every selection. `done` runs
    // on the main thread afterwards.
    void pruneSavedProxySelections(std::function<void()> done = {});

private:
    ICloudManager();

    void iCloudAccountAvailabilityChanged();
    // The check of the folder looked up after useiCloud turned true.
    void checkFolder(const std::optional<QString>& folder);

    QThreadPool m_queue;
    std::atomic<bool> m_icloudAvailable{false};
    DisposeBag m_disposeBag;
    BehaviorRelay<bool> m_useiCloud{false};
    const bool m_userEnableiCloud;
    bool m_setUp = false;
};

} // namespace fw
