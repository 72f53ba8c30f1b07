/*
 * Keeps the list of remote configurations, downloads them over HTTP and installs them as files.
 * updateCheck(), called by the timer or directly, picks the entries that are due and passes each
 * to refresh(), which chains getRemoteConfigData() and installDownload(): decode, test a temporary
 * copy with the core, choose folder and name, write. The outcome returns through one completion
 * that carries an error text or nothing. The `updating` mark on each entry keeps two checks from
 * refreshing it at once, and the list is saved when the last refresh of a check ends.
 */
#include "config/RemoteConfigManager.h"

#include "base/Clock.h"
#include "base/Localization.h"
#include "base/Logger.h"
#include "base/MainQueue.h"
#include "base/OneShot.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "base/SharedInstance.h"
#include "base/StrictUtf8.h"
#include "base/UserNotificationCenter.h"
#include "config/ConfigFileManager.h"
#include "config/ConfigManager.h"
#include "config/ICloudManager.h"

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>
#include <QTimer>
#include <QUuid>

namespace fw {

namespace {

constexpr auto kCacheConfigsFolder = "/cacheConfigs";
constexpr auto kConfigSuffix = ".yaml";

QString localized(const char* key)
{
    return Localization::localizedForSystem(QLatin1String(key));
}

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// "configAutoUpdateInterval" in seconds when it holds a number, else the default.
double autoUpdateIntervalSeconds()
{
    const QVariant stored =
        SettingsStore::standard().object(QLatin1String(RemoteConfigManager::kConfigAutoUpdateIntervalKey));
    return isNumber(stored) ? stored.toDouble()
                            : double(RemoteConfigManager::kDefaultAutoUpdateInterval.count());
}

// Keeps the fraction (1500 ms gives 1.5), in the same unit as Clock::nowSeconds(), from which it
// is subtracted.
double secondsSince1970(const QDateTime& date)
{
    return double(date.toMSecsSinceEpoch()) / 1000.0;
}

// A suggested file name without its folders and its last extension ("a.b.yaml" gives "a.b").
QString nameFromSuggestion(const QString& suggested)
{
    QString name = suggested.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place is not taken as the start of an extension, so ".yaml" stays whole
    // instead of becoming an empty name.
    if (dot > 0)
        name.truncate(dot);
    return name;
}

// The parameters of a Content-Disposition value, names in lower case; quoted values unescaped.
QList<std::pair<QByteArray, QByteArray>> dispositionParameters(const QByteArray& header)
{
    QList<std::pair<QByteArray, QByteArray>> parameters;
    // The text before the first semicolon is the disposition type and is skipped. From here `i`
    // stands on the semicolon before the next parameter, or is -1 at the end.
    qsizetype i = header.indexOf(';');
    while (i >= 0 && i < header.size()) {
        ++i;
        const qsizetype equals = header.indexOf('=', i);
        if (equals < 0)
            break;
        const QByteArray name = header.mid(i, equals - i).trimmed().toLower();
        qsizetype j = equals + 1;
        while (j < header.size() && (header.at(j) == ' ' || header.at(j) == '\t'))
            ++j;
        QByteArray value;
        // A quoted value is read character by character so that a semicolon inside it does not end
        // it: filename="a;b.yaml" gives a;b.yaml. A backslash makes the next character literal,
        // which lets a value contain a quote.
        if (j < header.size() && header.at(j) == '"') {
            for (++j; j < header.size() && header.at(j) != '"'; ++j) {
                if (header.at(j) == '\\' && j + 1 < header.size())
                    ++j;
                value += header.at(j);
            }
            // The search starts at the closing quote, so anything between it and the next
            // semicolon is dropped.
            i = header.indexOf(';', j);
        } else {
            const qsizetype end = header.indexOf(';', j);
            value = header.mid(j, end < 0 ? -1 : end - j).trimmed();
            i = end;
        }
        parameters.append({name, value});
    }
    return parameters;
}

// RFC 5987: charset'language'percent-encoded bytes.
std::optional<QString> extendedValue(const QByteArray& value)
{
    // For utf-8''a%20b.yaml the quotes are at 5 and 6, and the bytes after the second decode to "a
    // b.yaml". With fewer than two quotes, or another charset than the two below, there is no
    // value and the caller goes on to the plain name.
    const qsizetype first = value.indexOf('\'');
    const qsizetype second = first < 0 ? -1 : value.indexOf('\'', first + 1);
    if (second < 0)
        return std::nullopt;
    const QByteArray charset = value.left(first).toLower();
    const QByteArray bytes = QByteArray::fromPercentEncoding(value.mid(second + 1));
    if (charset == "utf-8")
        return StrictUtf8::decode(bytes);
    if (charset == "iso-8859-1")
        return QString::fromLatin1(bytes);
    return std::nullopt;
}

// Starts the request and leaves the reply to the caller, who has to delete it. AlwaysNetwork
// bypasses a cached answer, so a refresh sees what the server holds now.
QNetworkReply* startDownload(QNetworkAccessManager& network, const QUrl& url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(Clock::scaledMs(RemoteConfigManager::kDownloadTimeout));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    return network.get(request);
}

void postNotice(const QString& title, const QString& body)
{
    UserNotificationCenter::shared().post(title, body, std::nullopt, true);
}

// One check's count of refreshes under way; the list is saved once the loop has started them all and
// the last one has ended.
struct CheckGroup
{
    int pending = 0;
    bool allStarted = false;
    bool finished = false;
};

// Writes the configuration file in one step: a temporary file beside it, renamed over it. A failed
// write leaves the installed file as it was.
std::optional<QString> installFile(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The result needs no check here: QSaveFile remembers a failed write and commit() then returns
    // false.
    file.write(text.toUtf8());
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace

namespace {
// Never destroyed: refreshes in flight hold on to it until the process ends.
constinit SharedInstance<RemoteConfigManager> g_shared;
} // namespace

RemoteConfigManager& RemoteConfigManager::shared()
{
    return g_shared.get([] { return new RemoteConfigManager; });
}

void RemoteConfigManager::resetForTesting()
{
    // Without a stop the timer of the replaced instance would go on starting checks beside the new
    // one.
    g_shared.resetForTesting([](RemoteConfigManager& replaced) {
        if (replaced.m_refreshActivity)
            replaced.m_refreshActivity->stop();
    });
}

RemoteConfigManager::RemoteConfigManager()
{
    // The order matters: the migration appends to the list and saves it, so the stored list has to
    // be loaded first or the save would replace it with the one migrated entry.
    loadConfigs();
    migrateLegacyRemoteConfigUrl();
    setupAutoUpdateTimer();
}

RemoteConfigManager::~RemoteConfigManager() = default;

QNetworkAccessManager& RemoteConfigManager::network()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return *m_network;
}

void RemoteConfigManager::loadConfigs()
{
    SettingsStore& store = SettingsStore::standard();
    const QString key = QLatin1String(kRemoteConfigsKey);
    // Nothing stored is the normal first start: the list is empty and later saves are allowed,
    // unlike with a value that cannot be read.
    if (!store.hasStoredValue(key))
        return;
    const QVariant stored = store.object(key);
    QString reason = QStringLiteral("not data");
    if (stored.typeId() == QMetaType::QByteArray) {
        auto list = RemoteConfigModel::decodeList(stored.toByteArray());
        if (list.ok()) {
            m_configs = list.take();
            return;
        }
        reason = list.error().description();
    }
    // The user's subscriptions are in there even if this version cannot read them: keep them.
    m_keepStoredList = true;
    FW_LOG_INFO(QStringLiteral("kRemoteConfigs could not be read and is kept as it is: ") + reason);
}

// Changes the list in memory only; it is stored by the next saveConfigs().
void RemoteConfigManager::appendConfig(std::shared_ptr<RemoteConfigModel> config)
{
    m_configs.append(std::move(config));
}

// Returns false when the list was not stored. migrateLegacyRemoteConfigUrl() depends on that to
// keep the former key, so that the next start can try again.
bool RemoteConfigManager::saveConfigs()
{
    FW_LOG_INFO(QStringLiteral("Saving Remote Config Setting"));
    if (m_keepStoredList) {
        FW_LOG_INFO(QStringLiteral("kRemoteConfigs holds a list that could not be read: not overwritten"));
        return false;
    }
    SettingsStore::standard().set(QLatin1String(kRemoteConfigsKey), RemoteConfigModel::encodeList(m_configs));
    return true;
}

void RemoteConfigManager::migrateLegacyRemoteConfigUrl()
{
    SettingsStore& store = SettingsStore::standard();
    const auto legacy = store.stringValue(QLatin1String(kRemoteConfigUrlKey));
    if (!legacy)
        return;
    // The host is required because it becomes the name of the new entry. An address without one
    // leaves the former key in place.
    const QUrl url(*legacy);
    if (!url.isValid() || url.host().isEmpty())
        return;
    m_configs.append(std::make_shared<RemoteConfigModel>(*legacy, url.host()));
    // The former key goes only once the list that now holds its address is stored.
    if (saveConfigs())
        store.remove(QLatin1String(kRemoteConfigUrlKey));
}

void RemoteConfigManager::setupAutoUpdateTimer()
{
    // Drops the current timer first, so repeated calls leave at most one running. deleteLater()
    // keeps the object alive until control is back in the event loop, in case the call comes from
    // its own signal.
    if (m_refreshActivity) {
        m_refreshActivity->stop();
        m_refreshActivity->deleteLater();
        m_refreshActivity = nullptr;
    }
    if (!autoUpdateEnable()) {
        FW_LOG_INFO(QStringLiteral("autoUpdateEnable did not enable,autoUpateTimer invalidated."));
        return;
    }
    FW_LOG_INFO(QStringLiteral("set up autoUpateTimer"));
    m_refreshActivity = new QTimer(this);
    m_refreshActivity->setObjectName(QLatin1String(kRefreshActivityIdentifier));
    m_refreshActivity->setTimerType(Qt::CoarseTimer);
    m_refreshActivity->setInterval(Clock::scaledMs(kRefreshActivityInterval));
    connect(m_refreshActivity, &QTimer::timeout, this, &RemoteConfigManager::autoUpdateCheck);
    m_refreshActivity->start();
}

void RemoteConfigManager::autoUpdateCheck()
{
    // The setting is read again at each tick, so switching it off takes effect even while the
    // timer is still running.
    if (!autoUpdateEnable())
        return;
    FW_LOG_INFO(QStringLiteral("Tigger config auto update check"));
    updateCheck(false, false);
}

bool RemoteConfigManager::autoUpdateEnable()
{
    // Automatic updates are on unless a Boolean false is stored; a missing value or one of another
    // type counts as on.
    const QVariant stored = SettingsStore::standard().object(QLatin1String(kAutoUpdateEnableKey));
    return stored.typeId() == QMetaType::Bool ? stored.toBool() : true;
}

// Refreshes the entries that are due, or all that are not already under way when `ignoreTimeLimit`
// is set. Notices are posted only for the selected configuration. Even a check that starts nothing
// saves the list and emits updateCheckFinished().
void RemoteConfigManager::updateCheck(bool ignoreTimeLimit, bool showNotification)
{
    const QString selected = ConfigManager::selectConfigName();
    auto group = std::make_shared<CheckGroup>();
    const auto finishIfDone = [self = QPointer<RemoteConfigManager>(this), group]() {
        if (!group->allStarted || group->pending > 0 || group->finished)
            return;
        group->finished = true;
        // Queued rather than called directly, because the last completion can run while
        // updateCheck() is still on the stack.
        MainQueue::async([self]() {
            if (!self)
                return;
            self->saveConfigs();
            Q_EMIT self->updateCheckFinished();
        });
    };

    // A copy of the list, so that a change to m_configs during the loop cannot disturb it.
    const RemoteConfigModel::List snapshot = m_configs;
    for (const std::shared_ptr<RemoteConfigModel>& config : snapshot) {
        if (config->updating)
            continue;
        // An entry that was never updated counts from 1970, which makes it older than any ordinary
        // interval. With an interval of 3600, one updated 1800 seconds ago is skipped and one
        // updated 4000 seconds ago is refreshed.
        const double age =
            Clock::nowSeconds() - (config->updateTime ? secondsSince1970(*config->updateTime) : 0.0);
        if (autoUpdateIntervalSeconds() > age && !ignoreTimeLimit) {
            FW_LOG_INFO(QStringLiteral("[Auto Upgrade] Bypassing ") + config->name +
                        QStringLiteral(" due to time check"));
            continue;
        }
        FW_LOG_INFO(QStringLiteral("[Auto Upgrade] Requesting ") + config->name);
        // Settled before the download because installDownload() may rename the entry before the
        // completion runs.
        const bool isSelected = config->name == selected;
        // The mark and the count have to be set before refresh(): a bad address calls the
        // completion before refresh() returns, and setting them afterwards would leave the entry
        // marked for good.
        config->updating = true;
        ++group->pending;
        refresh(config, [config, group, finishIfDone, isSelected,
                         showNotification](const std::optional<QString>& error) {
            config->updating = false;
            if (!error) {
                // Moves forward on success only, so a failed entry is still due at the next check.
                config->updateTime = Clock::now();
                if (isSelected && showNotification)
                    postNotice(localized("Remote Config Update"),
                               config->name + QStringLiteral(": ") + localized("Succeed!"));
            } else if (isSelected && showNotification) {
                postNotice(localized("Remote Config Update Fail"),
                           config->name + QStringLiteral(": ") + *error);
            }
            Logger::log(QStringLiteral("[Auto Upgrade] Finish ") + config->name +
                            QStringLiteral(" result: ") + error.value_or(QStringLiteral("succeed")),
                        ClashLogLevel::info, __FILE__, "updateCheck");
            --group->pending;
            finishIfDone();
        });
    }
    // Until this is set, a count of zero does not mean the end. If the first of two entries fails
    // at once, the count goes 1, 0, 1, and only the second completion may finish the check. The
    // call below covers the case where nothing is pending by now.
    group->allStarted = true;
    finishIfDone();
}

void RemoteConfigManager::refresh(const std::shared_ptr<RemoteConfigModel>& config, Completion completion)
{
    // Joins the two halves: a failed download also goes through updateConfig(), which turns the
    // missing text into the error for the completion.
    getRemoteConfigData(config, [config, completion = std::move(completion)](
                                    const std::optional<QString>& text, const std::optional<QString>& name) {
        updateConfig(text, name, config, completion);
    });
}

void RemoteConfigManager::getRemoteConfigData(const std::shared_ptr<RemoteConfigModel>& config,
                                              DownloadCompletion complete)
{
    const QUrl url(config->url, QUrl::StrictMode);
    // The network layer also reads local files and resources: a subscription is only ever fetched over
    // HTTP, so an address cannot make the application install a file of this machine.
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!url.isValid() || !web || url.host().isEmpty()) {
        FW_LOG_INFO(QStringLiteral("[getRemoteConfigData] url incorrect,") + config->name + QLatin1Char(' ') +
                    config->url);
        complete(std::nullopt, std::nullopt);
        return;
    }
    // The shared manager is the context of the connection, so the handler is dropped if that
    // object is destroyed first. The reply is still read below, hence deleteLater() and not
    // delete.
    QNetworkReply* reply = startDownload(shared().network(), url);
    connect(reply, &QNetworkReply::finished, &shared(), [reply, complete = std::move(complete)]() {
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Without a status code no HTTP answer arrived at all, for example when the host was not
        // found.
        if (!status.isValid()) {
            complete(std::nullopt, std::nullopt);
            return;
        }
        // The address comes from the reply, not from the request, since a redirect may have
        // changed it.
        const auto name = suggestedFilename(reply->url(), reply->rawHeader("Content-Disposition"));
        const int code = status.toInt();
        const QByteArray body = reply->readAll();
        // These two codes are defined to have no body. For any other success code an empty body
        // counts as a failure, so a 200 without content never replaces an installed file.
        const bool emptyAllowed = code == 204 || code == 205;
        if (code < 200 || code > 299 || (body.isEmpty() && !emptyAllowed)) {
            complete(std::nullopt, name);
            return;
        }
        complete(StrictUtf8::decode(body), name);
    });
}

void RemoteConfigManager::setCoreCheck(CoreCheck check)
{
    coreCheck() = std::move(check);
}

// A local static, created on first use and shared by the setter and installDownload(). It stays
// empty until setCoreCheck() is called, and until then no configuration passes the test.
RemoteConfigManager::CoreCheck& RemoteConfigManager::coreCheck()
{
    static CoreCheck check;
    return check;
}

void RemoteConfigManager::updateConfig(const std::optional<QString>& text,
                                       const std::optional<QString>& suggestedName,
                                       const std::shared_ptr<RemoteConfigModel>& config,
                                       Completion completion)
{
    // Runs up to its first wait at once: a download that failed answers before this returns.
    installDownload(text, suggestedName, config, std::move(completion));
}

// The parameters are taken by value because they must live in the coroutine's own frame:
// references would dangle once updateConfig() has returned and the coroutine is still waiting.
QCoro::Task<> RemoteConfigManager::installDownload(std::optional<QString> text,
                                                   std::optional<QString> suggestedName,
                                                   std::shared_ptr<RemoteConfigModel> config,
                                                   Completion completion)
{
    if (!text) {
        completion(localized("Download fail"));
        co_return;
    }
    const auto formatError = [](const QString& failure) {
        return localized("Remote Config Format Error") + QStringLiteral(": ") + failure;
    };
    const auto testCopy = saveCacheConfig(*text);
    if (!testCopy) {
        completion(formatError(QStringLiteral("Create verify config file failed")));
        co_return;
    }

    // The core's test runs a process: off the main thread, which keeps answering meanwhile. The copy
    // is only needed for the test and goes right after it.
    const QPointer<RemoteConfigManager> manager = &shared();
    // The check and the folder are copied into the task on the calling thread, so the worker does
    // not touch the shared static while it runs.
    auto testing =
        QtConcurrent::run([check = coreCheck(), folder = Paths::configFolderPath(), path = *testCopy]() {
            std::optional<QString> failure =
                check ? check(folder, path)
                      : std::optional<QString>(QStringLiteral("No core to test the configuration."));
            QFile::remove(path);
            return failure;
        });
    const std::optional<QString> failure = co_await testing;
    // A manager that went away meanwhile (reset between tests) has nobody left to answer.
    if (!manager)
        co_return;
    if (failure) {
        completion(formatError(*failure));
        co_return;
    }

    // Read after the test, since the setting may change during that wait, and kept in one variable
    // so that the folder and the later steps follow the same answer.
    const bool cloud = ICloudManager::shared().useiCloud().value();
    std::optional<QString> folder = Paths::configFolderPath();
    if (cloud) {
        // Turns the callback of getUrl() into something the coroutine can wait for. The local
        // folder needs no such wait.
        OneShot<std::optional<QString>> lookUp;
        ICloudManager::shared().getUrl(lookUp.resolver());
        folder = co_await lookUp;
    }
    if (!folder) {
        completion(QStringLiteral("The cloud folder cannot be reached."));
        co_return;
    }
    const QString base = folder->endsWith(QLatin1Char('/')) ? *folder : *folder + QLatin1Char('/');
    // Only an entry that still has a placeholder name takes the server's suggestion. The list can
    // contain this entry too: a suggestion equal to its present name counts as taken, which leaves
    // the name as it is.
    if (suggestedName && config->isPlaceHolderName) {
        const QString candidate = nameFromSuggestion(*suggestedName);
        const auto& others = shared().configs();
        const bool taken = std::any_of(others.cbegin(), others.cend(),
                                       [&candidate](const auto& other) { return other->name == candidate; });
        // A suggested name never takes the place of a configuration that is not this one's.
        if (isPlainName(candidate) && !taken &&
            !QFileInfo::exists(base + candidate + QLatin1String(kConfigSuffix)))
            config->name = candidate;
    }
    // Cleared even when the suggestion was refused, so the name is settled from here on and later
    // downloads do not change it.
    config->isPlaceHolderName = false;
    // Checked again because the name may not come from the suggestion; it becomes part of the path
    // below, and one with a slash could point outside the folder.
    if (!isPlainName(config->name)) {
        completion(QStringLiteral("The name \"%1\" cannot name a configuration file.").arg(config->name));
        co_return;
    }
    if (cloud) {
        ConfigFileManager::shared().stopWatching();
        ConfigFileManager::shared().setPause(false);
    }
    const QString destination = base + config->name + QLatin1String(kConfigSuffix);
    std::optional<QString> error;
    // Captures `error`, `destination` and `text` by reference, so it has to run before this scope
    // ends; the completion reads `error` right after.
    const auto write = [&]() {
        error = installFile(destination, *text);
        return !error;
    };
    // Compared after the possible renaming, so it is the final name that decides.
    if (config->name == ConfigManager::selectConfigName())
        ConfigFileManager::shared().writePaused(write);
    else
        write();
    completion(error);
}

// Returns the path of the copy, or none when it could not be written in full. The caller owns the
// file and has to remove it.
std::optional<QString> RemoteConfigManager::saveCacheConfig(const QString& content)
{
    const QString folder = Paths::cachesFolderPath() + QLatin1String(kCacheConfigsFolder);
    QDir().mkpath(folder);
    // A fresh UUID for each copy keeps several tests running at the same time from sharing a file.
    const QString path = folder + QLatin1Char('/') +
                         QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() +
                         QLatin1String(kConfigSuffix);
    // NewOnly makes the open below fail on an existing file, so a leftover goes first.
    if (QFile::exists(path))
        QFile::remove(path);
    QFile file(path);
    // The copy holds the nodes' credentials: created readable by its owner alone.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return std::nullopt;
    const QByteArray bytes = content.toUtf8();
    // The flush hands the buffered bytes to the system now, so an error such as a full disk shows
    // here and not when the core reads half a file. The size compared is that of the UTF-8 bytes,
    // not of the text.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.remove();
        return std::nullopt;
    }
    return path;
}

// Accepts a name only if it stays one entry of its folder: "a.b" passes, while "..", "a/b" and the
// empty name do not. A null character is refused because system calls would end the path there.
bool RemoteConfigManager::isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

// Prefers filename*, then filename, then the last part of the address, and passes over empty
// values. With filename="a.yaml"; filename*=utf-8''b.yaml the result is b.yaml, whatever the order
// of the two.
std::optional<QString> RemoteConfigManager::suggestedFilename(const QUrl& url,
                                                              const QByteArray& contentDisposition)
{
    std::optional<QString> plain;
    std::optional<QString> extended;
    for (const auto& [name, value] : dispositionParameters(contentDisposition)) {
        // The first value that decodes is kept; one that does not leaves room for a later
        // parameter of the same name.
        if (name == "filename*" && !extended)
            extended = extendedValue(value);
        else if (name == "filename" && !plain)
            plain = StrictUtf8::decode(value);
    }
    if (extended && !extended->isEmpty())
        return extended;
    if (plain && !plain->isEmpty())
        return plain;
    // Empty for an address whose path ends in a slash; then there is no suggestion and the entry
    // keeps its name.
    const QString last = url.fileName();
    if (!last.isEmpty())
        return last;
    return std::nullopt;
}

} // namespace fw
