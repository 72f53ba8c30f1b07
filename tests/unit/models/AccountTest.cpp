/*
 * Checks how an Account is written to JSON, compared, and read back in a strict and a lenient way.
 * The strict readers, fromJson and decode, refuse the record when a key is missing or has the
 * wrong kind, and the error names the key. The lenient reader gives an account for every row here,
 * with the default in place of a value it can't use.
 */
#include "models/Account.h"

#include "ModelsTestSupport.h"

using namespace fw;
using namespace fw::test;

namespace {

Account member()
{
    return Account{.email = QStringLiteral("ada@example.com"),
                   .is_vip = true,
                   .vip_level = 2,
                   .is_active = true,
                   .vip_expiry = QStringLiteral("2025-12-31 23:59:59"),
                   .is_oauth = false};
}

} // namespace

TEST(Account, StrictRoundTripAndMissingKey)
{
    const Account account = member();
    const auto decoded = Account::fromJson(account.toJsonBytes());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, account);
    EXPECT_EQ(account.toJson().size(), 6);

    QJsonObject stored = account.toJson();
    stored.remove(QStringLiteral("is_oauth"));
    const auto withoutOauth = Account::decode(stored);
    ASSERT_FALSE(withoutOauth);
    EXPECT_EQ(withoutOauth.error().description(), QStringLiteral("is_oauth: key not found"));

    stored = account.toJson();
    // Strict reading does not turn the text "2" into a number.
    stored.insert(QStringLiteral("vip_level"), QStringLiteral("2"));
    EXPECT_FALSE(Account::decode(stored));
}

TEST(Account, EqualityComparesAllFields)
{
    Account other = member();
    EXPECT_EQ(other, member());
    // One differing field is enough to make two accounts unequal.
    other.vip_expiry = QStringLiteral("2026-01-01");
    EXPECT_NE(other, member());
    EXPECT_EQ(Account(), Account{});
}

TEST(Account, LenientTable)
{
    struct Row
    {
        const char* json;
        Account expected;
    };
    // A fraction is cut toward zero, so 3.9 gives 3 and -3.9 gives -3, and true and false count as
    // 1 and 0. A number too large for an integer, such as 1e300, leaves the default.
    const Row rows[] = {
        {"{'email': 'a@b.c', 'is_vip': true, 'vip_level': 3, 'is_active': true, 'vip_expiry': 'soon', "
         "'is_oauth': true}",
         {QStringLiteral("a@b.c"), true, 3, true, QStringLiteral("soon"), true}},
        // Numbers are not Booleans and texts are not numbers.
        {"{'is_vip': 1, 'vip_level': '2'}", {}},
        {"{'vip_level': 3.9}", {.vip_level = 3}},
        {"{'vip_level': -3.9}", {.vip_level = -3}},
        {"{'vip_level': true}", {.vip_level = 1}},
        {"{'vip_level': false}", {.vip_level = 0}},
        {"{'vip_level': 1e300}", {}},
        {"{'vip_level': null, 'email': null, 'is_active': 'true'}", {}},
        {"{'email': 42, 'vip_expiry': ['x']}", {}},
        {"[]", {}},
        {"{}", {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Account::fromJsonLenient(jsonValue(row.json)), row.expected) << row.json;

    // Even a value that is no object, null or undefined gives a default account.
    EXPECT_EQ(Account::fromJsonLenient(QJsonValue(QStringLiteral("account"))), Account());
    EXPECT_EQ(Account::fromJsonLenient(QJsonValue()), Account());
    EXPECT_EQ(Account::fromJsonLenient(QJsonValue(QJsonValue::Undefined)), Account());
}
