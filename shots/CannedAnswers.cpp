#include "CannedAnswers.h"

#include <QJsonObject>

namespace fw::shots {

QList<JsonResolver>& heldResolvers()
{
    static QList<JsonResolver> held;
    return held;
}

JsonAnswer refused(int code, const QString& message)
{
    return JsonAnswer::fulfilled(
        QJsonObject{{QStringLiteral("error"),
                     QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}}}},
        code);
}

} // namespace fw::shots
