/*
 * Decides what the General page's update row and region menu do, working on the store and the
 * updater. The row's texts are computed afresh on each call; the one thing kept for it is a busy
 * flag, raised by a manual check and lowered by a timer. A region change takes two steps:
 * pickRegion() parks the choice, regionChangeAlert() names it, and confirmRegionChange() writes it
 * to the store, so a pick has to come first.
 */
#include "views/settings/GeneralConfigModel.h"

#include "backend/LumoStore.h"
#include "backend/PreferredLanguage.h"
#include "backend/SessionRefresh.h"
#include "base/Clock.h"
#include "base/Localization.h"
#include "system/update/UpdaterManager.h"
#include "views/style/Tr.h"

#include <algorithm>
#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QTimer>
#include <string_view>

namespace fw {

namespace {

constexpr auto kAuto = trNoop("Auto");
constexpr const char* kColors[] = {trNoop("System"), trNoop("Light"), trNoop("Dark")};
// The names double as the values written to the store, so a spelling changed on one side alone
// stops the build.
static_assert(std::string_view(kColors[0]) == LumoStore::kSystemColor &&
              std::string_view(kColors[1]) == LumoStore::kLightColor &&
              std::string_view(kColors[2]) == LumoStore::kDarkColor);

// The page does not wait for the refresh, nor look at how it went: the store reports its own failures.
QCoro::Task<> refreshSession(QPointer<LumoStore> store)
{
    if (store)
        co_await store->sessionRefresh().fetch();
}

} // namespace

GeneralConfigModel::GeneralConfigModel(LumoStore& store, UpdaterManager& updater, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_updater(updater)
{}

GeneralConfigModel::~GeneralConfigModel() = default;

QStringList GeneralConfigModel::languageCodes()
{
    QStringList codes;
    for (const auto& language : PreferredLanguage::supportedLanguages())
        codes.append(language.first);
    // Sorted by code, not by the display name the menu shows.
    std::sort(codes.begin(), codes.end());
    return codes;
}

QStringList GeneralConfigModel::colorNames()
{
    QStringList names;
    for (const char* name : kColors)
        names.append(QLatin1String(name));
    return names;
}

QString GeneralConfigModel::updateTitle() const
{
    return m_store.isUpdateAvailable() ? fw::tr("Update") : fw::tr("Check for Updates");
}

QString GeneralConfigModel::updateDetail() const
{
    if (m_store.isUpdateAvailable())
        return fw::fill(fw::tr("New version available: %@"), m_store.latestVersion());
    // The version running, not the newest the feed named: that may be older than this build, or not known
    // before the first check.
    return fw::fill(fw::tr("Cureent Version: %@"), m_updater.currentVersion());
}

void GeneralConfigModel::checkForUpdates()
{
    if (m_store.isUpdateAvailable()) {
        m_updater.installUpdate();
        return;
    }
    setCheckingUpdate(true);
    m_updater.checkVersionOnly();
    // With `this` as context the timer's call is dropped if the model is destroyed during the
    // pause.
    QTimer::singleShot(Clock::scaledMs(kUpdateCheckPause), this, [this] { setCheckingUpdate(false); });
}

void GeneralConfigModel::setCheckingUpdate(bool isChecking)
{
    if (m_isCheckingUpdate == isChecking)
        return;
    m_isCheckingUpdate = isChecking;
    Q_EMIT isCheckingUpdateChanged(isChecking);
}

bool GeneralConfigModel::pickRegion(const std::optional<QString>& region)
{
    // Two empty optionals compare equal, so picking "Auto" while no region is set returns false. A
    // false return leaves an earlier waiting region as it was.
    if (region == m_store.currentRegion())
        return false;
    m_tempSelectedRegion = region;
    return true;
}

QString GeneralConfigModel::regionName(const std::optional<QString>& region) const
{
    return Localization::localized(region.value_or(QLatin1String(kAuto)), m_store.localeIdentifier());
}

AlertRequest GeneralConfigModel::regionChangeAlert() const
{
    return AlertRequest{fw::tr("Confirm Region Change"),
                        fw::fill(fw::tr("Are you sure you want to change the region from %@ to %@?"),
                                 regionName(m_store.currentRegion()), regionName(m_tempSelectedRegion)),
                        {fw::tr("Confirm"), fw::tr("Cancel")},
                        AlertStyle::informational};
}

void GeneralConfigModel::confirmRegionChange()
{
    m_store.setCurrentRegion(m_tempSelectedRegion);
    // No region and the literal text "Auto" both count as automatic, and either clears the
    // selected region.
    const bool automatic = !m_tempSelectedRegion || *m_tempSelectedRegion == QLatin1String(kAuto);
    m_store.setSelectedRegion(automatic ? std::nullopt : m_tempSelectedRegion);
    // Started last, so that the refresh begins with both regions already written.
    refreshSession(QPointer<LumoStore>(&m_store));
}

} // namespace fw
