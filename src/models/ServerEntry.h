#pragma once

#include <QString>
#include <QStringList>

namespace fw {

// A backend server entry is an absolute URL prefix kept as text: scheme, host and optional port, no
// path. Its host may start with the label "*", which stands for the client ID. Qt refuses "*" in a
// host, so entries stay texts until the wildcard is replaced.
class ServerEntry final
{
public:
    // The settings key "apiServer" as a list of texts: empty when missing or not entirely texts.
    static QStringList storedList();
    static void store(const QStringList& entries);

    // `entry` with every "*" replaced by `clientId`.
    static QString withClientId(const QString& entry, const QString& clientId);

    // Whether a server entry found by discovery may be used: an absolute URL prefix (no user, path,
    // query or fragment) with any host, IPv4 literals and their port included, over https. Plain http
    // counts only for a loopback address and only where the deployment accepts "http" (tests that
    // serve plain HTTP): anywhere else it would hand the session token to whoever sits on the path.
    static bool isAcceptableDiscovered(const QString& entry);
};

} // namespace fw
