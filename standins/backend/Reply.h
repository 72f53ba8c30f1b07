#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

namespace fw::standin {

// One answer of the stand-in before it is written: status, content type and body.
struct Reply
{
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    // Headers beyond the content type, such as a Content-Disposition name.
    QList<QPair<QByteArray, QByteArray>> headers;

    static Reply json(const QJsonObject& object, int status = 200)
    {
        return {status, QByteArrayLiteral("application/json"),
                QJsonDocument(object).toJson(QJsonDocument::Compact)};
    }

    // The backend's error shape: {"error": {"code": code, "message": message}}.
    static Reply error(int status, int code, const QString& message)
    {
        return json({{QStringLiteral("error"),
                      QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}}}},
                    status);
    }

    static Reply bytes(const QByteArray& contentType, const QByteArray& body, int status = 200)
    {
        return {status, contentType, body};
    }
};

} // namespace fw::standin
