// Fernwick: the tray client of a proxy subscription service. main() makes Qt's application object, hands
// the launch to a running instance when there is one, and otherwise runs the application object.

#include "app/DesktopIntegration.h"
#include "app/FernwickApp.h"
#include "app/ServiceWiring.h"
#include "app/SharedAppServices.h"
#include "backend/LumoStore.h"
#include "base/Clock.h"
#include "base/Logger.h"
#include "base/MemoryRelease.h"
#include "platform/SingleInstance.h"
#include "system/network/NetworkChangeNotifier.h"
#include "views/style/Theme.h"

#include <cstdio>
#include <QApplication>

int main(int argc, char* argv[])
{
    fw::MemoryRelease::shareOneHeap();
    fw::ServiceWiring::install();
    fw::Clock::applyScaleFromEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fernwick"));
    QApplication::setApplicationVersion(QStringLiteral(FERNWICK_VERSION));
    // The application lives in the tray: closing the settings window does not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    const QStringList urls = fw::FernwickApp::urlArguments(QApplication::arguments());
    fw::SingleInstance instance;
    if (instance.claim() == fw::SingleInstance::Role::secondary) {
        if (instance.forward(urls))
            return 0;
        std::fprintf(stderr, "fernwick: the running instance did not take the message\n");
        return 1;
    }

    int status = 0;
    {
        fw::DesktopIntegration desktop;
        fw::SharedAppServices services;
        fw::FernwickApp fernwick(services);
        fw::Theme::shared().follow(fw::LumoStore::shared());
        QObject::connect(&instance, &fw::SingleInstance::messageReceived, &fernwick,
                         &fw::FernwickApp::handleInstanceMessage);
        fernwick.launch(urls);
        status = QApplication::exec();
        fw::NetworkChangeNotifier::stop();
    }
    fw::Logger::shared().flush();
    return status;
}
