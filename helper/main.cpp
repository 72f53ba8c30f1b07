// The privileged helper daemon "com.fernwick.desktop.proxyconfighelper": starts and stops the proxy core
// and sets the desktop's system proxy and DNS for the application, over a Unix socket (see
// src/system/helper/HelperProtocol.h and helper/HelperOptions.h).

#include "base/Clock.h"
#include "base/SettingsStore.h"
#include "helper/CallerIdentity.h"
#include "helper/HelperLog.h"
#include "helper/HelperOptions.h"
#include "helper/HelperServer.h"
#include "helper/HelperService.h"
#include "helper/RecordingDnsBackend.h"
#include "helper/ResolvectlDnsBackend.h"
#include "helper/SocketFolder.h"
#include "helper/SystemProxyController.h"
#include "helper/ToolRunner.h"
#include "platform/UnixSignalWatcher.h"
#include "system/helper/HelperInstallLayout.h"
#include "system/helper/HelperProtocol.h"

#include <csignal>
#include <cstdio>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

using namespace fw;

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "%s: %s\n", HelperProtocol::kHelperLabel, qPrintable(message));
    return 1;
}

std::unique_ptr<DnsBackend> makeDnsBackend(const HelperOptions& options)
{
    // The machine's DNS is only ever changed by the installed helper; a helper run by a user records.
    const ToolRunner rootTools(CallerIdentity::current(), QProcessEnvironment::systemEnvironment());
    const auto resolvectl = rootTools.find(QStringLiteral("resolvectl"));
    const bool useResolvectl =
        options.dnsBackend == HelperOptions::DnsBackendKind::resolvectl ||
        (options.dnsBackend == HelperOptions::DnsBackendKind::automatic && options.systemMode);
    if (useResolvectl && resolvectl)
        return std::make_unique<ResolvectlDnsBackend>(*resolvectl, rootTools);
    return std::make_unique<RecordingDnsBackend>(options.stateFolder + QStringLiteral("/dns_services.json"));
}

} // namespace

int main(int argc, char** argv)
{
    // Sockets report a vanished peer as an error; the signal would end the helper.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QLatin1String(HelperProtocol::kHelperLabel));
    QCoreApplication::setApplicationVersion(HelperService::version());

    QString error;
    const auto options = HelperOptions::parse(QCoreApplication::arguments(), &error);
    if (!options)
        return fail(error);
    if (options->printVersion) {
        std::printf("%s\n", qPrintable(HelperService::version()));
        return 0;
    }
    Clock::setScaleForTesting(options->timeScale);

    const CallerIdentity served = CallerIdentity::forUid(options->servedUid, options->servedUid);
    if (!QDir().mkpath(options->stateFolder) ||
        !QFile::setPermissions(options->stateFolder,
                               HelperOptions::stateFolderPermissions(served.uid, ::geteuid())))
        return fail(QStringLiteral("cannot prepare the state folder ") + options->stateFolder);

    auto folder = SocketFolder::bind(options->socketPath, served.uid, served.gid, &error);
    if (!folder)
        return fail(error);

    // The desktop's proxy tools act on the served user's session, so they run as that user.
    ToolRunner desktopTools(served, served.sessionEnvironment(QProcessEnvironment::systemEnvironment()));
    HelperService service(
        std::make_unique<SystemProxyController>(options->stateFolder + QLatin1Char('/') +
                                                    QLatin1String(HelperInstallLayout::kProxyStateFileName),
                                                std::move(desktopTools)),
        makeDnsBackend(*options),
        std::make_unique<SettingsStore>(options->stateFolder + QLatin1Char('/') +
                                        QLatin1String(HelperProtocol::kHelperLabel) +
                                        QStringLiteral(".json")));
    HelperServer server(PeerAccessPolicy(served.uid), service);
    if (!server.listen(folder->takeListeningDescriptor()))
        return fail(QStringLiteral("cannot serve on ") + options->socketPath);

    UnixSignalWatcher signals({SIGTERM, SIGINT});
    QObject::connect(&signals, &UnixSignalWatcher::signalReceived, &app,
                     [](int) { QCoreApplication::quit(); });

    qCInfo(lcHelper) << "serving uid" << served.uid << "on" << options->socketPath;
    // The line that tells whoever started the helper that it takes requests.
    std::printf("%s listening on %s\n", HelperProtocol::kHelperLabel, qPrintable(options->socketPath));
    std::fflush(stdout);

    const int status = app.exec();
    folder->removeSocket();
    return status;
}
