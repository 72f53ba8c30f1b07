/*
 * Keeps settings in memory and mirrors them to one JSON file, which is decoded on loading and
 * rewritten whole when stored values change. Stored values and registered defaults are separate
 * maps: a read looks in the first, then in the second, and defaults are not written to the file.
 * Incoming values pass through normalised(), so the encoder and the typed readers deal with a
 * small set of kinds. The maps and the path are guarded by m_mutex; the functions ending in Locked
 * expect it to be held, and valueChanged is emitted after it is released.
 */
#include "base/SettingsStore.h"

#include "base/Clock.h"

#include <cmath>
#include <limits>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QtDebug>

namespace fw {

namespace {

// Each value is a one-key object naming its kind, so integers, doubles, bytes and dates survive a
// JSON round trip: {"bool": true}, {"int": 3600}, {"double": 1.5}, {"text": "a"}, {"data": "<base64>"},
// {"date": <seconds since 1970>}, {"array": [...]}, {"dict": {...}}.
constexpr auto kBool = "bool";
constexpr auto kInt = "int";
constexpr auto kDouble = "double";
constexpr auto kText = "text";
constexpr auto kData = "data";
constexpr auto kDate = "date";
constexpr auto kArray = "array";
constexpr auto kDict = "dict";

// Reduces a value to the kinds encode() can write: whole numbers become qint64, float becomes
// double, string lists and hashes become variant lists and maps. A container is refused as a whole
// when one element, at any depth, has another type.
std::optional<QVariant> normalised(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return QVariant(value.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return QVariant(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong u = value.toULongLong();
        // An unsigned value above the qint64 range goes on as a double, which may round it: 2^63
        // is kept exactly, 2^63 + 1 becomes 2^63.
        if (u <= qulonglong(std::numeric_limits<qint64>::max()))
            return QVariant(qint64(u));
        return QVariant(double(u));
    }
    case QMetaType::Float:
    case QMetaType::Double:
        return QVariant(value.toDouble());
    case QMetaType::QString:
        return value;
    case QMetaType::QByteArray:
        return value;
    case QMetaType::QDateTime:
        return value;
    case QMetaType::QStringList: {
        QVariantList list;
        for (const auto& text : value.toStringList())
            list.append(text);
        return QVariant(list);
    }
    case QMetaType::QVariantList: {
        QVariantList list;
        for (const auto& element : value.toList()) {
            auto converted = normalised(element);
            if (!converted)
                return std::nullopt;
            list.append(*converted);
        }
        return QVariant(list);
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        QVariantMap map;
        const QVariantMap source = value.toMap();
        for (auto it = source.cbegin(); it != source.cend(); ++it) {
            auto converted = normalised(it.value());
            if (!converted)
                return std::nullopt;
            map.insert(it.key(), *converted);
        }
        return QVariant(map);
    }
    default:
        return std::nullopt;
    }
}

// Expects a value that normalised() or decode() produced. Each element of a container gets its own
// tag, so [1, "a"] becomes {"array": [{"int": 1}, {"text": "a"}]}.
QJsonValue encode(const QVariant& value)
{
    QJsonObject tagged;
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        tagged.insert(kBool, value.toBool());
        break;
    case QMetaType::LongLong:
        tagged.insert(kInt, value.toLongLong());
        break;
    case QMetaType::Double:
        tagged.insert(kDouble, value.toDouble());
        break;
    case QMetaType::QString:
        tagged.insert(kText, value.toString());
        break;
    case QMetaType::QByteArray:
        tagged.insert(kData, QString::fromLatin1(value.toByteArray().toBase64()));
        break;
    case QMetaType::QDateTime:
        tagged.insert(kDate, double(value.toDateTime().toMSecsSinceEpoch()) / 1000.0);
        break;
    case QMetaType::QVariantList: {
        QJsonArray array;
        for (const auto& element : value.toList())
            array.append(encode(element));
        tagged.insert(kArray, array);
        break;
    }
    case QMetaType::QVariantMap: {
        QJsonObject dict;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            dict.insert(it.key(), encode(it.value()));
        tagged.insert(kDict, dict);
        break;
    }
    default:
        break;
    }
    return tagged;
}

// The reverse of encode(). None when the object does not have exactly one key, the kind is
// unknown, the content does not fit the kind, or a nested element fails; load() then treats the
// entry as unreadable.
std::optional<QVariant> decode(const QJsonValue& json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject tagged = json.toObject();
    if (tagged.size() != 1)
        return std::nullopt;
    const QString kind = tagged.begin().key();
    const QJsonValue v = tagged.begin().value();
    if (kind == QLatin1String(kBool) && v.isBool())
        return QVariant(v.toBool());
    if (kind == QLatin1String(kInt) && v.isDouble()) {
        const double d = v.toDouble();
        if (std::trunc(d) != d || std::abs(d) > 9.2e18)
            return std::nullopt;
        // Taken from the JSON value and not from d, because a double has only 53 bits of
        // precision: 9007199254740993 would come back as 9007199254740992.
        return QVariant(v.toInteger());
    }
    if (kind == QLatin1String(kDouble) && v.isDouble())
        return QVariant(v.toDouble());
    if (kind == QLatin1String(kText) && v.isString())
        return QVariant(v.toString());
    if (kind == QLatin1String(kData) && v.isString()) {
        auto bytes =
            QByteArray::fromBase64Encoding(v.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes)
            return std::nullopt;
        return QVariant(*bytes);
    }
    // Seconds with a fraction rarely have an exact double, so the product is rounded to the
    // nearest millisecond; truncating could lose one. The zone is not stored: a date comes back as
    // the same instant in UTC.
    if (kind == QLatin1String(kDate) && v.isDouble())
        return QVariant(QDateTime::fromMSecsSinceEpoch(qint64(std::llround(v.toDouble() * 1000.0)), Qt::UTC));
    if (kind == QLatin1String(kArray) && v.isArray()) {
        QVariantList list;
        for (const auto& element : v.toArray()) {
            auto decoded = decode(element);
            if (!decoded)
                return std::nullopt;
            list.append(*decoded);
        }
        return QVariant(list);
    }
    if (kind == QLatin1String(kDict) && v.isObject()) {
        QVariantMap map;
        const QJsonObject dict = v.toObject();
        for (auto it = dict.begin(); it != dict.end(); ++it) {
            auto decoded = decode(it.value());
            if (!decoded)
                return std::nullopt;
            map.insert(it.key(), *decoded);
        }
        return QVariant(map);
    }
    return std::nullopt;
}

std::unique_ptr<SettingsStore>& standardInstance()
{
    static std::unique_ptr<SettingsStore> instance;
    return instance;
}

} // namespace

