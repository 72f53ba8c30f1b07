/*
 * Decides whether configuration files live in the cloud folder, and looks that folder up. setup()
 * subscribes to useiCloud and then evaluates it; a turn to true runs getUrl(), which works on the
 * serial queue and answers through the main queue, and checkFolder() then seeds an empty folder or
 * switches the feature off. Account changes come back in through refreshAvailability().
 */
#include "config/ICloudManager.h"

#include "base/Logger.h"
#include "base/MainQueue.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "base/SharedInstance.h"
#include "config/ConfigFileManager.h"
#include "config/ConfigFolderListing.h"
#include "config/ConfigManager.h"
#include "platform/CloudFolderProvider.h"

#include <filesystem>
#include <QFile>
#include <QFileInfo>
#include <QMetaType>
#include <QPointer>
#include <system_error>

namespace fw {

namespace {

bool userSwitch()
{
    // The type is tested as well because toBool() would also convert numbers and text.
    const QVariant value =
        SettingsStore::standard().object(QLatin1String(ICloudManager::kUserEnableiCloudKey));
    return value.metaType().id() == QMetaType::Bool && value.toBool();
}

} // namespace

namespace {
constinit SharedInstance<ICloudManager> g_shared;
}

ICloudManager& ICloudManager::shared()
{
    return g_shared.get([] { return new ICloudManager; });
}

void ICloudManager::resetForTesting()
{
    // Account changes reach the new instance only.
    g_shared.resetForTesting([](ICloudManager& replaced) {
        QObject::disconnect(&CloudFolderProvider::shared(), nullptr, &replaced, nullptr);
    });
}

ICloudManager::ICloudManager()
    : m_userEnableiCloud(userSwitch())
{
    // One look-up at a time, in order, like a serial queue.
    m_queue.setMaxThreadCount(1);
    m_queue.setObjectName(QLatin1String(kQueueLabel));
}

ICloudManager::~ICloudManager()
{
    // The completions of these look-ups are posted to the main queue and can still run after this
    // wait, which is why setup() guards them with a QPointer.
    m_queue.waitForDone();
}

void ICloudManager::setup()
{
    if (!m_setUp) {
        m_setUp = true;
        connect(&CloudFolderProvider::shared(), &CloudFolderProvider::identityChanged, this,
                &ICloudManager::iCloudAccountAvailabilityChanged);
        // distinctUntilChanged keeps a re-evaluation that leaves the value true from looking the
        // folder up again.
        m_useiCloud.asObservable()
            .distinctUntilChanged()
            .filter([](bool use) { return use; })
            .subscribe([self = QPointer(this)](bool) {
                if (!self)
                    return;
                self->getUrl([self](const std::optional<QString>& folder) {
                    if (self)
                        self->checkFolder(folder);
                });
            })
            .disposed(m_disposeBag);
    }
    // Comes after the subscription, so that a first turn to true is already followed by the check
    // of the folder.
    refreshAvailability();
}

void ICloudManager::iCloudAccountAvailabilityChanged()
{
    refreshAvailability();
}

void ICloudManager::refreshAvailability()
{
    m_icloudAvailable = CloudFolderProvider::shared().hasIdentity();
    m_useiCloud.accept(m_icloudAvailable && m_userEnableiCloud);
}

void ICloudManager::getUrl(UrlCompletion complete)
{
    CloudFolderProvider* provider = &CloudFolderProvider::shared();
    m_queue.start([provider, complete = std::move(complete)] {
        std::optional<QString> result;
        if (const auto container = provider->containerFolder()) {
            const QString documents = *container + QLatin1Char('/') + QLatin1String(kDocumentsFolder);
            // Stays clear when the folder exists already, so that case goes straight to the
            // result. A missing parent makes create_directory fail, and the caller gets none.
            std::error_code error;
            if (!QFileInfo::exists(documents))
                std::filesystem::create_directory(QFile::encodeName(documents).toStdString(), error);
            if (!error)
                result = documents;
            else
                FW_LOG_INFO(QString::fromStdString(error.message()));
        }
        MainQueue::async([complete, result] { complete(result); });
    });
}

void ICloudManager::checkFolder(const std::optional<QString>& folder)
{
    // An unreachable folder turns the feature off, so readers go back to the local configuration
    // folder.
    if (!folder) {
        m_icloudAvailable = false;
        m_useiCloud.accept(false);
        return;
    }
    // A folder that cannot be listed is treated like one with content: nothing is copied into it.
    const auto entries = ConfigFolderListing::entries(*folder);
    if (!entries || !entries->isEmpty())
        return;
    const auto sample = ConfigFileManager::sampleConfigResourcePath();
    if (!sample)
        return;
    // Copies never overwrite: an existing local default configuration stays as it is.
    QFile::copy(*sample, Paths::defaultConfigFilePath());
    QFile::copy(*sample, *folder + QStringLiteral("/config.yaml"));
}

void ICloudManager::pruneSavedProxySelections(std::function<void()> done)
{
    getUrl([done = std::move(done)](const std::optional<QString>& folder) {
        // A folder that was not found and a listing that failed both end up as an empty optional
        // here, apart from a listing without names. Each branch still reaches `done`.
        const auto names = folder ? ConfigFolderListing::configNamesIn(*folder) : std::nullopt;
        if (!names)
            FW_LOG_INFO(QStringLiteral("iCloud folder unavailable, remembered selections kept"));
        else if (names->isEmpty())
            FW_LOG_INFO(QStringLiteral("iCloud folder lists no config, remembered selections kept"));
        else
            ConfigManager::pruneSavedProxySelections(*names);
        if (done)
            done();
    });
}

} // namespace fw
