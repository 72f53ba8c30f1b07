/*
 * Checks how the plan catalogue is decoded, which error text a bad catalogue gives, and how the
 * badge and bullet texts are cut out of a plan's HTML body. JSON is written with single quotes and
 * passes through jsonText first, so no value in it may contain an apostrophe. The body tests skip
 * JSON and set the body directly. Plans compare equal by id alone, so checks on other fields have
 * to name those fields.
 */
#include "models/PlanResponse.h"
#include "ModelsTestSupport.h"

#include <QJsonArray>
#include <thread>

using namespace fw;
using namespace fw::test;

namespace {

const char* const kCatalogue = "{'error': 0, 'message': '', 'plan': ["
                               " {'id': 1, 'title': 'Monthly', 'body': '<p>x</p>', 'currency': 'USD', "
                               "'price': 9.99, 'checkout_url': 'https://pay.example/1'},"
                               " {'id': 12, 'title': 'Yearly', 'body': '', 'currency': 'USD', 'price': 99, "
                               "'checkout_url': 'https://pay.example/12'}]}";

// Sets only the body and leaves every other field at its default, which is enough for the badge
// and bullet tables.
Plan withBody(const QString& body)
{
    Plan plan;
    plan.body = body;
    return plan;
}

// The class list has to match in full: the table's text-bg-dark span gives no badge.
constexpr auto kBadgeOpen = "<span class=\"badge text-bg-light\">";
// The marker contains a complete, empty span of its own, so the wanted text begins after that
// span's closing tag.
constexpr auto kMarker = "<li><span class=\"d-inline-block bg-success rounded-circle p-1 gap-2\"></span>";

} // namespace

TEST(PlanResponse, DecodesTheCatalogueInOrder)
{
    const auto response = PlanResponse::fromJson(jsonText(kCatalogue));
    ASSERT_TRUE(response) << response.error().description().toStdString();
    // Stops the test here if the size is wrong, since the lines below index both elements.
    ASSERT_EQ(response->plan.size(), 2);
    const Plan& monthly = response->plan[0];
    EXPECT_EQ(monthly.id, 1);
    EXPECT_EQ(monthly.title, QStringLiteral("Monthly"));
    EXPECT_EQ(monthly.currency, QStringLiteral("USD"));
    EXPECT_DOUBLE_EQ(monthly.price, 9.99);
    EXPECT_EQ(monthly.checkoutUrl, QStringLiteral("https://pay.example/1"));
    // The catalogue writes this price as 99, without a fraction; it must still be read as a
    // floating-point number.
    EXPECT_DOUBLE_EQ(response->plan[1].price, 99);

    const auto again = PlanResponse::decode(response->toJson());
    ASSERT_TRUE(again);
    // Equality looks at ids only, so this proves the number and order of plans after the round
    // trip. The next line checks a field that equality ignores, under its JSON key.
    EXPECT_EQ(again->plan, response->plan);
    EXPECT_EQ(again->plan[0].toJson().value(QStringLiteral("checkout_url")).toString(), monthly.checkoutUrl);
}

TEST(PlanResponse, EmptyMissingAndBadPlans)
{
    // An empty list is a valid catalogue, unlike a missing or null one in the rows below.
    const auto empty = PlanResponse::fromJson("{\"plan\": []}");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->plan.isEmpty());

    struct Row
    {
        const char* body;
        const char* description;
    };
    // The descriptions give the path down to the element and member, such as plan[0].price, then
    // what was expected and what was found. In the first row the server's own error and message
    // are not reported: the missing plan key is.
    const Row rows[] = {
        {"{'error': 1, 'message': 'Server Error'}", "plan: key not found"},
        {"{'plan': null}", "plan: expected an array, found null"},
        {"{'plan': [{'id': 1, 'title': 'a', 'body': '', 'currency': 'USD', 'price': '9.99', 'checkout_url': "
         "''}]}",
         "plan[0].price: expected a number, found the string \"9.99\""},
        {"{'plan': [{'id': '1', 'title': 'a', 'body': '', 'currency': 'USD', 'price': 1, 'checkout_url': "
         "''}]}",
         "plan[0].id: expected an integer, found the string \"1\""},
        {"{'plan': [{'id': 1.5, 'title': 'a', 'body': '', 'currency': 'USD', 'price': 1, 'checkout_url': "
         "''}]}",
         "plan[0].id: expected an integer, found the number 1.5"},
        {"{'plan': [{'id': 1, 'title': 'a', 'body': '', 'currency': 'USD', 'price': 1}]}",
         "plan[0].checkout_url: key not found"},
    };
    for (const auto& row : rows) {
        const auto response = PlanResponse::fromJson(jsonText(row.body));
        ASSERT_FALSE(response) << row.body;
        EXPECT_EQ(response.error().description(), QString::fromUtf8(row.description));
    }
}