// The first call creates the store and reads its file; call_once makes threads that arrive
// together wait for that one instance.
SettingsStore& SettingsStore::standard()
{
    static std::once_flag once;
    std::call_once(once, [] { standardInstance() = std::make_unique<SettingsStore>(standardFilePath()); });
    return *standardInstance();
}

QString SettingsStore::standardFilePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored just like an unset one, as the XDG specification asks;
    // otherwise the file's place would depend on the working directory.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base) + QStringLiteral("/com.fernwick.desktop.json");
}

SettingsStore::SettingsStore(const QString& filePath, QObject* parent)
    : QObject(parent)
    , m_filePath(filePath)
{
    load();
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::filePath() const
{
    std::lock_guard lock(m_mutex);
    return m_filePath;
}

std::optional<QString> SettingsStore::movedAsidePath() const
{
    std::lock_guard lock(m_mutex);
    return m_movedAside;
}

// Only adds to m_values, so reopen() clears the map first. It takes no lock itself: the
// constructor calls it before the object is shared, reopen() with the mutex already held. A
// missing file is a normal first start and leaves the store empty.
void SettingsStore::load()
{
    QFile file(m_filePath);
    if (!file.exists())
        return;
    bool intact = false;
    if (file.open(QIODevice::ReadOnly)) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        file.close();
        if (error.error == QJsonParseError::NoError && document.isObject()) {
            intact = true;
            const QJsonObject root = document.object();
            // Entries are decoded one by one, so a single bad one costs only itself; it still
            // marks the file as not intact.
            for (auto it = root.begin(); it != root.end(); ++it) {
                if (auto value = decode(it.value()))
                    m_values.insert(it.key(), *value);
                else
                    intact = false;
            }
        }
    }
    if (intact)
        return;
    // Keep what could not be read for the user or for support; never delete it. The readable values
    // stay in use and are written back by the next change.
    const QString aside = asidePathLocked(QStringLiteral("unreadable"));
    // The path is remembered only after a successful rename, so movedAsidePath() never names a
    // file that was not made.
    if (QFile::rename(m_filePath, aside))
        m_movedAside = aside;
    qWarning("Settings file %s could not be read completely; moved it to %s", qPrintable(m_filePath),
             qPrintable(aside));
}

