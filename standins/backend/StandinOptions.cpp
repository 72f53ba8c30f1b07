/*
 * Turns the command line into a StandinOptions, or into a one-line reason for refusing it. A
 * single option table feeds both the parser and the usage text, so the two list the same options.
 * parse() takes the options one after another, stops at the first mistake and leaves the struct's
 * defaults in place for what was not given. Repeatable options are collected in the order they
 * were typed.
 */
#include "StandinOptions.h"

#include "DnsTxtResponder.h"

#include <QCommandLineParser>

namespace fw::standin {

namespace {

// The names here must match the strings parse() asks for: QCommandLineParser answers a name it was
// not given with a warning and an empty value.
QList<QCommandLineOption> optionList()
{
    // Each entry is name, description, value name and, for the port alone, a default. The value
    // name is what makes an option take a value.
    return {
        {QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: chosen by the system)."),
         QStringLiteral("N"), QStringLiteral("0")},
        {QStringLiteral("name"), QStringLiteral("Name of this server in answers and log lines."),
         QStringLiteral("NAME")},
        {QStringLiteral("user"), QStringLiteral("A known user, EMAIL:PASSWORD[:TOKEN]; repeatable."),
         QStringLiteral("USER")},
        {QStringLiteral("fault"),
         QStringLiteral("ROUTE=MODE[:ARG] with ROUTE a path or *, MODE "
                        "ok|drop|cut|hang|slow:MS|status:CODE|html[:CODE]; "
                        "repeatable."),
         QStringLiteral("RULE")},
        {QStringLiteral("regions"), QStringLiteral("Comma-separated region codes of every account."),
         QStringLiteral("LIST")},
        {QStringLiteral("discovery-name"), QStringLiteral("DNS name whose TXT records list the servers."),
         QStringLiteral("NAME")},
        {QStringLiteral("txt"), QStringLiteral("A TXT record of the discovery name; repeatable."),
         QStringLiteral("TEXT")},
        {QStringLiteral("txt-chunk"), QStringLiteral("Largest character-string of a TXT record (1-255)."),
         QStringLiteral("N")},
        {QStringLiteral("txt-mode"),
         QStringLiteral("answer, empty (no records), nxdomain or truncated (the first record, TC set)."),
         QStringLiteral("MODE")},
        {QStringLiteral("latest-version"), QStringLiteral("Version offered by the update feed."),
         QStringLiteral("VERSION")},
        {QStringLiteral("delete-code"), QStringLiteral("Verification code mailed for account deletion."),
         QStringLiteral("CODE")},
        {QStringLiteral("tls-cert"),
         QStringLiteral("Serve HTTPS with this PEM certificate (chain); needs --tls-key."),
         QStringLiteral("FILE")},
        {QStringLiteral("tls-key"), QStringLiteral("The PEM private key of --tls-cert."),
         QStringLiteral("FILE")},
    };
}

// "a@b:pw" gives an empty token and "a@b:pw:t" the token "t". A fourth part is refused, so a
// password cannot contain a colon; an empty password is accepted, an empty email is not.
std::optional<SeedUser> parseUser(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3 || parts.at(0).isEmpty())
        return std::nullopt;
    return SeedUser{parts.at(0), parts.at(1), parts.size() == 3 ? parts.at(2) : QString()};
}

} // namespace

