/*
 * Decodes one proxy or group of the core from a parsed value or from its JSON text, and encodes it
 * again. The text functions give none for whatever they cannot read, and the value functions then
 * read it or report the error. The two for a provider's nodes first look the id up among the known
 * records and decode only on a miss; `listedRecord` settles whether a hit is shared or copied.
 */
#include "models/ClashProxy.h"

#include "models/JsonObjectReader.h"
#include "models/JsonScanner.h"

namespace fw {

using namespace Qt::StringLiterals;

namespace {

constexpr auto kType = "type"_L1;
constexpr auto kAll = "all"_L1;
constexpr auto kHistory = "history"_L1;
constexpr auto kNow = "now"_L1;
constexpr auto kName = "name"_L1;
constexpr auto kUdp = "udp"_L1;
constexpr auto kXudp = "xudp"_L1;
constexpr auto kTfo = "tfo"_L1;
constexpr auto kId = "id"_L1;
constexpr auto kAlive = "alive"_L1;
constexpr auto kHidden = "hidden"_L1;

// Views the literal's own characters without a copy; literals live for the whole program, so the
// constexpr tables may keep these views.
constexpr QByteArrayView bytes(QLatin1StringView name)
{
    return {name.data(), name.size()};
}

// The members read from an object's text, each at its place in kTextNames.
enum TextMember
{
    textType,
    textAll,
    textHistory,
    textNow,
    textName,
    textUdp,
    textXudp,
    textTfo,
    textId,
    textAlive,
    textHidden,
    // Has to stay last: its value is the number of names and sizes both the name table and the
    // array of picked values.
    textMemberCount
};
// The order must follow `TextMember`, since a value is fetched by its enumerator: `textName` is 4,
// so the fifth entry has to be the "name" key. Swapping two entries would still compile and mix up
// the fields.
constexpr std::array<QByteArrayView, textMemberCount> kTextNames{
    bytes(kType), bytes(kAll), bytes(kHistory), bytes(kNow),   bytes(kName),  bytes(kUdp),
    bytes(kXudp), bytes(kTfo), bytes(kId),      bytes(kAlive), bytes(kHidden)};

// Stricter than `decodeHistory`: a single unreadable entry gives none for the whole list. The
// proxy then goes to `decode`, where only that entry is left out.
std::optional<QList<ClashProxySpeedHistory>> historyFromText(QByteArrayView text)
{
    QList<ClashProxySpeedHistory> history;
    const bool read = json::JsonScanner::forEachElement(text, [&history](QByteArrayView entry) {
        auto decoded = ClashProxySpeedHistory::decodeText(entry);
        if (decoded)
            history.append(std::move(*decoded));
        return decoded.has_value();
    });
    if (!read)
        return std::nullopt;
    return history;
}

JsonResult<QList<ClashProxySpeedHistory>> decodeHistory(const QJsonValue& value)
{
    if (!value.isArray())
        return JsonDecodeError::wrongType(u"an array", value);
    const QJsonArray array = value.toArray();
    QList<ClashProxySpeedHistory> history;
    history.reserve(array.size());
    // Entries that fail are passed over, so a list of three with a bad second one yields two, in
    // order. Only a value that is not an array fails.
    for (const QJsonValue entry : array) {
        if (auto decoded = ClashProxySpeedHistory::decode(entry))
            history.append(decoded.take());
    }
    return history;
}

} // namespace

JsonResult<std::shared_ptr<ClashProxy>> ClashProxy::decode(const QJsonValue& value)
{
    auto proxy = std::make_shared<ClashProxy>();
    JsonObjectReader reader(value);
    reader.read(kType, proxy->type, decodeClashProxyType);
    reader.readOptional(kAll, proxy->all);
    reader.read(kHistory, proxy->history, decodeHistory);
    reader.readOptional(kNow, proxy->now);
    reader.read(kName, proxy->name);
    reader.read(kUdp, proxy->udp);
    reader.read(kXudp, proxy->xudp);
    reader.read(kTfo, proxy->tfo);
    reader.readOptional(kId, proxy->id);
    reader.readOptional(kAlive, proxy->alive);
    reader.readOptional(kHidden, proxy->hidden);
    if (!reader)
        return reader.takeError();
    return proxy;
}

JsonResult<std::shared_ptr<ClashProxy>> ClashProxy::decodeListed(const QJsonValue& value, const Known& known,
                                                                 Listed listed)
{
    // A value that is not an object becomes an empty one here, has no id, and so reaches `decode`,
    // which reports the error.
    const QJsonValue id = value.toObject().value(kId);
    // `cend` stands for "no usable id" as well as for "id not known". An empty id needs no test of
    // its own when `known` comes from `ClashProxyResp::proxiesById`, which leaves empty ids out.
    const auto record = id.isString() ? known.constFind(id.toString()) : known.cend();
    if (record == known.cend())
        return decode(value);
    return listedRecord(record.value(), listed);
}

std::optional<std::shared_ptr<ClashProxy>> ClashProxy::decodeText(QByteArrayView text)
{
    using json::JsonScanner;
    std::array<std::optional<QByteArrayView>, textMemberCount> values;
    if (!JsonScanner::pickMembers(text, kTextNames, values))
        return std::nullopt;
    // A missing required member gives none, not an error; `decode` has the wording for that.
    for (const auto required : {textType, textHistory, textName, textUdp, textXudp, textTfo}) {
        if (!values[required])
            return std::nullopt;
    }
    const auto type = JsonScanner::string(*values[textType]);
    auto name = JsonScanner::string(*values[textName]);
    auto history = historyFromText(*values[textHistory]);
    const auto udp = JsonScanner::boolean(*values[textUdp]);
    const auto xudp = JsonScanner::boolean(*values[textXudp]);
    const auto tfo = JsonScanner::boolean(*values[textTfo]);
    // After this check the six optionals can be dereferenced, and no record has been allocated for
    // a node that fails it.
    if (!type || !name || !history || !udp || !xudp || !tfo)
        return std::nullopt;

    auto proxy = std::make_shared<ClashProxy>();
    proxy->type = clashProxyTypeIgnoringCase(*type);
    proxy->name = std::move(*name);
    proxy->history = std::move(*history);
    proxy->udp = *udp;
    proxy->xudp = *xudp;
    proxy->tfo = *tfo;
    // An absent optional member leaves its field empty. One that is present but unreadable
    // discards the record built so far.
    if (!JsonScanner::readOptional(values[textAll], proxy->all, JsonScanner::stringList) ||
        !JsonScanner::readOptional(values[textNow], proxy->now, JsonScanner::string) ||
        !JsonScanner::readOptional(values[textId], proxy->id, JsonScanner::string) ||
        !JsonScanner::readOptional(values[textAlive], proxy->alive, JsonScanner::boolean) ||
        !JsonScanner::readOptional(values[textHidden], proxy->hidden, JsonScanner::boolean))
        return std::nullopt;
    return proxy;
}

std::optional<std::shared_ptr<ClashProxy>> ClashProxy::decodeListedText(QByteArrayView text,
                                                                        const Known& known, Listed listed)
{
    using json::JsonScanner;
    // Asks for the id alone, so that a hit costs a lookup and at most one copy, with the other
    // members left undecoded.
    static constexpr std::array<QByteArrayView, 1> kIdName{bytes(kId)};
    std::array<std::optional<QByteArrayView>, 1> id;
    if (!JsonScanner::pickMembers(text, kIdName, id))
        return std::nullopt;
    // A missing id, or one the scanner cannot read as a string, is treated as unknown and the node
    // is decoded from its text.
    const auto idText = id[0] ? JsonScanner::string(*id[0]) : std::nullopt;
    const auto record = idText ? known.constFind(*idText) : known.cend();
    if (record == known.cend())
        return decodeText(text);
    return listedRecord(record.value(), listed);
}

std::shared_ptr<ClashProxy> ClashProxy::listedRecord(const std::shared_ptr<ClashProxy>& record, Listed listed)
{
    // The caller gets the very object held by the "/proxies" answer, so it must not write to it.
    // Setting `enclosingProvider`, for instance, would make `proxiesById` pass over that record.
    if (listed == Listed::shared)
        return record;
    // Qt strings and lists are implicitly shared, so the copy takes little memory of its own until
    // one side changes. The weak references are copied too and must be cleared: the new node
    // belongs to a provider's list, and `attachProviders` sets its provider later.
    auto copy = std::make_shared<ClashProxy>(*record);
    copy->enclosingResp.reset();
    copy->enclosingProvider.reset();
    return copy;
}

QJsonObject ClashProxy::toJson() const
{
    QJsonObject object{{kType, toRaw(type)}, {kHistory, json::encodeArray(history)},
                       {kName, name},        {kUdp, udp},
                       {kXudp, xudp},        {kTfo, tfo}};
    // Tests presence, not content: a group with an empty member list is still written with an
    // empty array.
    if (all)
        object.insert(kAll, QJsonArray::fromStringList(*all));
    json::insertIfPresent(object, kNow, now);
    json::insertIfPresent(object, kId, id);
    json::insertIfPresent(object, kAlive, alive);
    json::insertIfPresent(object, kHidden, hidden);
    return object;
}

} // namespace fw
