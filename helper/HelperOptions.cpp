/*
 * Turns the helper's argument list into a checked HelperOptions value and chooses the permissions
 * of its state folder. Parsing first settles whether this is system mode, because the rules for
 * the served user and the default state folder depend on it. An argument that fails its check ends
 * parsing at once with a message in `error` and no options, so a caller never gets a half-filled
 * result.
 */
#include "helper/HelperOptions.h"

#include "system/helper/HelperInstallLayout.h"
#include "system/helper/HelperProtocol.h"

#include <QCommandLineParser>
#include <QDir>
#include <unistd.h>

namespace fw {

std::optional<HelperOptions> HelperOptions::parse(const QStringList& arguments, QString* error)
{
    QCommandLineParser parser;
    const QCommandLineOption socket(QStringLiteral("socket"), QStringLiteral("Listen on this socket path."),
                                    QStringLiteral("path"));
    const QCommandLineOption serveUid(QStringLiteral("serve-uid"),
                                      QStringLiteral("The user served besides root."), QStringLiteral("uid"));
    const QCommandLineOption stateDir(QStringLiteral("state-dir"),
                                      QStringLiteral("The helper's state folder."), QStringLiteral("dir"));
    const QCommandLineOption dnsBackend(QStringLiteral("dns-backend"),
                                        QStringLiteral("recording or resolvectl."), QStringLiteral("kind"));
    const QCommandLineOption timeScale(QStringLiteral("time-scale"),
                                       QStringLiteral("Scale of delays (tests)."), QStringLiteral("factor"));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Print the version."));
    parser.addOptions({socket, serveUid, stateDir, dnsBackend, timeScale, version});
    // parse() reports a failure such as an unknown option or a missing value by returning false,
    // where process() would end the program itself.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected argument: ") + parser.positionalArguments().first();
        return std::nullopt;
    }

    HelperOptions options;
    options.printVersion = parser.isSet(version);
    // Root alone does not make system mode: root started with --socket gets the user-mode
    // defaults, so it serves its own uid unless --serve-uid says otherwise.
    options.systemMode = !parser.isSet(socket) && ::geteuid() == 0;
    options.socketPath = parser.isSet(socket) ? parser.value(socket) : HelperProtocol::systemSocketPath();
    if (!QDir::isAbsolutePath(options.socketPath)) {
        *error = QStringLiteral("--socket needs an absolute path");
        return std::nullopt;
    }

    if (parser.isSet(serveUid)) {
        bool ok = false;
        // Only a decimal number that fits an unsigned int passes: "1000" gives 1000, while "-1",
        // "bob" and an empty value leave `ok` false. User names are not looked up.
        const uint uid = parser.value(serveUid).toUInt(&ok);
        if (!ok) {
            *error = QStringLiteral("--serve-uid needs a numeric uid");
            return std::nullopt;
        }
        options.servedUid = uid_t(uid);
        // Only root may serve someone else.
        if (::geteuid() != 0 && options.servedUid != ::getuid()) {
            *error = QStringLiteral("only root can serve another user");
            return std::nullopt;
        }
    } else if (options.systemMode && !options.printVersion) {
        *error = QStringLiteral("the installed helper needs --serve-uid");
        return std::nullopt;
    } else {
        // Reached in user mode without --serve-uid, and by root asking only for the version, which
        // therefore needs no served user.
        options.servedUid = ::getuid();
    }

    // The application looks for the proxy state file in the same places (HelperProxyState::stateFilePath()).
    if (parser.isSet(stateDir))
        options.stateFolder = QDir::cleanPath(parser.value(stateDir));
    else if (options.systemMode)
        options.stateFolder = HelperInstallLayout::stateFolderPath();
    else
        options.stateFolder = HelperInstallLayout::userStateFolderPath();

    // Without this option the kind stays `automatic`, which cannot be asked for by name.
    if (parser.isSet(dnsBackend)) {
        const QString kind = parser.value(dnsBackend);
        if (kind == QLatin1String("recording")) {
            options.dnsBackend = DnsBackendKind::recording;
        } else if (kind == QLatin1String("resolvectl")) {
            options.dnsBackend = DnsBackendKind::resolvectl;
        } else {
            *error = QStringLiteral("--dns-backend is recording or resolvectl");
            return std::nullopt;
        }
    }

    // A factor of 0.1 turns a ten-second time-out into one second. Zero and negative factors are
    // refused, since no delay could be scaled by them sensibly.
    if (parser.isSet(timeScale)) {
        bool ok = false;
        options.timeScale = parser.value(timeScale).toDouble(&ok);
        if (!ok || options.timeScale <= 0) {
            *error = QStringLiteral("--time-scale needs a positive number");
            return std::nullopt;
        }
    }
    return options;
}

QFileDevice::Permissions HelperOptions::stateFolderPermissions(uid_t servedUid, uid_t helperUid)
{
    const QFileDevice::Permissions own =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    if (servedUid == helperUid)
        return own;
    // Reading lets the served user list and watch the folder, and the execute bits let them reach
    // files inside it. Writing stays with the owner, so no one else but root can replace or remove
    // the state file.
    return own | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
           QFileDevice::ExeOther;
}

} // namespace fw
