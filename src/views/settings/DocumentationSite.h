#pragma once

#include <QString>
#include <QUrl>

namespace fw {

// The service's documentation site (guide, help centre, terms and privacy policy), which the pages open
// in the browser. Its host is a deployment value: the placeholder below lies under a reserved name, so a
// real deployment must set its own.
class DocumentationSite final
{
public:
    static constexpr auto kPrivacyPolicyPath = "/legal/privacy-policy";

    DocumentationSite() = delete;

    static QString host();
    // The page at `path` (beginning with "/") on the site, over https.
    static QUrl page(const QString& path);
};

} // namespace fw
