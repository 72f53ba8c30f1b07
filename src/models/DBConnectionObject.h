#pragma once

#include <optional>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace fw {

// A dashboard row of one connection: the figures fixed when the row is made, and the two speeds
// that change while it is shown.
struct DBConnectionObject
{
    const QString id;
    const QString host;
    const QString sniffHost;
    const QString process;
    const qint64 download = 0;
    const qint64 upload = 0;
    const QString downloadString;
    const QString uploadString;
    const QStringList chains;
    const QString chainString;
    const QString ruleString;
    const QDateTime startDate;
    const QString startString;
    const QString source;
    const std::optional<QString> destinationIP;
    const QString type;

    qint64 downloadSpeed = 0;
    qint64 uploadSpeed = 0;
    QString downloadSpeedString;
    QString uploadSpeedString;
};

} // namespace fw