// The title and price differ while both ids are 3, and the plans are equal; changing only the id
// to 4 makes them unequal.
TEST(Plan, EqualityIsTheId)
{
    Plan a;
    a.id = 3;
    a.title = QStringLiteral("A");
    Plan b = a;
    b.title = QStringLiteral("B");
    b.price = 5;
    EXPECT_EQ(a, b);
    b.id = 4;
    EXPECT_NE(a, b);
}

TEST(Plan, BadgeTable)
{
    struct Row
    {
        QString body;
        // No value means that no badge was found, while an empty string means that one was found
        // with no text directly inside it.
        std::optional<QString> badge;
    };
    const QString open = QString::fromUtf8(kBadgeOpen);
    // The text ends at the first tag of any kind, so a bold "Hot" leaves an empty badge. With two
    // badges the first wins, giving "Save 20%". A line break inside the text or a missing closing
    // tag means no badge at all.
    const Row rows[] = {
        {open + QStringLiteral("Best value</span>"), QStringLiteral("Best value")},
        {QStringLiteral("<div>") + open + QStringLiteral("Save 20%</span></div>") + open +
             QStringLiteral("Second</span>"),
         QStringLiteral("Save 20%")},
        {open + QStringLiteral("<b>Hot</b></span>"), QString()},
        {open + QStringLiteral("</span>"), QString()},
        {QStringLiteral("<span class=\"badge text-bg-dark\">Dark</span>"), std::nullopt},
        {open + QStringLiteral("Best\nvalue</span>"), std::nullopt},
        // Every line terminator of the established rules, not only the line feed.
        {open + QStringLiteral("Best\rvalue</span>"), std::nullopt},
        {open + QStringLiteral("Best\u2028value</span>"), std::nullopt},
        {open + QStringLiteral("Best\x85value</span>"), std::nullopt},
        {open + QStringLiteral("Best\x0bvalue</span>"), std::nullopt},
        {open + QStringLiteral("Best value"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(withBody(row.body).badgeText(), row.badge) << row.body.toStdString();
}

TEST(Plan, BulletTable)
{
    struct Row
    {
        QString body;
        std::optional<QString> bullet;
    };
    const QString marker = QString::fromUtf8(kMarker);
    // Unlike a badge, a bullet may contain tags: its text runs to the first closing span tag, so
    // the nested span yields its opening tag and "Fast". A closing list item must still follow, or
    // there is no bullet.
    const Row rows[] = {
        {QStringLiteral("<ul>") + marker + QStringLiteral("Unlimited traffic</span></li></ul>"),
         QStringLiteral("Unlimited traffic")},
        {QStringLiteral("<ul>") + marker + QStringLiteral("First</span></li>") + marker +
             QStringLiteral("Second</span></li></ul>"),
         QStringLiteral("First")},
        {marker + QStringLiteral("<span>Fast</span></span></li>"), QStringLiteral("<span>Fast")},
        {marker + QStringLiteral("</span></li>"), QString()},
        {marker + QStringLiteral("No closing item</span>"), std::nullopt},
        {marker + QStringLiteral("Two\nlines</span></li>"), std::nullopt},
        {QStringLiteral(
             "<li><span class=\"d-inline-block bg-danger rounded-circle p-1 gap-2\"></span>Red</span></li>"),
         std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(withBody(row.body).bulletText(), row.bullet) << row.body.toStdString();
}

TEST(Plan, DerivedTextsWorkOnAnyThread)
{
    const Plan plan = withBody(QString::fromUtf8(kBadgeOpen) + QStringLiteral("Badge</span>"));
    std::optional<QString> fromWorker;
    std::thread worker([&] { fromWorker = plan.badgeText(); });
    // The worker writes through a reference to a local, so it must finish before the value is read
    // and before the locals go away. The two badgeText calls thus run one after the other.
    worker.join();
    EXPECT_EQ(fromWorker, QStringLiteral("Badge"));
    EXPECT_EQ(plan.badgeText(), QStringLiteral("Badge"));
}
