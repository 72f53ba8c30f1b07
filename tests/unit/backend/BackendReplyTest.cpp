/*
 * Pins how judge sorts an answer into one of four outcomes. For a fulfilled answer only a
 * non-empty object or array under "error" means refused, and its message is passed on only if it
 * is text. A rejected answer counts as failed and a cancelled one as replaced, without a body to
 * look at.
 */
#include "backend/BackendReply.h"

#include <gtest/gtest.h>
#include <QJsonDocument>
#include <QJsonObject>

using namespace fw;

namespace {

// Every body goes out with status 200, so the outcome can only come from the JSON. Text that
// doesn't parse turns into an empty object and would pass as accepted, so the rows must be valid
// JSON.
JsonAnswer answer(const char* body)
{
    return JsonAnswer::fulfilled(QJsonDocument::fromJson(body).object(), 200);
}

} // namespace

TEST(BackendReply, JudgesAnswersByTheirErrorMemberAlone)
{
    using Outcome = BackendReply::Outcome;
    struct Case
    {
        const char* body;
        Outcome outcome;
        std::optional<QString> message;
    };
    const Case cases[] = {
        {"{}", Outcome::accepted, std::nullopt},
        {R"({"error": {}})", Outcome::accepted, std::nullopt},
        {R"({"error": null})", Outcome::accepted, std::nullopt},
        {R"({"error": []})", Outcome::accepted, std::nullopt},
        // A text, number or Boolean holds no elements.
        {R"({"error": "broken"})", Outcome::accepted, std::nullopt},
        {R"({"error": 0})", Outcome::accepted, std::nullopt},
        {R"({"success": true, "message": "ignored"})", Outcome::accepted, std::nullopt},
        {R"({"error": {"code": 1}})", Outcome::refused, std::nullopt},
        {R"({"error": {"code": 1, "message": 7}})", Outcome::refused, std::nullopt},
        {R"({"error": {"message": "Message must not be empty"}})", Outcome::refused,
         QStringLiteral("Message must not be empty")},
        // Only the message inside "error" counts.
        {R"({"message": "top", "error": {"code": 2}})", Outcome::refused, std::nullopt},
        {R"({"error": [1]})", Outcome::refused, std::nullopt},
    };
    for (const Case& c : cases) {
        const BackendReply reply = BackendReply::judge(answer(c.body));
        EXPECT_EQ(reply.outcome, c.outcome) << c.body;
        EXPECT_EQ(reply.message, c.message) << c.body;
    }

    EXPECT_EQ(BackendReply::judge(JsonAnswer::rejected(QStringLiteral("timeout"))).outcome, Outcome::failed);
    EXPECT_EQ(BackendReply::judge(JsonAnswer::cancelled()).outcome, Outcome::replaced);
}
