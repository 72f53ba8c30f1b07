#pragma once

#include <chrono>
#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <utility>

namespace fw {

// One request to the core's REST interface as the builders of ApiRequest make it. A request made while
// the core is not running (or for an address that cannot be formed) carries its refusal instead of an
// address: it is answered locally with a failure and never reaches the network.
struct CoreRequest
{
    QByteArray method;
    // The full address, query included; empty for a refused request.
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Why the request stays in the process.
    std::optional<QString> refusal;
    // How long the core may keep the answer back (scaled through Clock); none: as long as it likes.
    std::optional<std::chrono::milliseconds> timeout;

    static CoreRequest refused(QByteArray method, QString reason);
};

} // namespace fw
