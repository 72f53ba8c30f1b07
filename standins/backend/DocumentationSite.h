#pragma once

#include <optional>
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fw::standin {

// The service's documentation site as the settings pages open it: the guide at "/", the help centre's
// questions and contact page, and the terms and privacy documents. Small HTML pages, each with a title.
class DocumentationSite final
{
public:
    static QStringList paths();
    // The page at `path`, or none when the site has no such page.
    static std::optional<QByteArray> page(const QString& path);
};

} // namespace fw::standin
