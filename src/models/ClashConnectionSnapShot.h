#pragma once

#include "models/JsonResult.h"

#include <memory>
#include <optional>
#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace fw {

// The core's open connections with their traffic ("/connections"), for a dashboard.
class ClashConnectionSnapShot final
{
public:
    class MetaData final
    {
    public:
        QString network;
        QString type;
        QString sourceIP;
        QString destinationIP;
        // Ports are texts in the core's answers.
        QString sourcePort;
        QString destinationPort;
        QString host;
        QString dnsMode;
        std::optional<QString> specialProxy;
        QString processPath;
        // Filled in later by whoever looks the process up; not coded.
        std::optional<QString> pid;
        std::optional<QString> processName;

        // All keys required except "specialProxy".
        static JsonResult<std::shared_ptr<MetaData>> decode(const QJsonValue& value);
        QJsonObject toJson() const;

        // The host name, or the destination address when the core saw none.
        QString displayHost() const { return host.isEmpty() ? destinationIP : host; }
    };

    class Connection final
    {
    public:
        enum class ConnStatus
        {
            open = 0,
            closed = 1,
            failed = 2
        };
        static std::optional<ConnStatus> connStatusFromRaw(int raw);

        QString id;
        QStringList chains;
        std::shared_ptr<MetaData> metadata;
        qint64 upload = 0;
        qint64 download = 0;
        QDateTime start;
        QString rule;
        QString rulePayload;
        // Not coded.
        ConnStatus status = ConnStatus::open;
        std::optional<QString> error;

        // Every key is required; "start" is a core date.
        static JsonResult<std::shared_ptr<Connection>> decode(const QJsonValue& value);

        qint64 uploadSpeed() const { return m_uploadSpeed; }
        qint64 downloadSpeed() const { return m_downloadSpeed; }
        // Setting a speed raises its peak when the new speed is higher; a lower one never lowers it.
        void setUploadSpeed(qint64 speed);
        void setDownloadSpeed(qint64 speed);
        qint64 maxUploadSpeed() const { return m_maxUploadSpeed; }
        qint64 maxDownloadSpeed() const { return m_maxDownloadSpeed; }

    private:
        qint64 m_uploadSpeed = 0;
        qint64 m_downloadSpeed = 0;
        qint64 m_maxUploadSpeed = 0;
        qint64 m_maxDownloadSpeed = 0;
    };

    QList<std::shared_ptr<Connection>> connections;
    qint64 downloadTotal = 0;
    qint64 uploadTotal = 0;

    // "downloadTotal" and "uploadTotal" are required; "connections" is a required list, except that
    // the core's null for "no connections" reads as the empty list.
    static JsonResult<std::shared_ptr<ClashConnectionSnapShot>> decode(const QJsonValue& value);
    static JsonResult<std::shared_ptr<ClashConnectionSnapShot>> fromJson(const QByteArray& body);
};

} // namespace fw
