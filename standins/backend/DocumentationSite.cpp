/*
 * Serves a fixed set of small HTML pages from one table. paths() lists the table's paths and
 * page() renders the entry whose path matches, so a new row is enough to add a page to both.
 */
#include "DocumentationSite.h"

#include <QList>

namespace fw::standin {

namespace {

struct Page
{
    const char* path;
    const char* title;
    const char* text;
};

// Paths need to stay ASCII because they are read as Latin-1, while titles and texts are read as
// UTF-8 and escaped, so they are written here as plain text without markup.
const Page kPages[] = {
    {"/", "Fernwick Guide", "How to connect, choose a node and switch between rule, global and direct mode."},
    {"/help-center/faq", "Frequently Asked Questions", "Answers to the questions subscribers ask most."},
    {"/help-center/faq/missing-a-purchase", "Missing a Purchase",
     "A purchase that does not show in the account: sign out, sign in again and refresh the session."},
    {"/help-center/faq/cancel-a-subscription", "Cancel a Subscription",
     "A subscription is cancelled where it was bought; the account keeps its time until the period ends."},
    {"/help-center/contact-us", "Contact Support",
     "Write to support from the feedback page of the settings."},
    {"/legal/terms-of-use", "Terms of Use", "The terms under which the service is offered."},
    {"/legal/privacy-policy", "Privacy Policy", "What the service keeps about its users, and for how long."},
};

QByteArray escaped(const char* text)
{
    return QString::fromUtf8(text).toHtmlEscaped().toUtf8();
}

} // namespace

QStringList DocumentationSite::paths()
{
    QStringList paths;
    for (const Page& page : kPages)
        paths.append(QString::fromLatin1(page.path));
    return paths;
}

std::optional<QByteArray> DocumentationSite::page(const QString& path)
{
    for (const Page& page : kPages) {
        // The comparison is exact: "/help-center/faq" is found, but "/help-center/faq/" or a path
        // with a query string is not.
        if (path != QLatin1String(page.path))
            continue;
        return QByteArrayLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") +
               escaped(page.title) + QByteArrayLiteral("</title></head>\n<body><h1>") + escaped(page.title) +
               QByteArrayLiteral("</h1>\n<p>") + escaped(page.text) +
               QByteArrayLiteral("</p></body></html>\n");
    }
    return std::nullopt;
}

} // namespace fw::standin
