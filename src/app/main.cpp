#include "base/Logger.h"
#include "platform/UnixSignalWatcher.h"

#include <QApplication>

#include <csignal>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fernwick"));
    QApplication::setApplicationVersion(QStringLiteral(FERNWICK_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);

    FW_LOG_INFO(QStringLiteral("================== Fernwick %1 started ==================").arg(QStringLiteral(FERNWICK_VERSION)));

    fw::UnixSignalWatcher signalWatcher({SIGINT, SIGTERM, SIGHUP});
    QObject::connect(&signalWatcher, &fw::UnixSignalWatcher::signalReceived, &app, [](int signal) {
        FW_LOG_INFO(QStringLiteral("received signal %1, quitting").arg(signal));
        QApplication::quit();
    });

    const int status = QApplication::exec();
    fw::Logger::shared().flush();
    return status;
}
