/*
 * Converts an account to and from JSON with two levels of strictness. The strict path reads the
 * fields through one reader and returns either a complete account or the reader's error, while the
 * lenient path checks each value itself and puts a default where it does not fit. Both use the
 * same keys as the encoder, so a stored account can be read back by either.
 */
#include "models/Account.h"

#include "models/JsonObjectReader.h"

#include <cmath>

namespace fw {

using namespace Qt::StringLiterals;

namespace {

constexpr auto kEmail = "email"_L1;
constexpr auto kIsVip = "is_vip"_L1;
constexpr auto kVipLevel = "vip_level"_L1;
constexpr auto kIsActive = "is_active"_L1;
constexpr auto kVipExpiry = "vip_expiry"_L1;
constexpr auto kIsOauth = "is_oauth"_L1;

// Any number counts, its fraction cut toward zero; true and false count as 1 and 0. A number beyond
// the 64-bit range has no integer value and takes the fallback.
qint64 lenientLevel(const QJsonValue& value)
{
    // A JSON boolean is not a number to QJsonValue, so it needs its own branch before the number
    // check.
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    if (!value.isDouble())
        return 0;
    // Whole numbers are tried first because a double is exact only up to 2^53: 9007199254740993
    // would come back as 9007199254740992.
    if (auto integer = json::integralValue(value))
        return *integer;
    // For 2.9 this gives 2 and for -2.9 it gives -2. The second integralValue call decides whether
    // the result fits, since casting an oversized double to an integer is undefined.
    const double truncated = std::trunc(value.toDouble());
    return json::integralValue(QJsonValue(truncated)).value_or(0);
}

} // namespace

JsonResult<Account> Account::decode(const QJsonValue& value)
{
    Account account;
    JsonObjectReader reader(value);
    reader.read(kEmail, account.email);
    reader.read(kIsVip, account.is_vip);
    reader.read(kVipLevel, account.vip_level);
    reader.read(kIsActive, account.is_active);
    reader.read(kVipExpiry, account.vip_expiry);
    reader.read(kIsOauth, account.is_oauth);
    // One check after the last read is enough; on failure the partly filled account is dropped and
    // only the error leaves.
    if (!reader)
        return reader.takeError();
    return account;
}

JsonResult<Account> Account::fromJson(const QByteArray& bytes)
{
    return json::decodeDocument(bytes, decode);
}

QJsonObject Account::toJson() const
{
    return {{kEmail, email},        {kIsVip, is_vip},         {kVipLevel, vip_level},
            {kIsActive, is_active}, {kVipExpiry, vip_expiry}, {kIsOauth, is_oauth}};
}

QByteArray Account::toJsonBytes() const
{
    return json::toBytes(toJson());
}

Account Account::fromJsonLenient(const QJsonValue& json)
{
    Account account;
    if (!json.isObject())
        return account;
    const QJsonObject object = json.toObject();
    const auto text = [&](QLatin1StringView key) {
        const QJsonValue value = object.value(key);
        // Nothing is converted: a number or null gives an empty text, as a missing key does.
        return value.isString() ? value.toString() : QString();
    };
    const auto flag = [&](QLatin1StringView key) {
        const QJsonValue value = object.value(key);
        // Stricter than the level: 1 and "true" both give false here, although the level accepts
        // true as 1.
        return value.isBool() && value.toBool();
    };
    account.email = text(kEmail);
    account.is_vip = flag(kIsVip);
    account.vip_level = lenientLevel(object.value(kVipLevel));
    account.is_active = flag(kIsActive);
    account.vip_expiry = text(kVipExpiry);
    account.is_oauth = flag(kIsOauth);
    return account;
}

} // namespace fw
