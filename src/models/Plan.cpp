#include "models/Plan.h"

#include "models/JsonObjectReader.h"

#include <QHash>
#include <QRegularExpression>

namespace fw {

using namespace Qt::StringLiterals;

namespace {

constexpr auto kId = "id"_L1;
constexpr auto kTitle = "title"_L1;
constexpr auto kBody = "body"_L1;
constexpr auto kCurrency = "currency"_L1;
constexpr auto kPrice = "price"_L1;
constexpr auto kCheckoutUrl = "checkout_url"_L1;

// The backend's markup has always been cut with these expressions under ICU rules, where "." stops at
// every line terminator (CR, LF, VT, FF, NEL, LS, PS). PCRE2 stops only at LF unless told otherwise:
// "(*ANY)" gives it the same set. After that prefix each expression is the established one, character
// for character.
constexpr auto kLineHandling = "(*ANY)"_L1;
constexpr auto kBadgePattern = R"(<span class="badge text-bg-light">(.*?)<\/span>)"_L1;
constexpr auto kBadgeTextPattern = R"(>(.*?)<)"_L1;
constexpr auto kBulletPattern =
    R"(<span class=\"d-inline-block bg-success rounded-circle p-1 gap-2\"><\/span>(.*?)<\/span><\/li>)"_L1;
constexpr auto kBulletTextPattern = R"(<\/span>(.*?)<\/span>)"_L1;
constexpr qsizetype kClosingSpanLength = 7;
constexpr auto kClosingSpan = "</span>"_L1;

// Compiled once per thread: plans are decoded and shown on whatever thread asks.
const QRegularExpression& expression(QLatin1StringView pattern)
{
    thread_local QHash<QString, QRegularExpression> compiled;
    auto it = compiled.find(pattern);
    if (it == compiled.end())
        it = compiled.insert(pattern, QRegularExpression(kLineHandling + pattern));
    return *it;
}

std::optional<QString> firstMatch(QLatin1StringView pattern, const QString& text)
{
    const auto match = expression(pattern).match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(0);
}

} // namespace

JsonResult<Plan> Plan::decode(const QJsonValue& value)
{
    Plan plan;
    JsonObjectReader reader(value);
    reader.read(kId, plan.id);
    reader.read(kTitle, plan.title);
    reader.read(kBody, plan.body);
    reader.read(kCurrency, plan.currency);
    reader.read(kPrice, plan.price);
    reader.read(kCheckoutUrl, plan.checkoutUrl);
    if (!reader)
        return reader.takeError();
    return plan;
}

QJsonObject Plan::toJson() const
{
    return {{kId, id},       {kTitle, title},
            {kBody, body},   {kCurrency, currency},
            {kPrice, price}, {kCheckoutUrl, checkoutUrl}};
}

std::optional<QString> Plan::badgeText() const
{
    const auto badge = firstMatch(kBadgePattern, body);
    if (!badge)
        return std::nullopt;
    const auto inner = firstMatch(kBadgeTextPattern, *badge);
    if (!inner)
        return std::nullopt;
    return inner->mid(1, inner->size() - 2);
}

std::optional<QString> Plan::bulletText() const
{
    const auto bullet = firstMatch(kBulletPattern, body);
    if (!bullet)
        return std::nullopt;
    const auto inner = firstMatch(kBulletTextPattern, *bullet);
    if (!inner)
        return std::nullopt;
    return inner->mid(kClosingSpanLength).remove(kClosingSpan);
}

} // namespace fw
