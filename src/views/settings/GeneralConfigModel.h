#pragma once

#include "base/AlertPresenter.h"

#include <chrono>
#include <optional>
#include <QObject>
#include <QString>
#include <QStringList>

namespace fw {

class LumoStore;
class UpdaterManager;

// What the General page decides apart from its widgets: the entries of its menus, the update row (its
// texts, and the pause after a manual check), and the change of the service region, which waits for the
// user's confirmation before anything in the store changes.
class GeneralConfigModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GeneralConfigModel)

public:
    // How long the update row stays disabled after a manual check, whether or not the check finished.
    static constexpr std::chrono::milliseconds kUpdateCheckPause{2000};

    GeneralConfigModel(LumoStore& store, UpdaterManager& updater, QObject* parent = nullptr);
    ~GeneralConfigModel() override;

    // The language codes of the language table, in ascending text order.
    static QStringList languageCodes();
    // The colour schemes the store's `currentColor` takes, in menu order; keys of the translation tables.
    static QStringList colorNames();

    // The update row: "Update" while an update is known, else "Check for Updates", with the version
    // beside it, both in the interface language.
    QString updateTitle() const;
    QString updateDetail() const;
    bool isCheckingUpdate() const { return m_isCheckingUpdate; }
    // With an update known, installs it; otherwise checks the feed and pauses the row for
    // kUpdateCheckPause.
    void checkForUpdates();

    // A pick in the region menu (none: "Auto"). True when it differs from the region in use: it then
    // waits for confirmation and nothing else changes.
    bool pickRegion(const std::optional<QString>& region);
    const std::optional<QString>& tempSelectedRegion() const { return m_tempSelectedRegion; }
    // The confirmation alert of the region waiting: "Confirm" first, "Cancel" second.
    AlertRequest regionChangeAlert() const;
    // Makes the waiting region the one in use and the one asked for, then refreshes the session for it
    // in the background.
    void confirmRegionChange();

Q_SIGNALS:
    void isCheckingUpdateChanged(bool isChecking);

private:
    void setCheckingUpdate(bool isChecking);
    // A region's name for the alert: "Auto" for none, in the store's language.
    QString regionName(const std::optional<QString>& region) const;

    LumoStore& m_store;
    UpdaterManager& m_updater;
    bool m_isCheckingUpdate = false;
    std::optional<QString> m_tempSelectedRegion;
};

} // namespace fw
