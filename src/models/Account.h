#pragma once

#include "models/JsonResult.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace fw {

// The signed-in user's account as the backend describes it. The field names are the backend's keys.
struct Account
{
    QString email;
    bool is_vip = false;
    qint64 vip_level = 0;
    bool is_active = false;
    // Kept exactly as the backend writes it; never parsed.
    QString vip_expiry;
    bool is_oauth = false;

    // The stored copy: all six keys required with their exact kinds.
    static JsonResult<Account> decode(const QJsonValue& value);
    static JsonResult<Account> fromJson(const QByteArray& bytes);
    QJsonObject toJson() const;
    QByteArray toJsonBytes() const;

    // The backend's answers: each field that is missing or of another kind falls back to the empty
    // account's value; anything but an object gives the empty account. Never fails.
    static Account fromJsonLenient(const QJsonValue& json);

    bool operator==(const Account&) const = default;
};

} // namespace fw