void SettingsStore::persistLocked()
{
    QJsonObject root;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        root.insert(it.key(), encode(it.value()));
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place of the old one only in commit().
    // When writing fails, the previous file stays as it was, while the values in memory keep the
    // change.
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning("Cannot write settings file %s: %s", qPrintable(m_filePath), qPrintable(file.errorString()));
        return;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    if (!file.commit())
        qWarning("Cannot write settings file %s: %s", qPrintable(m_filePath), qPrintable(file.errorString()));
}

// A stored value hides the default for its key. With neither, the result is an invalid QVariant,
// which the typed readers turn into false, 0 or none.
QVariant SettingsStore::object(const QString& key) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_values.constFind(key);
    if (it != m_values.cend())
        return *it;
    return m_defaults.value(key);
}

bool SettingsStore::hasStoredValue(const QString& key) const
{
    std::lock_guard lock(m_mutex);
    return m_values.contains(key);
}

// An invalid value means removal, and an unsupported type leaves the old value in place without a
// signal. Otherwise valueChanged is emitted even when the value was the same and nothing was
// written.
void SettingsStore::set(const QString& key, const QVariant& value)
{
    if (!value.isValid()) {
        remove(key);
        return;
    }
    auto stored = normalised(value);
    if (!stored) {
        qWarning("Settings key %s: values of type %s cannot be stored", qPrintable(key), value.typeName());
        return;
    }
    {
        // The lock ends with this block, before the signal: a directly connected slot runs inside
        // the emit and may well read the store, which takes the mutex again.
        std::lock_guard lock(m_mutex);
        const auto current = m_values.constFind(key);
        // Setting the value the file already holds (as every launch does for the keys it writes back)
        // costs no write.
        const bool unchanged =
            current != m_values.cend() && current->metaType() == stored->metaType() && *current == *stored;
        if (!unchanged) {
            m_values.insert(key, *stored);
            persistLocked();
        }
    }
    Q_EMIT valueChanged(key);
}

// Without a stored value there is neither a write nor a signal. After a removal, reads fall back
// to the registered default.
void SettingsStore::remove(const QString& key)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_values.remove(key) == 0)
            return;
        persistLocked();
    }
    Q_EMIT valueChanged(key);
}

// Adds to the defaults registered earlier and replaces those with the same key. Only keys without
// a stored value are signalled, since for the others the visible value stays the same. Values that
// cannot be normalised are skipped.
void SettingsStore::registerDefaults(const QVariantMap& defaults)
{
    QStringList changed;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
            if (auto value = normalised(it.value())) {
                m_defaults.insert(it.key(), *value);
                if (!m_values.contains(it.key()))
                    changed.append(it.key());
            }
        }
    }
    for (const auto& key : changed)
        Q_EMIT valueChanged(key);
}

// For the tag "unreadable" the path is the settings path followed by ".unreadable-" and the
// current time to the millisecond, so the copy lands in the same folder and successive copies get
// different names.
QString SettingsStore::asidePathLocked(const QString& tag) const
{
    return m_filePath + QLatin1Char('.') + tag + QLatin1Char('-') +
           Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
}

// Renames the file, then empties the stored values and writes a new, empty settings file at the
// old path. The result is none when there was no file or the rename failed. Defaults stay
// registered, so signalled keys may still have a value.
std::optional<QString> SettingsStore::moveAside(const QString& tag)
{
    std::optional<QString> kept;
    QStringList removed;
    {
        std::lock_guard lock(m_mutex);
        const QString aside = asidePathLocked(tag);
        if (QFile::exists(m_filePath) && QFile::rename(m_filePath, aside))
            kept = aside;
        // The keys are collected before the map is cleared, because the signals are sent from this
        // list afterwards.
        removed = m_values.keys();
        m_values.clear();
        persistLocked();
    }
    for (const auto& key : removed)
        Q_EMIT valueChanged(key);
    return kept;
}

