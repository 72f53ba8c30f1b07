#include "BackendServer.h"
#include "StandinOptions.h"

#include <csignal>
#include <QCoreApplication>
#include <QTextStream>

// fernwick-standin-backend: see StandinOptions::usage(). Prints one readiness line,
// "fernwick-standin-backend NAME listening on https://127.0.0.1:PORT" (http without a certificate), once
// it accepts connections.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (app.arguments().contains(QLatin1String("--help"))) {
        QTextStream(stdout) << fw::standin::StandinOptions::usage();
        return 0;
    }
    QString error;
    const auto options = fw::standin::StandinOptions::parse(app.arguments(), &error);
    if (!options) {
        err << "fernwick-standin-backend: " << error << '\n' << fw::standin::StandinOptions::usage();
        return 2;
    }
    // A reader that closed our standard output must not end the server: its log lines just get lost.
    std::signal(SIGPIPE, SIG_IGN);

    fw::standin::BackendServer server(*options);
    if (server.listen(options->port, &error) == 0) {
        err << "fernwick-standin-backend: " << error << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "fernwick-standin-backend " << options->name << " listening on "
                        << server.baseUrl() << Qt::endl;
    return app.exec();
}
