#pragma once

#include <memory>

namespace fw {

class DesktopShortcutBackend;
class DesktopUrlOpener;
class MessageBoxAlertPresenter;

// The desktop's side of the platform layers, installed for the life of the application: modal alerts
// as message boxes, addresses opened in the user's browser, and the global shortcuts' keys. Made in
// main() once the application object of Qt exists; uninstalls everything when destroyed.
class DesktopIntegration final
{
public:
    DesktopIntegration();
    ~DesktopIntegration();
    DesktopIntegration(const DesktopIntegration&) = delete;
    DesktopIntegration& operator=(const DesktopIntegration&) = delete;

private:
    std::unique_ptr<MessageBoxAlertPresenter> m_alerts;
    std::unique_ptr<DesktopUrlOpener> m_urls;
    std::unique_ptr<DesktopShortcutBackend> m_shortcuts;
};

} // namespace fw
