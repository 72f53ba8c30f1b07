/*
 * Tells the user and ends the application when the core is marked running but its configuration
 * has no usable port. checkPortConfig tests this on the calling thread and queues an alert for the
 * main thread, whose button callback may open the configuration file before terminating. The
 * opener it uses is a process-wide function behind a mutex, with xdg-open standing in while none
 * is set.
 */
#include "config/ClashStatusTool.h"

#include "base/AlertPresenter.h"
#include "base/Localization.h"
#include "base/Logger.h"
#include "base/MainQueue.h"
#include "base/Paths.h"
#include "config/ApplicationTerminator.h"
#include "config/ConfigManager.h"

#include <mutex>
#include <QProcess>

namespace fw {

namespace {

// Position of "Edit Config" in the alert's button list, where "Quit" is 0; the two must change
// together.
constexpr int kEditConfigButton = 1;

std::mutex g_openerMutex;
ClashStatusTool::FileOpener g_opener;

void openFile(const QString& path)
{
    ClashStatusTool::FileOpener opener;
    {
        // The opener is copied under the lock and called after its release, so an opener that
        // calls setFileOpener cannot deadlock.
        std::lock_guard lock(g_openerMutex);
        opener = g_opener;
    }
    if (opener) {
        opener(path);
        return;
    }
    // A missing file or a desktop without an opener only costs the user the editor; the application
    // ends all the same.
    if (!QProcess::startDetached(QStringLiteral("xdg-open"), {path}))
        FW_LOG_INFO(QStringLiteral("xdg-open could not be started for ") + path);
}

} // namespace

bool ClashStatusTool::opensNoPort(const ClashConfig& cfg)
{
    // A configuration that serves SOCKS only still works; only one without any port is fatal.
    return cfg.mixedPort < 1 && cfg.port == 0 && cfg.socksPort < 1;
}

void ClashStatusTool::checkPortConfig(const std::shared_ptr<const ClashConfig>& cfg)
{
    // The null test must stay ahead of the dereference in opensNoPort.
    if (!ConfigManager::shared().isRunning() || !cfg || !opensNoPort(*cfg))
        return;
    Logger::log(QStringLiteral("checkPortConfig: ") + QString::number(cfg->mixedPort) + QLatin1Char(' '),
                ClashLogLevel::error, __FILE__, "checkPortConfig(cfg:)");

    AlertRequest alert;
    alert.messageText = Localization::localizedForSystem(QStringLiteral("Fernwick Start Error!"));
    alert.informativeText =
        Localization::localizedForSystem(QStringLiteral("Ports Open Fail, Please try to restart Fernwick"));
    alert.buttons = {Localization::localizedForSystem(QStringLiteral("Quit")), QStringLiteral("Edit Config")};
    alert.style = AlertStyle::warning;
    // The alert is captured by value because this function may return before the queued block
    // runs.
    MainQueue::async([alert] {
        AlertPresenter::show(alert, [](int button) {
            if (button == kEditConfigButton)
                openFile(Paths::configFolderPath() + QStringLiteral("config") + QStringLiteral(".yaml"));
            ApplicationTerminator::terminate();
        });
    });
}

void ClashStatusTool::setFileOpener(FileOpener opener)
{
    std::lock_guard lock(g_openerMutex);
    g_opener = std::move(opener);
}

} // namespace fw