// `error` is written only when none is returned, and it must not be null.
std::optional<StandinOptions> StandinOptions::parse(const QStringList& arguments, QString* error)
{
    // parse() is used instead of process(), which would print the message and end the program by
    // itself.
    QCommandLineParser parser;
    parser.addOptions(optionList());
    // Unknown options and options without their value fail here; the first argument is skipped as
    // the program's name.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    // No option takes bare words, so a stray one is reported instead of being ignored.
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected argument: ") + parser.positionalArguments().constFirst();
        return std::nullopt;
    }

    StandinOptions options;
    bool ok = false;
    // "-1" and "abc" clear `ok`, while 70000 is a valid uint and needs the range test: narrowed to
    // quint16 it would turn into 4464.
    const uint port = parser.value(QStringLiteral("port")).toUInt(&ok);
    if (!ok || port > 65535) {
        *error = QStringLiteral("bad --port");
        return std::nullopt;
    }
    options.port = quint16(port);
    // value() is empty for an option that was not given, so without isSet() the default name would
    // be overwritten.
    if (parser.isSet(QStringLiteral("name")))
        options.name = parser.value(QStringLiteral("name"));
    for (const QString& text : parser.values(QStringLiteral("user"))) {
        const auto user = parseUser(text);
        if (!user) {
            *error = QStringLiteral("bad --user ") + text;
            return std::nullopt;
        }
        options.users.push_back(*user);
    }
    for (const QString& text : parser.values(QStringLiteral("fault"))) {
        // Splits at the first '=': "/api=slow:200" gives the route "/api" and the mode "slow:200".
        // A missing '=' (-1) or an empty route (0) is refused before Fault::parse is asked.
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        const auto fault = equals > 0 ? Fault::parse(text.mid(equals + 1)) : std::nullopt;
        if (!fault) {
            *error = QStringLiteral("bad --fault ") + text;
            return std::nullopt;
        }
        options.faults.emplace_back(text.left(equals), *fault);
    }
    // The list replaces the default regions instead of adding to them; "us,,jp" gives "us" and
    // "jp".
    if (parser.isSet(QStringLiteral("regions")))
        options.regions = parser.value(QStringLiteral("regions")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (parser.isSet(QStringLiteral("discovery-name")))
        options.discoveryName = parser.value(QStringLiteral("discovery-name"));
    // Needs no isSet(): without the option values() is empty, as the default is.
    options.txtRecords = parser.values(QStringLiteral("txt"));
    if (parser.isSet(QStringLiteral("txt-chunk"))) {
        options.txtChunk = parser.value(QStringLiteral("txt-chunk")).toInt(&ok);
        // A DNS character-string stores its length in one byte, hence the limit of 255.
        if (!ok || options.txtChunk < 1 || options.txtChunk > 255) {
            *error = QStringLiteral("bad --txt-chunk");
            return std::nullopt;
        }
    }
    if (parser.isSet(QStringLiteral("txt-mode"))) {
        options.txtMode = parser.value(QStringLiteral("txt-mode"));
        // The responder's own parser decides which modes exist; the option keeps the text, not the
        // parsed mode.
        if (!DnsTxtResponder::modeFromText(options.txtMode)) {
            *error = QStringLiteral("bad --txt-mode");
            return std::nullopt;
        }
    }
    if (parser.isSet(QStringLiteral("latest-version")))
        options.latestVersion = parser.value(QStringLiteral("latest-version"));
    if (parser.isSet(QStringLiteral("delete-code")))
        options.deleteCode = parser.value(QStringLiteral("delete-code"));
    options.tlsCertificate = parser.value(QStringLiteral("tls-cert"));
    options.tlsKey = parser.value(QStringLiteral("tls-key"));
    // The two differ in emptiness exactly when one was given without the other. The files
    // themselves are not opened here.
    if (options.tlsCertificate.isEmpty() != options.tlsKey.isEmpty()) {
        *error = QStringLiteral("--tls-cert and --tls-key go together");
        return std::nullopt;
    }
    return options;
}

// Each option takes two lines, such as "  --port N" with its description indented below.
QString StandinOptions::usage()
{
    QString text = QStringLiteral("usage: fernwick-standin-backend [options]\n");
    for (const QCommandLineOption& option : optionList()) {
        text += QStringLiteral("  --") + option.names().constFirst();
        if (!option.valueName().isEmpty())
            text += QLatin1Char(' ') + option.valueName();
        text += QStringLiteral("\n      ") + option.description() + QLatin1Char('\n');
    }
    return text;
}

} // namespace fw::standin
