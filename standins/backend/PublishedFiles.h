#pragma once

#include "Reply.h"

#include <optional>
#include <QHash>
#include <QJsonObject>
#include <QString>

namespace fw::standin {

// Files that tests publish at paths of their choosing: subscription configurations (with the name a
// server suggests through Content-Disposition) and feeds that replace the built-in update feed. A
// published file answers GET requests to its path in place of any built-in route of that path.
class PublishedFiles final
{
public:
    // {"path": "/...", "body": text, "content_type"?: text, "filename"?: text, "status"?: n}; the reason
    // in `error` when the object does not describe a file.
    bool publish(const QJsonObject& description, QString* error);
    void clear();
    std::optional<Reply> answer(const QString& path) const;
    QJsonObject toJson() const;

private:
    QHash<QString, Reply> m_files;
};

} // namespace fw::standin
