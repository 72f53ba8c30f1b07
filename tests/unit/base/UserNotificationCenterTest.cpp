/*
 * Drives the notification centre with a recording backend and a scripted alert presenter, and
 * checks whether a post ends as a desktop notice, an alert or nothing. A post looks at the
 * permission status, asks for permission if that is still undecided, and then adds the notice or
 * falls back to an alert where the flags allow it. Posts finish on the main thread's queue, so the
 * tests keep events running with waitUntil() until the callback has run or the backend shows the
 * result. The disableNoti setting is read from the standard store, not from the centre.
 */
#include "base/UserNotificationCenter.h"

#include "base/Logger.h"
#include "base/MainQueue.h"
#include "base/SettingsStore.h"
#include "support/doubles/RecordingNoticeBackend.h"
#include "support/doubles/ScriptedAlertPresenter.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QThread>
#include <QUuid>

using namespace fw;
using fw::test::loggedText;

namespace {

void setDisableNoti(bool on)
{
    // The value goes to the shared standard store, so it stays in force for later posts until it
    // is set again.
    SettingsStore::standard().set(QStringLiteral("disableNoti"), on);
}

class UserNotificationCenterTest : public testing::Test
{
protected:
    RecordingNoticeBackend backend;
    ScriptedAlertPresenter alerts;
    // The centre keeps working with the backend's address, so it is declared after the backend:
    // members are destroyed in reverse order and the backend outlives it.
    UserNotificationCenter center{&backend};

    // Posts and waits until the centre reports the post as done.
    void postAndWait(const QString& title, const QString& info, const std::optional<QString>& identifier,
                     bool notiOnly)
    {
        // The callback writes to this local by reference, which is why the method waits for it
        // before returning.
        bool done = false;
        center.post(title, info, identifier, notiOnly, [&] { done = true; });
        ASSERT_TRUE(test::waitUntil([&] { return done; }));
    }
};

} // namespace

TEST(UserNotificationCenterBranches, AuthorisationBranchTable)
{
    enum class Shown
    {
        notice,
        alert,
        nothing
    };
    struct Row
    {
        const char* name;
        NoticeAuthorization status;
        NoticeAuthorizationAnswer answer;
        bool notiOnly;
        bool disableNoti;
        Shown shown;
        bool asks;
    };
    const NoticeAuthorizationAnswer granted{true, std::nullopt};
    const NoticeAuthorizationAnswer refused{false, std::nullopt};
    // The error text is what separates a failed request from a refusal, which carries none.
    const NoticeAuthorizationAnswer failed{false, QStringLiteral("bus gone")};
    std::vector<Row> rows;
    for (const bool notiOnly : {false, true}) {
        for (const bool disable : {false, true}) {
            // A refusal leads to an alert only when both flags are false; the other three
            // combinations show nothing.
            const Shown alertOrNothing = notiOnly || disable ? Shown::nothing : Shown::alert;
            rows.push_back({"not determined, granted", NoticeAuthorization::notDetermined, granted, notiOnly,
                            disable, Shown::notice, true});
            rows.push_back({"not determined, refused", NoticeAuthorization::notDetermined, refused, notiOnly,
                            disable, alertOrNothing, true});
            // A failed request shows nothing under any combination of flags, unlike a refusal,
            // which may still raise an alert.
            rows.push_back({"not determined, request fails", NoticeAuthorization::notDetermined, failed,
                            notiOnly, disable, Shown::nothing, true});
            // The answer contradicts the status here and in the two rows below. If the centre
            // asked although the status is settled, the result or the request count would come out
            // wrong.
            rows.push_back(
                {"denied", NoticeAuthorization::denied, granted, notiOnly, disable, alertOrNothing, false});
            rows.push_back({"authorized", NoticeAuthorization::authorized, refused, notiOnly, disable,
                            Shown::notice, false});
            rows.push_back({"provisional", NoticeAuthorization::provisional, refused, notiOnly, disable,
                            Shown::notice, false});
        }
    }

    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.name << " notiOnly=" << row.notiOnly << " disableNoti=" << row.disableNoti);
        // Each of the 24 rows gets its own backend, presenter and centre, so the counts below
        // start from zero.
        RecordingNoticeBackend rowBackend;
        // The presenter is not handed to the centre, so it has to be constructed before the post
        // in order to catch the alert.
        ScriptedAlertPresenter rowAlerts;
        UserNotificationCenter rowCenter(&rowBackend);
        rowBackend.setAuthorizationStatus(row.status);
        rowBackend.authorizationAnswer = row.answer;
        setDisableNoti(row.disableNoti);

        bool done = false;
        rowCenter.post("Title", "Info", std::nullopt, row.notiOnly, [&] { done = true; });
        ASSERT_TRUE(test::waitUntil([&] { return done; }));

        EXPECT_EQ(rowBackend.authorizationRequests(), row.asks ? 1 : 0);
        EXPECT_EQ(rowBackend.added().size(), row.shown == Shown::notice ? 1 : 0);
        // This has to end the test on a mismatch, because first() below needs a list that is not
        // empty.
        ASSERT_EQ(rowAlerts.presented().size(), row.shown == Shown::alert ? 1 : 0);
        if (row.shown == Shown::alert) {
            EXPECT_EQ(rowAlerts.presented().first().messageText, "Title");
            EXPECT_EQ(rowAlerts.presented().first().informativeText, "Info");
            EXPECT_EQ(rowAlerts.presented().first().buttons, QStringList{"OK"});
        }
    }
}

