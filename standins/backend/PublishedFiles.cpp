/*
 * Turns JSON descriptions into ready replies and keeps them by path. publish() does the checking
 * and builds the whole Reply, headers included, so answer() is only a lookup that returns a copy.
 */
#include "PublishedFiles.h"

#include <QJsonArray>

namespace fw::standin {

namespace {

// The filename parameter of Content-Disposition: the plain quoted form for ASCII names, the RFC 5987
// form beside it for the others, as servers commonly send both.
QByteArray contentDisposition(const QString& filename)
{
    QByteArray plain = filename.toLatin1();
    // Backslashes are doubled before quotes are escaped; the other way round, the backslashes
    // added for the quotes would be doubled too.
    plain.replace('\\', "\\\\").replace('"', "\\\"");
    QByteArray header = QByteArrayLiteral("attachment; filename=\"") + plain + '"';
    bool ascii = true;
    for (const QChar c : filename)
        ascii = ascii && c.unicode() < 0x80;
    // The Latin-1 form above cannot carry every character, so the exact name is added as
    // percent-encoded UTF-8: "é.yaml" becomes %C3%A9.yaml.
    if (!ascii)
        header += QByteArrayLiteral("; filename*=UTF-8''") + filename.toUtf8().toPercentEncoding();
    return header;
}

} // namespace

bool PublishedFiles::publish(const QJsonObject& description, QString* error)
{
    const QString path = description.value(QLatin1String("path")).toString();
    // Path and body are the required members, and a failure leaves the published files as they
    // were. The error pointer is written without a check, so callers have to pass a valid one.
    if (!path.startsWith(QLatin1Char('/')) || !description.value(QLatin1String("body")).isString()) {
        *error = QStringLiteral("Expected {\"path\": \"/...\", \"body\": text, ...}");
        return false;
    }
    Reply reply = Reply::bytes(description.value(QLatin1String("content_type"))
                                   .toString(QStringLiteral("text/plain; charset=utf-8"))
                                   .toUtf8(),
                               description.value(QLatin1String("body")).toString().toUtf8(),
                               description.value(QLatin1String("status")).toInt(200));
    const QString filename = description.value(QLatin1String("filename")).toString();
    if (!filename.isEmpty())
        reply.headers.append({QByteArrayLiteral("Content-Disposition"), contentDisposition(filename)});
    // Publishing to a path again replaces the earlier file.
    m_files.insert(path, reply);
    return true;
}

void PublishedFiles::clear()
{
    m_files.clear();
}

std::optional<Reply> PublishedFiles::answer(const QString& path) const
{
    const auto found = m_files.constFind(path);
    return found == m_files.constEnd() ? std::nullopt : std::optional(*found);
}

QJsonObject PublishedFiles::toJson() const
{
    QJsonArray paths;
    for (auto it = m_files.constBegin(); it != m_files.constEnd(); ++it)
        paths.append(it.key());
    return {{QStringLiteral("files"), paths}};
}

} // namespace fw::standin
