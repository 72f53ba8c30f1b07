/*
 * Decodes the core's list of connections, with its traffic totals, into shared objects, and
 * encodes a connection's metadata back to JSON. Control runs from the whole document to the
 * snapshot, from there to each connection, and from each connection to its metadata; each of these
 * levels has its own reader and returns either a complete object or an error. Speeds are not part
 * of the decoded data: they come in later through the setters, which also keep the peaks.
 */
#include "models/ClashConnectionSnapShot.h"

#include "models/JsonObjectReader.h"

namespace fw {

using namespace Qt::StringLiterals;

namespace {

constexpr auto kNetwork = "network"_L1;
constexpr auto kType = "type"_L1;
constexpr auto kSourceIP = "sourceIP"_L1;
constexpr auto kDestinationIP = "destinationIP"_L1;
constexpr auto kHost = "host"_L1;
constexpr auto kDnsMode = "dnsMode"_L1;
constexpr auto kSpecialProxy = "specialProxy"_L1;
constexpr auto kProcessPath = "processPath"_L1;
constexpr auto kSourcePort = "sourcePort"_L1;
constexpr auto kDestinationPort = "destinationPort"_L1;

JsonResult<QList<std::shared_ptr<ClashConnectionSnapShot::Connection>>>
decodeConnections(const QJsonValue& value)
{
    // The core sends null rather than an empty list when nothing is open.
    if (value.isNull())
        return QList<std::shared_ptr<ClashConnectionSnapShot::Connection>>();
    // Only an explicit null counts as empty above. An undefined value is not null to QJsonValue,
    // so it comes here and is judged as an array like any other value.
    return json::decodeArray(value, ClashConnectionSnapShot::Connection::decode);
}

} // namespace

JsonResult<std::shared_ptr<ClashConnectionSnapShot::MetaData>>
ClashConnectionSnapShot::MetaData::decode(const QJsonValue& value)
{
    // Each decode makes a new object, so metadata from two successive snapshots is never shared,
    // even for the same connection.
    auto metadata = std::make_shared<MetaData>();
    JsonObjectReader reader(value);
    reader.read(kNetwork, metadata->network);
    reader.read(kType, metadata->type);
    reader.read(kSourceIP, metadata->sourceIP);
    reader.read(kDestinationIP, metadata->destinationIP);
    reader.read(kHost, metadata->host);
    reader.read(kDnsMode, metadata->dnsMode);
    // The one key read as optional: its absence does not fail the decode as it would for the
    // others.
    reader.readOptional(kSpecialProxy, metadata->specialProxy);
    reader.read(kProcessPath, metadata->processPath);
    reader.read(kSourcePort, metadata->sourcePort);
    reader.read(kDestinationPort, metadata->destinationPort);
    if (!reader)
        return reader.takeError();
    return metadata;
}

QJsonObject ClashConnectionSnapShot::MetaData::toJson() const
{
    // Holds the keys that decode() requires, so they are written even when their texts are empty;
    // otherwise the result could not be decoded again.
    QJsonObject object{{kNetwork, network},
                       {kType, type},
                       {kSourceIP, sourceIP},
                       {kDestinationIP, destinationIP},
                       {kHost, host},
                       {kDnsMode, dnsMode},
                       {kProcessPath, processPath},
                       {kSourcePort, sourcePort},
                       {kDestinationPort, destinationPort}};
    // Left out when there is no value, rather than written as an empty text, so that decoding the
    // object again restores the same absence.
    json::insertIfPresent(object, kSpecialProxy, specialProxy);
    return object;
}

std::optional<ClashConnectionSnapShot::Connection::ConnStatus>
ClashConnectionSnapShot::Connection::connStatusFromRaw(int raw)
{
    // Checking the two ends is enough only while the enumerators are consecutive, with open the
    // lowest and failed the highest. A status added outside that span would be refused here, and a
    // gap inside it would let through a number that has no name.
    if (raw < int(ConnStatus::open) || raw > int(ConnStatus::failed))
        return std::nullopt;
    return ConnStatus(raw);
}

JsonResult<std::shared_ptr<ClashConnectionSnapShot::Connection>>
ClashConnectionSnapShot::Connection::decode(const QJsonValue& value)
{
    auto connection = std::make_shared<Connection>();
    JsonObjectReader reader(value);
    reader.read("id"_L1, connection->id);
    reader.read("chains"_L1, connection->chains);
    // The metadata is required and decoded by its own reader, so a connection that passes the
    // check below has had its metadata read too.
    reader.read("metadata"_L1, connection->metadata, MetaData::decode);
    reader.read("upload"_L1, connection->upload);
    reader.read("download"_L1, connection->download);
    // The start time arrives as text in the core's own date form, so it needs a decoder instead of
    // a plain read.
    reader.read("start"_L1, connection->start, json::decodeCoreDate);
    reader.read("rule"_L1, connection->rule);
    reader.read("rulePayload"_L1, connection->rulePayload);
    // Checked once after all the reads; the partly filled connection is released when any of them
    // failed.
    if (!reader)
        return reader.takeError();
    return connection;
}

void ClashConnectionSnapShot::Connection::setUploadSpeed(qint64 speed)
{
    m_uploadSpeed = speed;
    // The peak never falls: after speeds of 100, 300 and 50 the current speed is 50 and the peak
    // stays 300.
    m_maxUploadSpeed = std::max(m_maxUploadSpeed, speed);
}

void ClashConnectionSnapShot::Connection::setDownloadSpeed(qint64 speed)
{
    m_downloadSpeed = speed;
    // Kept apart from the upload peak, so the two maxima may come from different moments.
    m_maxDownloadSpeed = std::max(m_maxDownloadSpeed, speed);
}

JsonResult<std::shared_ptr<ClashConnectionSnapShot>> ClashConnectionSnapShot::decode(const QJsonValue& value)
{
    auto snapshot = std::make_shared<ClashConnectionSnapShot>();
    JsonObjectReader reader(value);
    // Goes through decodeConnections rather than straight to the array decoder, because an idle
    // core's null would otherwise not be taken as an empty list.
    reader.read("connections"_L1, snapshot->connections, decodeConnections);
    reader.read("downloadTotal"_L1, snapshot->downloadTotal);
    reader.read("uploadTotal"_L1, snapshot->uploadTotal);
    if (!reader)
        return reader.takeError();
    return snapshot;
}

JsonResult<std::shared_ptr<ClashConnectionSnapShot>> ClashConnectionSnapShot::fromJson(const QByteArray& body)
{
    // Parsing the bytes and judging the content share one result type, so callers handle broken
    // JSON and a wrong shape in the same way.
    return json::decodeDocument(body, decode);
}

} // namespace fw
