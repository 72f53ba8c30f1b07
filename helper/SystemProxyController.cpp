/*
 * Switches the desktop's proxy settings through the tools of the installed desktops and can give
 * back what was set before. enable() saves the earlier values once, applies its own and then
 * records what the stores hold; by that record a later enable() or restore() notices changes made
 * by others and takes them over as the values to give back. disable() and restore() end by
 * dropping both the saved and the applied file. The methods share these files and suspend while
 * tools run, so calls must not overlap.
 */
#include "helper/SystemProxyController.h"

#include "helper/GnomeProxyBackend.h"
#include "helper/HelperLog.h"
#include "helper/JsonStateFile.h"
#include "helper/KdeProxyBackend.h"
#include "system/helper/HelperProtocol.h"

#include <QFile>
#include <QFileInfo>

namespace fw {

namespace {

constexpr qint64 kMaxPort = 65535;

// Uses the same key under which restore() looks for an entry in `info`.
QJsonObject asState(const ProxyDictionary& settings)
{
    return QJsonObject{{QLatin1String(HelperProtocol::kProxyServiceId), settings.toJson()}};
}

} // namespace

// The saved and the applied file lie beside the state file. Their paths are built from the member,
// as the parameter has been moved from by then, so m_stateFilePath must stay declared before them.
SystemProxyController::SystemProxyController(QString stateFilePath, ToolRunner tools)
    : m_stateFilePath(std::move(stateFilePath))
    , m_savedFilePath(QFileInfo(m_stateFilePath).absolutePath() + QLatin1Char('/') +
                      QLatin1String(kSavedFileName))
    , m_appliedFilePath(QFileInfo(m_stateFilePath).absolutePath() + QLatin1Char('/') +
                        QLatin1String(kAppliedFileName))
    , m_tools(std::move(tools))
{}

SystemProxyController::~SystemProxyController() = default;

QCoro::Task<std::optional<QString>> SystemProxyController::enable(qint64 port, qint64 socksPort,
                                                                  std::optional<QString> pac,
                                                                  QStringList ignoreList)
{
    // This check and the next come before any file or store is touched, so a refused call leaves
    // everything as it was.
    if (port <= 0 || port > kMaxPort || socksPort <= 0 || socksPort > kMaxPort)
        co_return QStringLiteral("invalid port: ") + QString::number(port) + QLatin1Char(' ') +
            QString::number(socksPort);
    const ProxyDictionary settings = ProxyDictionary::enabled(port, socksPort, pac, ignoreList);
    if (!settings.isWellFormed())
        co_return QStringLiteral("invalid proxy settings: control characters in the bypass list or PAC URL");
    // The order matters. With A on the desktop, the first call saves A, applies B and records B.
    // If someone then sets C, the next call finds C instead of B and saves C before apply()
    // overwrites it. Saving after apply() would keep the application's own settings as the ones to
    // restore.
    co_await adoptChangesOfOthers();
    co_await saveDesktopOnce();
    const std::optional<QString> error = co_await apply(settings);
    // Recorded even after an error, because some stores may have changed all the same.
    co_await recordApplied();
    co_return error;
}

QCoro::Task<std::optional<QString>> SystemProxyController::disable()
{
    const ProxyDictionary settings = ProxyDictionary::disabled();
    const std::optional<QString> error = co_await apply(settings);
    // Dropped also when apply() failed. A later restore() without an entry then finds nothing
    // saved and turns the proxy off, and the next enable() saves the desktop afresh.
    dropSaved();
    co_return error;
}

QCoro::Task<std::optional<QString>> SystemProxyController::restore(qint64 currentPort, qint64 socksPort,
                                                                   QJsonObject info)
{
    // An entry handed in by the caller wins over the saved file and goes to every installed store
    // alike; without one, each store gets its own saved values back.
    const QJsonValue entry = info.value(QLatin1String(HelperProtocol::kProxyServiceId));
    if (entry.isObject()) {
        const ProxyDictionary settings = restoredSettings(entry, currentPort, socksPort);
        const std::optional<QString> error = co_await apply(settings);
        dropSaved();
        co_return error;
    }

    // Must come before the saved file is read, so that changes made by others since enable() are
    // among the values put back.
    co_await adoptChangesOfOthers();
    const QJsonObject saved = JsonStateFile::read(m_savedFilePath);
    // All or nothing: a missing or empty file, or one bad store, turns the proxy off in every
    // store. A store that is merely absent from the file does not count against the rest.
    bool usable = !saved.isEmpty();
    for (const auto& backend : installedBackends()) {
        const QJsonValue values = saved.value(backend->storeName());
        if (!values.isObject())
            continue;
        const ProxyDictionary settings = backend->values(values.toObject()).toDictionary();
        // Settings that lead into the application's own (soon gone) ports are never worth restoring.
        if (!settings.isWellFormed() || settings.pointsAtApplication(currentPort, socksPort))
            usable = false;
    }
    std::optional<QString> error;
    if (usable) {
        error = co_await putBack(saved);
    } else {
        const ProxyDictionary settings = ProxyDictionary::disabled();
        error = co_await apply(settings);
    }
    dropSaved();
    co_return error;
}

ProxyDictionary SystemProxyController::restoredSettings(const QJsonValue& saved, qint64 currentPort,
                                                        qint64 socksPort)
{
    if (!saved.isObject())
        return ProxyDictionary::disabled();
    const ProxyDictionary entry(saved.toObject());
    // Entries of other programs come back as they were, also without a SOCKS proxy; only settings that
    // lead into the application's own (soon gone) ports are turned off instead.
    if (!entry.isWellFormed() || entry.pointsAtApplication(currentPort, socksPort))
        return ProxyDictionary::disabled();
    return entry;
}

QCoro::Task<std::optional<QString>> SystemProxyController::apply(ProxyDictionary settings)
{
    QStringList errors;
    // A failed write is noted but does not keep the desktop's stores from being set; the caller
    // gets all errors in one text, joined by "; ".
    if (!writeState(settings))
        errors << QStringLiteral("cannot write the proxy state file");
    std::vector<std::pair<std::unique_ptr<DesktopProxyBackend>, QList<QStringList>>> work;
    for (auto& backend : installedBackends()) {
        QList<QStringList> commands = backend->commands(settings);
        work.emplace_back(std::move(backend), std::move(commands));
    }
    errors += co_await run(std::move(work));
    if (errors.isEmpty())
        co_return std::nullopt;
    co_return errors.join(QStringLiteral("; "));
}

QCoro::Task<std::optional<QString>> SystemProxyController::putBack(QJsonObject saved)
{
    std::optional<ProxyDictionary> recorded;
    std::vector<std::pair<std::unique_ptr<DesktopProxyBackend>, QList<QStringList>>> work;
    for (auto& backend : installedBackends()) {
        const QJsonValue values = saved.value(backend->storeName());
        QList<QStringList> commands;
        if (values.isObject()) {
            commands = backend->restoreCommands(values.toObject());
            // The state file holds only one set of settings, so the first store with saved values
            // supplies it; installedBackends() puts the session's own store first under KDE.
            if (!recorded)
                recorded = backend->values(values.toObject()).toDictionary();
        } else {
            // A store that could not be read before has nothing to give back: it is turned off.
            commands = backend->commands(ProxyDictionary::disabled());
        }
        work.emplace_back(std::move(backend), std::move(commands));
    }
    QStringList errors;
    if (!writeState(recorded.value_or(ProxyDictionary::disabled())))
        errors << QStringLiteral("cannot write the proxy state file");
    errors += co_await run(std::move(work));
    if (errors.isEmpty())
        co_return std::nullopt;
    co_return errors.join(QStringLiteral("; "));
}

// `work` is taken by value so that it lives in the coroutine's frame while the tools run. Each
// command is a program name followed by its arguments and must not be empty.
QCoro::Task<QStringList> SystemProxyController::run(
    std::vector<std::pair<std::unique_ptr<DesktopProxyBackend>, QList<QStringList>>> work)
{
    QStringList errors;
    for (const auto& store : work) {
        for (const QStringList& command : store.second) {
            const auto program = m_tools.find(command.first());
            // A program that is not found is passed over without an error, and the store's next
            // command still gets its turn.
            if (!program)
                continue;
            const QStringList arguments = command.mid(1);
            const ToolRunner::Result result = co_await m_tools.run(*program, arguments);
            if (!result.succeeded()) {
                errors << ToolRunner::describeFailure(*program, result);
                qCWarning(lcHelper) << "proxy setting:" << errors.last();
                // Leaves only this store's commands: the rest of them are skipped after a failure,
                // while the next store is still set.
                break;
            }
        }
    }
    co_return errors;
}

QCoro::Task<> SystemProxyController::saveDesktopOnce()
{
    // The file's existence marks the desktop as saved. On a second enable() the stores already
    // hold the application's settings, which must not replace the user's.
    if (QFile::exists(m_savedFilePath))
        co_return;
    const QJsonObject saved = co_await readStores();
    if (!JsonStateFile::write(m_savedFilePath, saved))
        qCWarning(lcHelper) << "cannot save the desktop's proxy settings in" << m_savedFilePath;
}

void SystemProxyController::dropSaved() const
{
    QFile::remove(m_savedFilePath);
    QFile::remove(m_appliedFilePath);
}

// A store that cannot be read is left out instead of being entered as empty. putBack() later turns
// such a store off, and adoptChangesOfOthers() skips it.
QCoro::Task<QJsonObject> SystemProxyController::readStores() const
{
    QJsonObject stores;
    for (const auto& backend : installedBackends()) {
        const std::optional<QJsonObject> values = co_await backend->read(m_tools);
        if (values)
            stores.insert(backend->storeName(), *values);
    }
    co_return stores;
}

QCoro::Task<> SystemProxyController::recordApplied()
{
    // The stores are read back instead of noting what was sent, so a later comparison sets one
    // reading against another, and a command that failed does not pass for someone else's change.
    const QJsonObject applied = co_await readStores();
    if (!JsonStateFile::write(m_appliedFilePath, applied))
        qCWarning(lcHelper) << "cannot keep the applied proxy settings in" << m_appliedFilePath;
}

QCoro::Task<> SystemProxyController::adoptChangesOfOthers()
{
    QJsonObject saved = JsonStateFile::read(m_savedFilePath);
    const QJsonObject applied = JsonStateFile::read(m_appliedFilePath);
    // Without a saved file there is nothing to bring up to date, as the first save is the task of
    // saveDesktopOnce(); without a record there is nothing to compare with.
    if (!QFile::exists(m_savedFilePath) || applied.isEmpty())
        co_return;
    bool changed = false;
    for (const auto& backend : installedBackends()) {
        const QJsonValue ours = applied.value(backend->storeName());
        if (!ours.isObject())
            continue;
        const std::optional<QJsonObject> now = co_await backend->read(m_tools);
        // Both sides are compared as the backend's values() reads them, not as raw JSON. A store
        // that cannot be read now keeps its earlier saved values.
        if (!now || backend->values(*now) == backend->values(ours.toObject()))
            continue;
        qCInfo(lcHelper) << "the" << backend->storeName()
                         << "proxy settings were changed by someone else since; they are the ones to restore";
        saved.insert(backend->storeName(), *now);
        changed = true;
    }
    if (changed && !JsonStateFile::write(m_savedFilePath, saved))
        qCWarning(lcHelper) << "cannot save the desktop's proxy settings in" << m_savedFilePath;
}

// The order of the list counts: current() answers from the first store that can be read, and
// putBack() takes the state file's content from the first with saved values. With both desktops'
// tools present, a KDE session gets KDE before GNOME, any other session GNOME before KDE.
std::vector<std::unique_ptr<DesktopProxyBackend>> SystemProxyController::installedBackends() const
{
    std::vector<std::unique_ptr<DesktopProxyBackend>> backends;
    if (m_tools.find(QStringLiteral("gsettings")))
        backends.push_back(std::make_unique<GnomeProxyBackend>());
    const QProcessEnvironment& environment = m_tools.environment();
    const QString kdeTool =
        KdeProxyBackend::chooseTool(environment.value(QStringLiteral("KDE_SESSION_VERSION")),
                                    m_tools.find(QStringLiteral("kwriteconfig5")).has_value(),
                                    m_tools.find(QStringLiteral("kwriteconfig6")).has_value());
    // An empty name means that there is no KDE tool to use, so the KDE store is left out.
    if (!kdeTool.isEmpty()) {
        auto kde = std::make_unique<KdeProxyBackend>(kdeTool);
        // In a KDE session its own store is the one that answers what the desktop holds.
        if (environment.value(QStringLiteral("XDG_CURRENT_DESKTOP")).contains(QLatin1String("KDE")))
            backends.insert(backends.begin(), std::move(kde));
        else
            backends.push_back(std::move(kde));
    }
    return backends;
}

QCoro::Task<QJsonObject> SystemProxyController::current() const
{
    for (const auto& backend : installedBackends()) {
        const std::optional<QJsonObject> values = co_await backend->read(m_tools);
        if (values)
            co_return asState(backend->values(*values).toDictionary());
    }
    // Reached when no store could be read or none is installed; the answer is then what
    // writeState() last put in the state file.
    co_return JsonStateFile::read(m_stateFilePath);
}

bool SystemProxyController::writeState(const ProxyDictionary& settings) const
{
    // Host, ports and bypass list are no secret, and the served user's application watches this file
    // to learn of a change without asking every so often.
    return JsonStateFile::write(m_stateFilePath, asState(settings), JsonStateFile::kReadable);
}

} // namespace fw
