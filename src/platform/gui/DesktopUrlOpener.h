#pragma once

#include "platform/UrlOpener.h"

namespace fw {

// Addresses open through the desktop (QDesktopServices: the XDG portal or xdg-open, the user's default
// browser for web pages). The application installs one at launch with UrlOpener::setShared.
class DesktopUrlOpener final : public UrlOpener
{
public:
    bool open(const QUrl& url) override;
};

} // namespace fw
