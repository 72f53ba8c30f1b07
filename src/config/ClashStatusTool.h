#pragma once

#include "models/ClashConfig.h"

#include <functional>
#include <memory>
#include <QString>

namespace fw {

// Guards one fatal start condition: the core says it runs, but its configuration opened no proxy port.
// The user is told, may open the default configuration file, and the application ends.
class ClashStatusTool final
{
public:
    // Opens a file in the user's editor for it.
    using FileOpener = std::function<void(const QString& path)>;

    ClashStatusTool() = delete;

    // Shows the port alert when the core is marked running (ConfigManager) and `cfg` opens neither a
    // mixed, an HTTP nor a SOCKS port. May be called on any thread; the alert is shown on the main
    // thread. Whatever the user chooses, the application then ends through ApplicationTerminator;
    // "Edit Config" first opens "config.yaml" of the configuration folder.
    static void checkPortConfig(const std::shared_ptr<const ClashConfig>& cfg);

    // Whether `cfg` opens no port at all.
    static bool opensNoPort(const ClashConfig& cfg);

    // Replaces the opener ("xdg-open" by default); an empty opener restores it.
    static void setFileOpener(FileOpener opener);
};

} // namespace fw
