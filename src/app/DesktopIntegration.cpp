/*
 * Creates the desktop back ends and keeps them registered with the process-wide access points for
 * as long as this object lives.
 */
#include "app/DesktopIntegration.h"

#include "base/AlertPresenter.h"
#include "platform/gui/DesktopShortcutBackend.h"
#include "platform/gui/DesktopUrlOpener.h"
#include "platform/gui/MessageBoxAlertPresenter.h"
#include "platform/UrlOpener.h"
#include "system/desktop/KeyboardShortcuts.h"

namespace fw {

DesktopIntegration::DesktopIntegration()
    : m_alerts(std::make_unique<MessageBoxAlertPresenter>())
    , m_urls(std::make_unique<DesktopUrlOpener>())
    , m_shortcuts(std::make_unique<DesktopShortcutBackend>())
{
    // Only raw pointers are handed out and the members keep ownership, so this object must outlive
    // their use.
    AlertPresenter::setShared(m_alerts.get());
    UrlOpener::setShared(m_urls.get());
    KeyboardShortcuts::shared().setBackend(m_shortcuts.get());
}

DesktopIntegration::~DesktopIntegration()
{
    // Unregistering comes before the members are destroyed, so no access point is left with a
    // dangling pointer.
    KeyboardShortcuts::shared().setBackend(nullptr);
    UrlOpener::setShared(nullptr);
    AlertPresenter::setShared(nullptr);
}

} // namespace fw
