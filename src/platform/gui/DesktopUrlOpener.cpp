#include "platform/gui/DesktopUrlOpener.h"

#include <QDesktopServices>

namespace fw {

bool DesktopUrlOpener::open(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace fw
