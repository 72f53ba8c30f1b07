#pragma once

#include "models/JsonResult.h"

#include <optional>
#include <QJsonObject>
#include <QString>

namespace fw {

// One offer of the backend's plan catalogue. A plan is its `id`: two plans with the same id are equal.
struct Plan
{
    qint64 id = 0;
    QString title;
    // An HTML fragment.
    QString body;
    QString currency;
    double price = 0;
    QString checkoutUrl;

    // All six keys are required: "id" an integer, "price" a number, the others strings.
    static JsonResult<Plan> decode(const QJsonValue& value);
    QJsonObject toJson() const;

    // The text of the body's first light badge, up to the next tag; none without such a badge.
    std::optional<QString> badgeText() const;
    // The text of the body's first list item that starts with the green circle marker, without its
    // closing tags; none without such an item.
    std::optional<QString> bulletText() const;

    bool operator==(const Plan& other) const { return id == other.id; }
};

} // namespace fw
