#pragma once

#include "StreamHub.h"

#include <functional>
#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHttpServerRequest>
#include <QJsonObject>
#include <QStringList>
#include <QUrlQuery>

namespace fw::standin {

class CoreControl;
class DelayTester;

// The core's REST interface ("external-controller") as the real core answers it: Bearer
// authorisation when a secret is set (WebSocket upgrades may pass ?token=), JSON bodies, 204 for
// successes without a body and {"message"} errors.
class RestServer final : public QAbstractHttpServer
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RestServer)

public:
    // How long a provider health check gives each node.
    static constexpr int kHealthCheckTimeoutMs = 5000;

    RestServer(CoreControl& control, QString secret, QString uiFolder, QObject* parent = nullptr);
    ~RestServer() override;

    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";

        static Reply json(const QJsonObject& object, int status = 200);
        // Compact JSON text written already.
        static Reply jsonText(QByteArray text, int status = 200);
        static Reply error(int status, const QString& message);
        static Reply noContent() { return Reply{204, {}, {}}; }
    };

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Call
    {
        QHttpServerRequest::Method method;
        // The path's segments, each percent-decoded after splitting, so "%2F" stays inside a name.
        QStringList segments;
        QUrlQuery query;
        QByteArray body;
    };
    using Respond = std::function<void(Reply)>;
    struct DelayQuery
    {
        int timeoutMs = 0;
        bool urlGiven = false;
    };

    bool authorised(const QByteArray& authorization, const QUrlQuery& query, bool upgrade) const;
    void onWebSocket();
    // False when no route takes the path.
    bool route(const Call& call, const Respond& respond);
    bool routeConfigs(const Call& call, const Respond& respond);
    bool routeProxies(const Call& call, const Respond& respond, bool groupsOnly);
    bool routeProviders(const Call& call, const Respond& respond);
    bool routeMisc(const Call& call, const Respond& respond);
    void putConfigs(const Call& call, const Respond& respond);
    void patchConfigs(const Call& call, const Respond& respond);
    // "timeout" (a `timeoutBits`-bit integer, else 400 "Body invalid") and whether a "url" was given.
    std::optional<DelayQuery> delayQuery(const Call& call, int timeoutBits, const Respond& respond);
    void proxyDelay(const QString& name, const Call& call, const Respond& respond);
    void groupDelay(const QString& name, const Call& call, const Respond& respond);
    bool serveUi(const Call& call, const Respond& respond);

    CoreControl& m_control;
    const QString m_secret;
    const QString m_uiFolder;
    DelayTester* m_tester;
    StreamHub m_streams;
};

} // namespace fw::standin
