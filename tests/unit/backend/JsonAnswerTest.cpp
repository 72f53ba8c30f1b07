/*
 * Covers two pieces that handle JSON answers. jsonIsEmpty treats everything but a filled object or
 * array as empty, and JsonPromise keeps its first settlement and resumes a waiting coroutine only
 * after the resolver has returned.
 */
#include "backend/JsonAnswer.h"

#include "backend/JsonPromise.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>

using namespace fw;

TEST(JsonIsEmpty, OnlyFilledObjectsAndListsCount)
{
    EXPECT_TRUE(jsonIsEmpty(QJsonValue(QJsonValue::Undefined)));
    EXPECT_TRUE(jsonIsEmpty(QJsonValue(QJsonValue::Null)));
    EXPECT_TRUE(jsonIsEmpty(QJsonValue("text")));
    EXPECT_TRUE(jsonIsEmpty(QJsonValue(3)));
    EXPECT_TRUE(jsonIsEmpty(QJsonValue(true)));
    EXPECT_TRUE(jsonIsEmpty(QJsonObject()));
    EXPECT_TRUE(jsonIsEmpty(QJsonArray()));
    EXPECT_FALSE(jsonIsEmpty(QJsonObject{{"code", 1}}));
    EXPECT_FALSE(jsonIsEmpty(QJsonArray{1}));
    // A missing member of an answer.
    EXPECT_TRUE(jsonIsEmpty(QJsonObject{{"token", "x"}}.value("error")));
}

TEST(JsonPromise, FirstSettlementCountsAndResumesTheAwaiterLater)
{
    JsonResolver resolver;
    JsonPromise promise([&resolver](JsonResolver resolve) { resolver = std::move(resolve); });
    EXPECT_FALSE(promise.isSettled());

    bool resumed = false;
    // The promise and the flag are parameters, not captures: the lambda object is gone after this
    // statement, while the coroutine frame keeps its parameters until it finishes.
    auto waiting = [](JsonPromise awaited, bool& done) -> QCoro::Task<JsonAnswer> {
        JsonAnswer answer = co_await awaitJSONPromise(awaited);
        done = true;
        co_return answer;
    }(promise, resumed);

    resolver(JsonAnswer::cancelled());
    resolver(JsonAnswer::fulfilled(QJsonObject{{"a", 1}}, 200));
    // Never inside the resolver: the settling code may still be on its way out.
    EXPECT_FALSE(resumed);
    // Runs the event loop until the coroutine ends, which gives it the later turn it resumes in.
    const JsonAnswer result = QCoro::waitFor(waiting);
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(result.isCancelled());
    EXPECT_TRUE(promise.result()->isCancelled());
}