// Like moveAside() but without keeping a copy; the registered defaults remain.
void SettingsStore::removePersistentDomain()
{
    QStringList removed;
    {
        std::lock_guard lock(m_mutex);
        removed = m_values.keys();
        m_values.clear();
        persistLocked();
    }
    for (const auto& key : removed)
        Q_EMIT valueChanged(key);
}

QStringList SettingsStore::storedKeys() const
{
    std::lock_guard lock(m_mutex);
    return m_values.keys();
}

bool SettingsStore::boolValue(const QString& key) const
{
    const QVariant value = object(key);
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::LongLong:
        return value.toLongLong() != 0;
    case QMetaType::Double:
        return value.toDouble() != 0.0;
    case QMetaType::QString: {
        // Text counts as true when it is "yes" or "true" in any case, or a whole number other than
        // 0: " YES " and "2" are true; "no", "0" and "1.5" are false, as text that is not a whole
        // number converts to 0.
        const QString text = value.toString().trimmed();
        return text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 ||
               text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text.toLongLong() != 0;
    }
    default:
        return false;
    }
}

qint64 SettingsStore::integerValue(const QString& key) const
{
    const QVariant value = object(key);
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double: {
        const double d = value.toDouble();
        // Checked before the cast, because converting a double outside the qint64 range is
        // undefined. The fraction is cut off: 2.9 gives 2 and -2.9 gives -2; infinities and NaN
        // give 0.
        return std::isfinite(d) && std::abs(d) < 9.2e18 ? qint64(d) : 0;
    }
    case QMetaType::QString:
        // Only whole numbers are read from text: "42" gives 42, but "3.7" gives 0, although a
        // stored double of 3.7 gives 3.
        return value.toString().trimmed().toLongLong();
    default:
        return 0;
    }
}

double SettingsStore::doubleValue(const QString& key) const
{
    const QVariant value = object(key);
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString().trimmed().toDouble();
    default:
        return 0.0;
    }
}

// Numbers are turned into text, while Booleans, dates, bytes and containers give none. Doubles use
// Qt's default of six significant digits, so 1234567.0 reads as "1.23457e+06".
std::optional<QString> SettingsStore::stringValue(const QString& key) const
{
    const QVariant value = object(key);
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        return QString::number(value.toDouble());
    default:
        return std::nullopt;
    }
}

// All or nothing: one element that is not text makes the result none. An empty stored list gives
// an empty list, which callers can tell apart from none.
std::optional<QStringList> SettingsStore::stringArray(const QString& key) const
{
    const QVariant value = object(key);
    if (value.metaType().id() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList list;
    for (const auto& element : value.toList()) {
        if (element.metaType().id() != QMetaType::QString)
            return std::nullopt;
        list.append(element.toString());
    }
    return list;
}

std::optional<QByteArray> SettingsStore::dataValue(const QString& key) const
{
    const QVariant value = object(key);
    if (value.metaType().id() == QMetaType::QByteArray)
        return value.toByteArray();
    return std::nullopt;
}

// Switches the same object to another file, so references and signal connections to it stay valid.
// The defaults are dropped too and must be registered again.
void SettingsStore::reopen(const QString& filePath)
{
    QStringList keys;
    {
        std::lock_guard lock(m_mutex);
        // Keys from before and after the switch are signalled, as a value may have vanished,
        // appeared or changed; a key found in several of the maps is signalled once.
        keys = m_values.keys() + m_defaults.keys();
        m_filePath = filePath;
        m_values.clear();
        m_defaults.clear();
        m_movedAside.reset();
        load();
        keys += m_values.keys();
    }
    keys.removeDuplicates();
    for (const auto& key : keys)
        Q_EMIT valueChanged(key);
}

void SettingsStore::resetStandardForTesting()
{
    // The path is worked out anew, so a changed HOME or XDG_CONFIG_HOME takes effect here.
    standard().reopen(standardFilePath());
}

} // namespace fw