TEST_F(UserNotificationCenterTest, FailedAuthorisationRequestIsLoggedAsError)
{
    backend.authorizationAnswer = {false, QStringLiteral("no answer")};
    // No status is set beforehand: the test relies on a new backend starting undecided, so that
    // the post has to ask.
    postAndWait("T", "I", std::nullopt, false);
    EXPECT_TRUE(loggedText().contains("[error] UserNotificationCenter.cpp"));
    EXPECT_TRUE(loggedText().contains("Request notification authorization failed, no answer"));
    // The post was not notice-only, yet no alert appears; a failed request is logged and ends
    // there.
    EXPECT_TRUE(alerts.presented().isEmpty());
}

TEST_F(UserNotificationCenterTest, NoticeCarriesTextsIdentifierAndFreshUuid)
{
    backend.setAuthorizationStatus(NoticeAuthorization::authorized);
    postAndWait("Error", "core said <b>no</b>", QStringLiteral("some-id"), true);
    postAndWait("Second", "", std::nullopt, true);

    ASSERT_EQ(backend.added().size(), 2);
    const NoticeRequest& first = backend.added()[0];
    EXPECT_EQ(first.title, "Error");
    // The markup must reach the backend as it was given, neither escaped nor stripped.
    EXPECT_EQ(first.body, "core said <b>no</b>");
    EXPECT_EQ(first.userInfo, (QVariantMap{{"identifier", "some-id"}}));
    // Without an identifier the map stays empty; no entry with an empty value is added.
    EXPECT_TRUE(backend.added()[1].userInfo.isEmpty());
    // The request's own identifier is made anew for each notice, while the caller's identifier
    // travels in userInfo.
    EXPECT_NE(first.identifier, backend.added()[1].identifier);
    // Parsing and printing again gives the same text only for a UUID in upper case without braces;
    // other text would parse to the null UUID and differ.
    EXPECT_EQ(QUuid::fromString(first.identifier).toString(QUuid::WithoutBraces).toUpper(), first.identifier);
}

TEST_F(UserNotificationCenterTest, TwoNoticesInARowLeaveOnlyTheSecondOnScreen)
{
    backend.setAuthorizationStatus(NoticeAuthorization::authorized);
    postAndWait("one", "1", std::nullopt, true);
    postAndWait("two", "2", std::nullopt, true);
    ASSERT_EQ(backend.onScreen().size(), 1);
    EXPECT_EQ(backend.onScreen().first().title, "two");
    // Each post clears the delivered and pending notices once, so two posts give 2 of each. The
    // clearing has to come before the add, or the new notice would vanish as well.
    EXPECT_EQ(backend.removeAllDeliveredCalls(), 2);
    EXPECT_EQ(backend.removeAllPendingCalls(), 2);
}

