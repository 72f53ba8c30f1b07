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

    // Whether a server entry found by discovery may be used: one of the built-in entries, or a URL
    // prefix of an accepted scheme (https in deployment) whose host is a service domain or below one.
    // Anything else would let whoever answers a DNS query point the client, with the user's token, at
    // a server of their choosing.
    static bool isAcceptableDiscovered(const QString& entry);
};

} // namespace fw
