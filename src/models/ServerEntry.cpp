/*
 * Stores backend server entries as texts, fills in their wildcard and decides whether a discovered
 * one may be used. The check first substitutes a sample label, so that the URL parser sees a
 * complete host.
 */
#include "models/ServerEntry.h"

#include "base/Deployment.h"
#include "base/SettingsStore.h"

#include <QHostAddress>
#include <QUrl>

namespace fw {

namespace {

constexpr auto kApiServerKey = "apiServer";
// Stands in for the client ID while an entry's form is checked; any valid host label would do.
constexpr auto kWildcardProbe = "client";

} // namespace

QStringList ServerEntry::storedList()
{
    return SettingsStore::standard().stringArray(QLatin1String(kApiServerKey)).value_or(QStringList());
}

void ServerEntry::store(const QStringList& entries)
{
    SettingsStore::standard().set(QLatin1String(kApiServerKey), QVariant(entries));
}

QString ServerEntry::withClientId(const QString& entry, const QString& clientId)
{
    QString replaced = entry;
    return replaced.replace(QLatin1Char('*'), clientId);
}

bool ServerEntry::isAcceptableDiscovered(const QString& entry)
{
    const QUrl url(withClientId(entry, QLatin1String(kWildcardProbe)), QUrl::StrictMode);
    // Even a lone trailing slash counts as a path and is refused.
    if (!url.isValid() || url.isRelative() || !url.userInfo().isEmpty() || !url.path().isEmpty() ||
        url.hasQuery() || url.hasFragment() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    // The deployment's list applies to https too; the checks below only narrow it further.
    if (!Deployment::current().acceptedSchemes().contains(scheme, Qt::CaseInsensitive))
        return false;
    if (scheme == QLatin1String("https"))
        return true;
    // Only a literal address can pass: a name such as localhost does not parse as one, and a null
    // address is not loopback.
    return scheme == QLatin1String("http") && QHostAddress(url.host()).isLoopback();
}

} // namespace fw
