/*
 * Builds, serialises and validates helper requests. On the sending side a named builder fills the
 * args object and encode() writes the line; on the receiving side decode() looks up the method,
 * checks its arguments against a table and keeps just the listed ones. The typed readers at the
 * end then fetch arguments by key. The builders do not consult the tables, so both must agree on
 * keys and types.
 */
#include "system/helper/HelperRequest.h"

#include <algorithm>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <span>

namespace fw {

namespace {

constexpr auto kMethodKey = "method";
constexpr auto kArgsKey = "args";

// The JSON shapes an argument may take. The two optional kinds differ: optionalString accepts null
// or an absent key, optionalBoolean an absent key but not null.
enum class ArgType
{
    string,
    optionalString,
    integer,
    boolean,
    optionalBoolean,
    stringArray,
    object
};

// One expected argument. The order of a table's rows decides which problem decode() reports first.
struct ArgSpec
{
    const char* key;
    ArgType type;
};

// These keys must match those the builders below write. A key missing from its table is dropped by
// decode() without an error, so a new argument needs a change in both places.
constexpr ArgSpec kStartMetaArgs[] = {{"path", ArgType::string},
                                      {"confPath", ArgType::string},
                                      {"confFilePath", ArgType::string},
                                      {"confJSON", ArgType::string},
                                      {"tun", ArgType::optionalBoolean}};
constexpr ArgSpec kUpdateTunArgs[] = {{"state", ArgType::boolean}, {"dns", ArgType::string}};
constexpr ArgSpec kEnableProxyArgs[] = {{"port", ArgType::integer},
                                        {"socksPort", ArgType::integer},
                                        {"pac", ArgType::optionalString},
                                        {"filterInterface", ArgType::boolean},
                                        {"ignoreList", ArgType::stringArray}};
constexpr ArgSpec kDisableProxyArgs[] = {{"filterInterface", ArgType::boolean}};
constexpr ArgSpec kRestoreProxyArgs[] = {{"currentPort", ArgType::integer},
                                         {"socksPort", ArgType::integer},
                                         {"info", ArgType::object},
                                         {"filterInterface", ArgType::boolean}};

// An empty span means the method takes no arguments, and decode() then drops whatever args held.
// The spans point at constants with static lifetime, so they stay valid after the return.
std::span<const ArgSpec> argumentsOf(HelperMethod method)
{
    switch (method) {
    case HelperMethod::startMeta:
        return kStartMetaArgs;
    case HelperMethod::updateTun:
        return kUpdateTunArgs;
    case HelperMethod::enableProxy:
        return kEnableProxyArgs;
    case HelperMethod::disableProxy:
        return kDisableProxyArgs;
    case HelperMethod::restoreProxy:
        return kRestoreProxyArgs;
    case HelperMethod::getVersion:
    case HelperMethod::stopMeta:
    case HelperMethod::getUsedPorts:
    case HelperMethod::getCurrentProxySetting:
        return {};
    }
    return {};
}

// 7890 comes back as 7890 from both calls and passes; 1.5 comes back as 0 and then 1 and fails.
// The range of a port is not checked here.
bool isWholeNumber(const QJsonValue& value)
{
    // QJsonValue hands back the default for fractions and for numbers beyond 64 bits: two different
    // defaults tell those apart from a real value.
    return value.isDouble() && value.toInteger(0) == value.toInteger(1);
}

// An absent key arrives as an undefined value, which just the optional kinds accept, so this one
// test catches both missing and mistyped arguments.
bool matches(const QJsonValue& value, ArgType type)
{
    switch (type) {
    case ArgType::string:
        return value.isString();
    case ArgType::optionalString:
        return value.isString() || value.isNull() || value.isUndefined();
    case ArgType::integer:
        return isWholeNumber(value);
    case ArgType::boolean:
        return value.isBool();
    case ArgType::optionalBoolean:
        return value.isBool() || value.isUndefined();
    case ArgType::stringArray: {
        if (!value.isArray())
            return false;
        const QJsonArray array = value.toArray();
        // An empty array passes; a single item that is not a string fails the whole argument.
        return std::all_of(array.begin(), array.end(),
                           [](const QJsonValue& item) { return item.isString(); });
    }
    case ArgType::object:
        return value.isObject();
    }
    return false;
}

// The wording completes the sentence decode() builds, as in "argument port must be an integer".
QString typeName(ArgType type)
{
    switch (type) {
    case ArgType::string:
        return QStringLiteral("a string");
    case ArgType::optionalString:
        return QStringLiteral("a string or null");
    case ArgType::integer:
        return QStringLiteral("an integer");
    case ArgType::boolean:
        return QStringLiteral("a boolean");
    case ArgType::optionalBoolean:
        return QStringLiteral("a boolean when given");
    case ArgType::stringArray:
        return QStringLiteral("an array of strings");
    case ArgType::object:
        return QStringLiteral("an object");
    }
    return {};
}

// Lets decode() record the reason and leave in one expression. The reason is written through the
// pointer, so `error` must point to a string.
std::optional<HelperRequest> refuse(QString* error, const QString& reason)
{
    *error = reason;
    return std::nullopt;
}

HelperRequest make(HelperMethod method, QJsonObject args = {})
{
    return HelperRequest{method, std::move(args)};
}

} // namespace

HelperRequest HelperRequest::getVersion()
{
    return make(HelperMethod::getVersion);
}

HelperRequest HelperRequest::startMeta(const QString& path, const QString& confPath,
                                       const QString& confFilePath, const QString& confJSON,
                                       std::optional<bool> tun)
{
    QJsonObject args{
        {"path", path}, {"confPath", confPath}, {"confFilePath", confFilePath}, {"confJSON", confJSON}};
    // With no value the key is left out altogether, since decode() would refuse a null "tun".
    if (tun)
        args.insert(QStringLiteral("tun"), *tun);
    return make(HelperMethod::startMeta, std::move(args));
}

HelperRequest HelperRequest::stopMeta()
{
    return make(HelperMethod::stopMeta);
}

HelperRequest HelperRequest::updateTun(bool state, const QString& dns)
{
    return make(HelperMethod::updateTun, {{"state", state}, {"dns", dns}});
}

HelperRequest HelperRequest::getUsedPorts()
{
    return make(HelperMethod::getUsedPorts);
}

HelperRequest HelperRequest::enableProxy(qint64 port, qint64 socksPort, const std::optional<QString>& pac,
                                         bool filterInterface, const QStringList& ignoreList)
{
    // A missing pac is sent as an explicit null, which its optionalString entry allows. The ports
    // travel as 64-bit integers, so they pass the whole-number test on arrival.
    return make(HelperMethod::enableProxy, {{"port", port},
                                            {"socksPort", socksPort},
                                            {"pac", pac ? QJsonValue(*pac) : QJsonValue(QJsonValue::Null)},
                                            {"filterInterface", filterInterface},
                                            {"ignoreList", QJsonArray::fromStringList(ignoreList)}});
}

HelperRequest HelperRequest::disableProxy(bool filterInterface)
{
    return make(HelperMethod::disableProxy, {{"filterInterface", filterInterface}});
}

HelperRequest HelperRequest::restoreProxy(qint64 currentPort, qint64 socksPort, const QJsonObject& info,
                                          bool filterInterface)
{
    // `info` is nested as it stands; decode() checks that it is an object but not what it
    // contains.
    return make(HelperMethod::restoreProxy, {{"currentPort", currentPort},
                                             {"socksPort", socksPort},
                                             {"info", info},
                                             {"filterInterface", filterInterface}});
}

HelperRequest HelperRequest::getCurrentProxySetting()
{
    return make(HelperMethod::getCurrentProxySetting);
}

QByteArray HelperRequest::encode() const
{
    // JSON escapes line breaks inside strings, so a confJSON of many lines still gives one line,
    // and the final newline is the sole raw one to mark its end.
    const QJsonObject line{{kMethodKey, toRaw(method)}, {kArgsKey, args}};
    return QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
}

// Checks from the outside in: JSON object, method name, args object, then each argument. The first
// failure ends the work with its reason in `error`; on success `error` is left untouched.
std::optional<HelperRequest> HelperRequest::decode(const QByteArray& line, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(line, &parseError);
    // Valid JSON of another kind, such as an array, is refused just like broken text.
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return refuse(error, QStringLiteral("request is not a JSON object"));
    const QJsonObject object = document.object();

    const QJsonValue methodValue = object.value(QLatin1String(kMethodKey));
    if (!methodValue.isString())
        return refuse(error, QStringLiteral("request has no method"));
    const auto method = helperMethodFromRaw(methodValue.toString());
    if (!method)
        return refuse(error, QStringLiteral("unknown method"));

    const QJsonValue argsValue = object.value(QLatin1String(kArgsKey));
    // Leaving args out is the same as sending {}, so {"method":"getVersion"} is accepted, while
    // "args": null is refused.
    if (!argsValue.isObject() && !argsValue.isUndefined())
        return refuse(error, QStringLiteral("args is not an object"));
    const QJsonObject given = argsValue.toObject();

    // Only the members the method takes are kept; anything else the caller sent is dropped.
    QJsonObject args;
    for (const ArgSpec& expected : argumentsOf(*method)) {
        const QString key = QLatin1String(expected.key);
        const QJsonValue value = given.value(key);
        // For enableProxy, a port of "7890" in quotes gives "argument port must be an integer",
        // and no port at all gives "missing argument port".
        if (!matches(value, expected.type)) {
            return refuse(error, value.isUndefined()
                                     ? QStringLiteral("missing argument ") + key
                                     : QStringLiteral("argument ") + key + QStringLiteral(" must be ") +
                                           typeName(expected.type));
        }
        // An absent optional argument stays absent, so its reader still reports none. A null pac
        // is stored as null and reads as none too.
        if (!value.isUndefined())
            args.insert(key, value);
    }
    return HelperRequest{*method, args};
}

// The plain readers do not report a wrong or missing key: they fall back to an empty text, 0,
// false or an empty container. After decode() the required arguments are present with the right
// type, so a fallback there points to a misspelt key.
QString HelperRequest::string(const QString& key) const
{
    return args.value(key).toString();
}

std::optional<QString> HelperRequest::optionalString(const QString& key) const
{
    // Null and absent both give none, whereas an empty string is a value of its own.
    const QJsonValue value = args.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

qint64 HelperRequest::integer(const QString& key) const
{
    // Decoded integers are whole and fit 64 bits, so the fallback of 0 does not stand in for a
    // fraction.
    return args.value(key).toInteger();
}

bool HelperRequest::boolean(const QString& key) const
{
    return args.value(key).toBool();
}

std::optional<bool> HelperRequest::optionalBoolean(const QString& key) const
{
    const QJsonValue value = args.value(key);
    // Keeps "not given" apart from false, which boolean() would merge.
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

QStringList HelperRequest::strings(const QString& key) const
{
    QStringList list;
    // Keeps the order and any duplicates; an absent key gives an empty list.
    for (const QJsonValue& item : args.value(key).toArray())
        list.append(item.toString());
    return list;
}

QJsonObject HelperRequest::object(const QString& key) const
{
    return args.value(key).toObject();
}

} // namespace fw
