#pragma once

#include "AccountBook.h"
#include "AppleAuthority.h"
#include "ClientApi.h"
#include "DnsTxtResponder.h"
#include "DocumentationSite.h"
#include "FaultTable.h"
#include "PublishedFiles.h"
#include "Reply.h"
#include "ServiceCatalogue.h"
#include "StandinOptions.h"

#include <functional>
#include <memory>
#include <QHttpServer>
#include <QJsonArray>
#include <QObject>
#include <QPointer>
#include <vector>

class QTcpSocket;

namespace fw::standin {

// The stand-in backend: the service's routes, DNS-over-HTTPS, a journal of what arrived and the
// control routes under "/control/" through which tests script faults and read the journal.
class BackendServer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BackendServer)

public:
    explicit BackendServer(const StandinOptions& options, QObject* parent = nullptr);
    ~BackendServer() override;

    // Listens on 127.0.0.1, over TLS when the options name a certificate; returns the port, 0 on failure
    // with the reason in `error`.
    quint16 listen(quint16 port, QString* error);
    // "https://127.0.0.1:PORT" (or http), once listening.
    QString baseUrl() const { return m_baseUrl; }

private:
    using Handler = std::function<Reply(const QHttpServerRequest&)>;

    void addRoutes();
    void addControlRoutes();
    void serve(const char* path, QHttpServerRequest::Method method, Handler handler);
    void control(const char* path, QHttpServerRequest::Method method, Handler handler);
    void dispatch(const QHttpServerRequest& request, QHttpServerResponder&& responder,
                  const Handler& handler);
    void write(QHttpServerResponder& responder, const Reply& reply) const;
    void record(const QHttpServerRequest& request);
    Reply dnsQuery(const QHttpServerRequest& request);
    Reply setFault(const QHttpServerRequest& request);
    Reply setDns(const QHttpServerRequest& request);
    Reply addUser(const QHttpServerRequest& request);
    Reply expireSessions(const QHttpServerRequest& request);
    Reply publishFile(const QHttpServerRequest& request);
    Reply setPlans(const QHttpServerRequest& request);
    Reply issueAppleProofs(const QHttpServerRequest& request);

    bool setUpTls(QString* error);

    StandinOptions m_options;
    QString m_baseUrl;
    QHttpServer m_http;
    AccountBook m_accounts;
    AppleAuthority m_apple;
    ServiceCatalogue m_catalogue;
    ClientApi m_api;
    FaultTable m_faults;
    DnsTxtResponder m_dns;
    PublishedFiles m_files;
    QJsonArray m_journal;
    // Answers held back on purpose ("hang"); dropped once their connection is gone.
    std::vector<std::pair<QPointer<QTcpSocket>, std::shared_ptr<QHttpServerResponder>>> m_held;
};

} // namespace fw::standin