TEST_F(UserNotificationCenterTest, ClickOnlyClearsTheDeliveredNotices)
{
    backend.setAuthorizationStatus(NoticeAuthorization::authorized);
    postAndWait("plain", "no identifier", std::nullopt, true);
    // The post above has already cleared once, so the click is measured against this count and not
    // against zero.
    const int removalsBefore = backend.removeAllDeliveredCalls();
    backend.click(backend.onScreen().first());
    EXPECT_TRUE(backend.onScreen().isEmpty());
    EXPECT_EQ(backend.removeAllDeliveredCalls(), removalsBefore + 1);
    // Still the one notice from the post: the click must not add another.
    EXPECT_EQ(backend.added().size(), 1);
    EXPECT_TRUE(alerts.presented().isEmpty());
}

TEST_F(UserNotificationCenterTest, RefusedNoticeIsLoggedAndReplacedByTheAlert)
{
    backend.setAuthorizationStatus(NoticeAuthorization::authorized);
    // Permission is granted but adding fails, which is a different path from a refused permission.
    backend.addError = QStringLiteral("no notification daemon");
    // Even a notice-only post falls back when the desktop refuses the notice itself.
    postAndWait("Title", "Info", std::nullopt, true);
    ASSERT_EQ(alerts.presented().size(), 1);
    EXPECT_EQ(alerts.presented().first().messageText, "Title");
    EXPECT_TRUE(loggedText().contains("send noti fail: no notification daemon"));

    // The setting suppresses this fallback too, so the number of alerts stays at 1.
    setDisableNoti(true);
    postAndWait("Title", "Info", std::nullopt, true);
    EXPECT_EQ(alerts.presented().size(), 1);
}

TEST_F(UserNotificationCenterTest, BuiltInNoticesUseTheirExactTexts)
{
    backend.setAuthorizationStatus(NoticeAuthorization::denied);
    struct Row
    {
        // A pointer to member lets one loop call each built-in method and compare it with its
        // texts.
        void (UserNotificationCenter::*post)();
        QString title;
        QString body;
        QVariantMap userInfo;
    };
    const Row rows[] = {
        {&UserNotificationCenter::postConfigFileChangeDetectionNotice,
         "Config file have been changed",
         "Tap to reload config",
         {{"identifier", "postConfigFileChangeDetectionNotice"}}},
        {&UserNotificationCenter::postBenchmarkBeginNotice,
         "Benchmark",
         "Benchmark has begun, please wait.",
         {}},
        {&UserNotificationCenter::postBenchmarkProcessingNotice,
         "Benchmark",
         "Benchmark is processing, please wait.",
         {}},
        {&UserNotificationCenter::postBenchmarkFinishedNotice, "Benchmark", "Benchmark Finished!", {}},
        {&UserNotificationCenter::postProxyChangeByOtherProcessNotice,
         "System Proxy Changed",
         "Proxy settings are changed by another process. Fernwick is no longer the default system proxy.",
         {}},
    };

    // Notices refused: built-in notices are notice-only and show nothing, not even an alert.
    for (const Row& row : rows)
        (center.*row.post)();
    // Each built-in notice is one queued task; a task queued after them runs after them.
    bool drained = false;
    // These methods take no callback, so this task marks the end of the queue. Checking without it
    // could pass merely because nothing had run yet.
    MainQueue::async([&] { drained = true; });
    ASSERT_TRUE(test::waitUntil([&] { return drained; }));
    EXPECT_TRUE(backend.added().isEmpty());
    EXPECT_TRUE(alerts.presented().isEmpty());

    backend.setAuthorizationStatus(NoticeAuthorization::authorized);
    for (const Row& row : rows) {
        (center.*row.post)();
        ASSERT_TRUE(test::waitUntil([&] { return !backend.onScreen().isEmpty(); }));
        const NoticeRequest notice = backend.onScreen().first();
        EXPECT_EQ(notice.title, row.title);
        EXPECT_EQ(notice.body, row.body);
        EXPECT_EQ(notice.userInfo, row.userInfo);
        // Clears the screen so that the next round's wait cannot be satisfied by this notice.
        backend.removeAllDelivered();
    }
}

