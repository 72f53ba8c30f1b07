/*
 * Reads the settings for injected failures from the environment and answers questions about them.
 * shared() does the reading at its first call and keeps the result, so later changes to the
 * environment have no effect. Values that cannot be used fall back to the default, with a warning
 * for the two JSON variables. delayFor() combines the settings for one node into a single
 * simulated test.
 */
#include "Knobs.h"

#include <cstdio>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace fw::standin {

namespace {

constexpr auto kDefaultVersion = "v1.19.31";
constexpr int kSpreadBaseMs = 40;
constexpr int kSpreadRangeMs = 260;

// Unset and empty look the same here; where the difference matters, the callers ask
// qEnvironmentVariableIsSet() as well.
QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

std::optional<int> envInt(const char* name)
{
    bool ok = false;
    const int value = QLocale::c().toInt(env(name), &ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Any text other than an empty one, "0" or "false" switches the flag on, and the comparison is
// exact: "no" and "FALSE" count as on.
bool envFlag(const char* name)
{
    const QString value = env(name);
    return !value.isEmpty() && value != QLatin1String("0") && value != QLatin1String("false");
}

void warn(const QString& text)
{
    std::fprintf(stderr, "fernwick-standin-core: %s\n", qPrintable(text));
}

} // namespace

const Knobs& Knobs::shared()
{
    static const Knobs knobs = fromEnvironment();
    return knobs;
}

Knobs Knobs::fromEnvironment()
{
    Knobs k;
    if (qEnvironmentVariableIsSet("FW_CORE_REFUSE_START"))
        k.refuseStart = env("FW_CORE_REFUSE_START").isEmpty() ? QStringLiteral("refused to start")
                                                              : env("FW_CORE_REFUSE_START");
    bool ok = false;
    const double crash = QLocale::c().toDouble(env("FW_CORE_CRASH_AFTER_S"), &ok);
    // 0 is a valid time and differs from no crash at all; a negative number is ignored.
    if (ok && crash >= 0)
        k.crashAfterSeconds = crash;
    k.slowMs = std::max(0, envInt("FW_CORE_SLOW_MS").value_or(0));
    k.neverReady = envFlag("FW_CORE_NEVER_READY");
    k.readyDelayMs = std::max(0, envInt("FW_CORE_READY_DELAY_MS").value_or(0));
    k.defaultDelayMs = envInt("FW_CORE_DEFAULT_DELAY_MS");
    k.failGeoUpdate = envFlag("FW_CORE_FAIL_GEO");
    k.failProviderUpdate = envFlag("FW_CORE_FAIL_PROVIDER_UPDATE");
    k.failTun = envFlag("FW_CORE_FAIL_TUN");
    if (!env("FW_CORE_VERSION").isEmpty())
        k.version = env("FW_CORE_VERSION");
    // An empty banner is kept as a choice of its own, whereas an empty version above counts as not
    // set.
    if (qEnvironmentVariableIsSet("FW_CORE_BANNER"))
        k.banner = env("FW_CORE_BANNER");

    const QString failNames = env("FW_CORE_FAIL_PROVIDER_UPDATE_NAMES");
    if (!failNames.isEmpty()) {
        // A JSON list, since a provider's name may hold any character a separator could be made of.
        const QJsonDocument doc = QJsonDocument::fromJson(failNames.toUtf8());
        if (!doc.isArray())
            warn(QStringLiteral("FW_CORE_FAIL_PROVIDER_UPDATE_NAMES is not a JSON array; ignored"));
        // For a text that is no array this list is empty, so nothing follows the warning.
        for (const QJsonValue& name : doc.array()) {
            if (name.isString())
                k.failProviderUpdateNames.insert(name.toString());
            else
                warn(QStringLiteral("FW_CORE_FAIL_PROVIDER_UPDATE_NAMES: a name that is no text; ignored"));
        }
    }

    const QString delays = env("FW_CORE_DELAYS");
    if (!delays.isEmpty()) {
        const QJsonDocument doc = QJsonDocument::fromJson(delays.toUtf8());
        if (!doc.isObject())
            warn(QStringLiteral("FW_CORE_DELAYS is not a JSON object; ignored"));
        const QJsonObject object = doc.object();
        // {"A": 120, "B": "fail", "C": true} gives A an answer after 120 ms, makes B fail and
        // skips C with a warning, so C is treated like a name not listed. A negative number
        // becomes 0.
        for (auto it = object.begin(); it != object.end(); ++it) {
            Delay d;
            if (it->isDouble()) {
                d.ms = std::max(0, it->toInt());
            } else if (it->toString() == QLatin1String("fail")) {
                d.kind = Delay::Kind::fail;
            } else if (it->toString() == QLatin1String("timeout")) {
                d.kind = Delay::Kind::timeout;
            } else {
                warn(QStringLiteral("FW_CORE_DELAYS: no meaning for the value of \"%1\"").arg(it.key()));
                continue;
            }
            k.delays.insert(it.key(), d);
        }
    }
    return k;
}

// An entry for the name comes first, whatever its kind, then the common default, then the spread.
Knobs::Delay Knobs::delayFor(const QString& name) const
{
    if (const auto it = delays.constFind(name); it != delays.cend())
        return *it;
    if (defaultDelayMs)
        return {Delay::Kind::answer, std::max(0, *defaultDelayMs)};
    // FNV-1a over the UTF-8 name: qHash is seeded per process.
    quint32 hash = 2166136261u;
    // The cast keeps bytes above 0x7F from being sign-extended, and the product wraps at 32 bits
    // as the hash requires.
    for (const char c : name.toUtf8())
        hash = (hash ^ quint8(c)) * 16777619u;
    // Between 40 and 299 ms. An empty name leaves the start value, 2166136261, whose remainder by
    // 260 is 81, which gives 121 ms.
    return {Delay::Kind::answer, kSpreadBaseMs + int(hash % kSpreadRangeMs)};
}

// The general flag fails every provider; the names matter only while it is off.
bool Knobs::failsProviderUpdate(const QString& name) const
{
    return failProviderUpdate || failProviderUpdateNames.contains(name);
}

QString Knobs::versionText() const
{
    return version.value_or(QLatin1String(kDefaultVersion));
}

} // namespace fw::standin
