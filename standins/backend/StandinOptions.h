#pragma once

#include "FaultTable.h"

#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

namespace fw::standin {

// A user known from the start: "EMAIL:PASSWORD" or "EMAIL:PASSWORD:TOKEN". A fixed token lets several
// instances (several backend servers) accept the same session, as the real servers share one database.
struct SeedUser
{
    QString email;
    QString password;
    QString token;
};

// Everything the command line can set. Each field has a run-time counterpart on the control routes.
struct StandinOptions
{
    quint16 port = 0;
    QString name = QStringLiteral("backend");
    std::vector<SeedUser> users;
    std::vector<std::pair<QString, Fault>> faults;
    QStringList regions{QStringLiteral("us"), QStringLiteral("hk"), QStringLiteral("jp")};
    QString discoveryName = QStringLiteral("_api.fernwick.example");
    QStringList txtRecords;
    int txtChunk = 255;
    QString txtMode = QStringLiteral("answer");
    QString latestVersion = QStringLiteral("2.0.0");
    QString deleteCode;
    // PEM files of the certificate and key to serve HTTPS with; plain HTTP without them.
    QString tlsCertificate;
    QString tlsKey;

    // Parses the arguments (argv[0] included); on a mistake returns none and puts the reason in `error`.
    static std::optional<StandinOptions> parse(const QStringList& arguments, QString* error);
    static QString usage();
};

} // namespace fw::standin
