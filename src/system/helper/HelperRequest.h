#pragma once

#include "system/helper/HelperMethod.h"

#include <optional>
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace fw {

// One request to the privileged helper: the method and its arguments (see HelperProtocol.h for the
// line format). Requests are made with the named builders; `decode` is the helper's reading of a line,
// which checks every argument the method takes against its type, so the typed accessors below never
// meet a missing or mistyped member.
struct HelperRequest
{
    HelperMethod method = HelperMethod::getVersion;
    QJsonObject args;

    static HelperRequest getVersion();
    // `tun`: whether the core is to run with TUN on; left out, the helper goes by the TUN state it was
    // told last (updateTun), as for an application that does not send it.
    static HelperRequest startMeta(const QString& path, const QString& confPath, const QString& confFilePath,
                                   const QString& confJSON, std::optional<bool> tun = std::nullopt);
    static HelperRequest stopMeta();
    static HelperRequest updateTun(bool state, const QString& dns);
    static HelperRequest getUsedPorts();
    static HelperRequest enableProxy(qint64 port, qint64 socksPort, const std::optional<QString>& pac,
                                     bool filterInterface, const QStringList& ignoreList);
    static HelperRequest disableProxy(bool filterInterface);
    static HelperRequest restoreProxy(qint64 currentPort, qint64 socksPort, const QJsonObject& info,
                                      bool filterInterface);
    static HelperRequest getCurrentProxySetting();

    // The request line: compact JSON followed by "\n".
    QByteArray encode() const;

    // Reads one line (without its "\n"): the request, or none with the reason in `error`.
    static std::optional<HelperRequest> decode(const QByteArray& line, QString* error);

    QString string(const QString& key) const;
    std::optional<QString> optionalString(const QString& key) const;
    qint64 integer(const QString& key) const;
    bool boolean(const QString& key) const;
    std::optional<bool> optionalBoolean(const QString& key) const;
    QStringList strings(const QString& key) const;
    QJsonObject object(const QString& key) const;

    bool operator==(const HelperRequest&) const = default;
};

} // namespace fw
