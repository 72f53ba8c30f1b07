/*
 * Converts the core's general settings between JSON and a shared ClashConfig object. Decoding runs
 * through one reader, with the nested tun object and the two enumerations handled by their own
 * decoders, and ends in either a complete object or an error. Encoding writes the same keys, and
 * copying depends on that match because it encodes the object and decodes the bytes again.
 */
#include "models/ClashConfig.h"

#include "models/JsonObjectReader.h"

namespace fw {

using namespace Qt::StringLiterals;

namespace {

JsonResult<ClashLogLevel> decodeLogLevel(const QJsonValue& value)
{
    // The counterpart of toRaw(logLevel) in toJson(): the level travels as text, and the two
    // mappings must agree for copy() to work.
    return json::decodeRawText(value, u"log level", clashLogLevelFromRaw);
}

} // namespace

JsonResult<ClashConfig::Tun> ClashConfig::Tun::decode(const QJsonValue& value)
{
    Tun tun;
    JsonObjectReader reader(value);
    reader.read("enable"_L1, tun.enable);
    reader.read("device"_L1, tun.device);
    reader.read("stack"_L1, tun.stack);
    if (!reader)
        return reader.takeError();
    return tun;
}

QJsonObject ClashConfig::Tun::toJson() const
{
    return {{"enable"_L1, enable}, {"device"_L1, device}, {"stack"_L1, stack}};
}

JsonResult<std::shared_ptr<ClashConfig>> ClashConfig::decode(const QJsonValue& value)
{
    // Filled in place but handed out only after the reader's check, so a failed decode releases it
    // and the caller never sees partly read settings.
    auto config = std::make_shared<ClashConfig>();
    JsonObjectReader reader(value);
    reader.read("port"_L1, config->port);
    reader.read("socks-port"_L1, config->socksPort);
    reader.read("redir-port"_L1, config->redirPort);
    reader.read("mixed-port"_L1, config->mixedPort);
    reader.read("allow-lan"_L1, config->allowLan);
    reader.read("mode"_L1, config->mode, decodeClashProxyMode);
    reader.read("log-level"_L1, config->logLevel, decodeLogLevel);
    reader.read("sniffing"_L1, config->sniffing);
    // Tun::decode runs a reader of its own over the nested object, and its result comes back to
    // this one through the read.
    reader.read("tun"_L1, config->tun, Tun::decode);
    reader.read("interface-name"_L1, config->interfaceName);
    reader.read("ipv6"_L1, config->ipv6);
    if (!reader)
        return reader.takeError();
    return config;
}

JsonResult<std::shared_ptr<ClashConfig>> ClashConfig::fromJson(const QByteArray& body)
{
    return json::decodeDocument(body, decode);
}

QJsonObject ClashConfig::toJson() const
{
    // Keep these keys in step with decode(): a key required there but not written here makes
    // copy() give null, and one written here but not read there is silently reset to its default
    // in the copy.
    return {
        {"port"_L1, port},
        {"socks-port"_L1, socksPort},
        {"redir-port"_L1, redirPort},
        {"mixed-port"_L1, mixedPort},
        {"allow-lan"_L1, allowLan},
        {"mode"_L1, toRaw(mode)},
        {"log-level"_L1, toRaw(logLevel)},
        {"sniffing"_L1, sniffing},
        {"tun"_L1, tun.toJson()},
        {"interface-name"_L1, interfaceName},
        {"ipv6"_L1, ipv6},
    };
}

std::shared_ptr<ClashConfig> ClashConfig::copy() const
{
    // Going through bytes builds every member anew, so changing the copy's mode or tun leaves the
    // original as it was.
    const QByteArray bytes = json::toBytes(toJson());
    auto decoded = fromJson(bytes);
    // Callers must be ready for null, the only sign that the round trip failed; the decoding error
    // itself is dropped.
    return decoded ? decoded.take() : nullptr;
}

} // namespace fw