TEST_F(UserNotificationCenterTest, BuiltInAlertsNameTheCoreAndTheConfigurationFile)
{
    struct Row
    {
        // With no stored selection the message names config.yaml, and "work" becomes work.yaml. A
        // stored but empty name does not count as absent, so the message then begins with the
        // colon.
        std::optional<QString> selectConfigName;
        QString informative;
    };
    const Row rows[] = {
        {std::nullopt, "config.yaml: Can't find config."},
        {QStringLiteral("work"), "work.yaml: Can't find config."},
        {QStringLiteral(""), ": Can't find config."},
    };
    for (const Row& row : rows) {
        // Removing the key differs from storing an empty name, and the first and last rows need
        // that difference.
        if (row.selectConfigName)
            SettingsStore::standard().set("selectConfigName", *row.selectConfigName);
        else
            SettingsStore::standard().remove("selectConfigName");
        bool done = false;
        center.postConfigLoadFailure("Can't find config.", [&] { done = true; });
        ASSERT_TRUE(test::waitUntil([&] { return done; }));
        EXPECT_EQ(alerts.presented().last().messageText, "Config loading Fail!");
        EXPECT_EQ(alerts.presented().last().informativeText, row.informative);
    }

    bool done = false;
    center.postCoreStartFailure("Can't connect to helper.", [&] { done = true; });
    ASSERT_TRUE(test::waitUntil([&] { return done; }));
    EXPECT_EQ(alerts.presented().last().messageText, "Start Fernwick Fail!");
    EXPECT_EQ(alerts.presented().last().informativeText, "Fernwick Core: Can't connect to helper.");
    EXPECT_EQ(alerts.presented().last().buttons, QStringList{"OK"});
    // Alerts come directly, whatever the notice permission, and ask nothing.
    EXPECT_EQ(backend.authorizationRequests(), 0);
    EXPECT_TRUE(backend.added().isEmpty());

    setDisableNoti(true);
    done = false;
    center.postCoreStartFailure("again", [&] { done = true; });
    ASSERT_TRUE(test::waitUntil([&] { return done; }));
    // Three configuration alerts and one core alert make 4. The post with disableNoti set adds
    // none, but its callback still runs, so callers waiting for it are released.
    EXPECT_EQ(alerts.presented().size(), 4);
}

TEST_F(UserNotificationCenterTest, PostsFromAnotherThreadRunOnTheMainThread)
{
    backend.setAuthorizationStatus(NoticeAuthorization::authorized);
    QThread* thread = QThread::create([this] { center.post("from", "worker", std::nullopt, true); });
    thread->start();
    // The main thread has to keep handling events here, since the worker's post is carried out on
    // this thread.
    ASSERT_TRUE(test::waitUntil([&] { return backend.added().size() == 1; }));
    // The thread must have finished before the delete, because destroying a running QThread aborts
    // the program.
    thread->wait();
    delete thread;
    EXPECT_EQ(backend.added().first().title, "from");
}

TEST(UserNotificationCenterShared, UsesTheInstalledBackend)
{
    RecordingNoticeBackend backend;
    backend.setAuthorizationStatus(NoticeAuthorization::authorized);
    // The shared centre only borrows this stack object, so it has to be uninstalled before the
    // test returns.
    NoticeBackend::setShared(&backend);
    UserNotificationCenter::shared().postBenchmarkFinishedNotice();
    // A failed EXPECT lets the test go on, so the backend is uninstalled below even when the wait
    // runs out; an ASSERT would return first.
    EXPECT_TRUE(test::waitUntil([&] { return backend.added().size() == 1; }));
    NoticeBackend::setShared(nullptr);
}
