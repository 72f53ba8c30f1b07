/*
 * Builds backend answers in memory and keeps the resolvers of requests left unanswered.
 * planCatalogue() assembles its JSON from offer(), while refused() carries the failure in an error
 * object and a status code. heldResolvers() hands each caller the same list.
 */
#include "CannedAnswers.h"

#include <QJsonArray>
#include <QJsonObject>

namespace fw::shots {

namespace {

QJsonObject offer(int id, const char* title, const char* badge, const char* bullet, double price)
{
    // The two-argument arg() fills %1 and %2 in one pass, so a percent sign inside a text, as in
    // "Save 15%", is not scanned again.
    const QString body =
        QStringLiteral("<span class=\"badge text-bg-light\">%1</span><ul><li><span class=\"d-inline-block "
                       "bg-success rounded-circle p-1 gap-2\"></span>%2</span></li></ul>")
            .arg(QString::fromUtf8(badge), QString::fromUtf8(bullet));
    return {{QStringLiteral("id"), id},
            {QStringLiteral("title"), QString::fromUtf8(title)},
            {QStringLiteral("body"), body},
            {QStringLiteral("currency"), QStringLiteral("USD")},
            {QStringLiteral("price"), price},
            {QStringLiteral("checkout_url"),
             QStringLiteral("https://shop.fernwick.example/checkout/%1").arg(id)}};
}

} // namespace

QList<JsonResolver>& heldResolvers()
{
    // Built on the first call, so it can be used whatever order the files' statics are initialised
    // in.
    static QList<JsonResolver> held;
    return held;
}

JsonAnswer refused(int code, const QString& message)
{
    // A refusal is fulfilled too: the caller learns of it from the code, given both in the body
    // and as the status.
    return JsonAnswer::fulfilled(
        QJsonObject{{QStringLiteral("error"),
                     QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}}}},
        code);
}

JsonAnswer planCatalogue()
{
    const QJsonArray plans{offer(1, "Monthly", "Flexible", "All regions, unlimited traffic", 9.99),
                           offer(2, "Quarterly", "Popular", "Save 15% against monthly", 25.49),
                           offer(3, "Yearly", "Best value", "Save 40% against monthly", 71.99)};
    return JsonAnswer::fulfilled(QJsonObject{{QStringLiteral("plan"), plans}}, 200);
}

} // namespace fw::shots
