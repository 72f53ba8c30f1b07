#pragma once

#include <optional>
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fw {

// DNS messages of a TXT look-up, built and read by c-ares.
class DnsTxtMessage final
{
public:
    // A recursive TXT query for `name` with the ID 0 that RFC 8484 recommends; none for a name c-ares
    // refuses.
    static std::optional<QByteArray> query(const QString& name);

    // The TXT records of an answer message in answer order, each one text: its character-strings
    // joined without a separator. An answer without records (NXDOMAIN included) gives an empty list;
    // none when the message is malformed. Records that are not UTF-8 are left out.
    static std::optional<QStringList> answerTexts(const QByteArray& message);

    // Whether the message carries the TC flag: the server cut the answer short, so its records are not
    // the whole set (RFC 2181, section 9) and must not be used as if they were.
    static bool isTruncated(const QByteArray& message);
};

} // namespace fw
