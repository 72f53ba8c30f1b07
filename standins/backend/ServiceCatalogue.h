#pragma once

#include <optional>
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace fw::standin {

struct StandinAccount;

// The fixed content the stand-in serves: the session's proxy profile per region with its node
// translations, the plan catalogue and the update feed. Node credentials are made up per account.
class ServiceCatalogue final
{
public:
    // This server's own address, known once it listens: the profile's health checks, the checkout
    // pages and the feed's download point back at it, so nothing leaves the machine.
    void setBaseUrl(const QString& baseUrl) { m_baseUrl = baseUrl; }

    // {"session": {"profile", "region", "node_translate", "account"}} for `region`.
    QJsonObject session(const StandinAccount& account, const QString& region,
                        const QStringList& regions) const;
    QJsonObject profile(const StandinAccount& account, const QString& region) const;
    QJsonObject nodeTranslations(const QString& region) const;
    // {"plan": [...]}: the catalogue a test set, else three plans with the six members of a plan each.
    QJsonObject plans() const;
    // Serves `plans` as they are, well-formed or not, until resetPlans().
    void setPlans(const QJsonArray& plans) { m_plans = plans; }
    void resetPlans() { m_plans.reset(); }
    QByteArray appcast(const QString& latestVersion) const;
    QByteArray checkoutPage(int planId) const;

private:
    QString m_baseUrl;
    std::optional<QJsonArray> m_plans;
};

} // namespace fw::standin
