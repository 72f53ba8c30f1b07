/*
 * Drives the notice backend over a real private session bus against a fake notification daemon.
 * Requests leave through the backend's add() on the client connection, the fake records them and
 * hands out ids, and emitSignal() sends clicks and closings back from the server connection. The
 * fixture starts the bus only; a test that wants the daemon calls startServer() itself, which
 * leaves the case without a service testable. Answers arrive asynchronously, so the tests wait for
 * them, and where nothing should happen they send a later message and rely on the bus keeping
 * order.
 */
#include "platform/FreedesktopNoticeBackend.h"

#include "base/UserNotificationCenter.h"
#include "support/PrivateSessionBus.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <memory>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

using namespace fw;

namespace {

// A notification daemon as far as our backend talks to it: records the calls and hands out ids.
class FakeNotificationServer final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notice
    {
        QString appName;
        uint replacesId;
        QString summary;
        QString body;
        QStringList actions;
        int expireTimeout;
    };

    // With "body-markup" in the list the backend escapes the body; a test that wants plain bodies
    // replaces the list before the backend can ask.
    QStringList capabilities{"body", "body-markup", "actions"};
    QList<Notice> notices;
    QList<uint> closed;

public Q_SLOTS:
    QStringList GetCapabilities() { return capabilities; }
    // Qt matches an incoming call to a slot by name and argument types, so the parameters must
    // stay as the protocol has them, even the unused ones.
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout)
    {
        Q_UNUSED(appIcon);
        Q_UNUSED(hints);
        notices.append({appName, replacesId, summary, body, actions, expireTimeout});
        // The id follows from the count after appending: 101 for the first notice, 102 for the
        // second. It is new even when `replacesId` is set.
        return uint(notices.size()) + 100;
    }
    // The call is only recorded; no NotificationClosed signal follows unless a test emits one.
    void CloseNotification(uint id) { closed.append(id); }
};

// Counts NotificationClosed signals as a client of the bus sees them.
class ClosedSignalCounter final : public QObject
{
    Q_OBJECT

public:
    int count = 0;

public Q_SLOTS:
    void closed(uint id, uint reason)
    {
        Q_UNUSED(id);
        Q_UNUSED(reason);
        ++count;
    }
};

// The notification daemon on a private session bus.
class NoticeBus : public testing::Test
{
protected:
    test::PrivateSessionBus bus;
    FakeNotificationServer server;

    void SetUp() override
    {
        // Skipping in SetUp() keeps the test body from running, so no test goes on without a bus.
        if (!test::PrivateSessionBus::available())
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_NO_FATAL_FAILURE(bus.start());
    }

    void startServer()
    {
        // These assertions leave only this helper; after a failure the calling test is marked as
        // failed but carries on.
        ASSERT_TRUE(bus.server().registerService(FreedesktopNoticeBackend::kService));
        ASSERT_TRUE(bus.server().registerObject(FreedesktopNoticeBackend::kPath, &server,
                                                QDBusConnection::ExportAllSlots));
    }

    void emitSignal(const QString& name, const QVariantList& arguments)
    {
        QDBusMessage signal = QDBusMessage::createSignal(FreedesktopNoticeBackend::kPath,
                                                         FreedesktopNoticeBackend::kInterface, name);
        signal.setArguments(arguments);
        // Sent on the connection that owns the service name, so a receiver that filters by sender
        // accepts it.
        bus.server().send(signal);
    }

    // Adds `request` and waits for the backend's answer.
    std::optional<QString> add(FreedesktopNoticeBackend& backend, const NoticeRequest& request)
    {
        bool answered = false;
        std::optional<QString> error;
        backend.add(request, [&](std::optional<QString> result) {
            answered = true;
            error = result;
        });
        // If no answer comes, the returned value is nullopt, which also stands for success; this
        // check is what makes the test fail then.
        EXPECT_TRUE(test::waitUntil([&] { return answered; }));
        return error;
    }
};

// The requests share the identifier "ID", so the tests tell notices apart by title and by the
// server's ids.
NoticeRequest request(const QString& title, const QString& body, const QVariantMap& userInfo = {})
{
    return NoticeRequest{QStringLiteral("ID"), title, body, userInfo};
}

} // namespace

TEST_F(NoticeBus, NotifiesTheServerAndEscapesBodyMarkup)
{
    startServer();
    FreedesktopNoticeBackend backend(bus.client());
    EXPECT_EQ(add(backend, request("Error", "<a href=\"x\">core</a> & co")), std::nullopt);
    ASSERT_EQ(server.notices.size(), 1);
    const auto& notice = server.notices.first();
    EXPECT_EQ(notice.appName, "Fernwick");
    EXPECT_EQ(notice.summary, "Error");
    // Quotes are escaped along with the angle brackets, and the ampersand of the text becomes
    // "&amp;" once, without touching those of the other escapes.
    EXPECT_EQ(notice.body, "&lt;a href=&quot;x&quot;&gt;core&lt;/a&gt; &amp; co");
    // value(0) gives an empty string for an empty list, so a missing action fails the comparison
    // instead of crashing.
    EXPECT_EQ(notice.actions.value(0), "default");
    EXPECT_EQ(notice.expireTimeout, -1);
}

TEST_F(NoticeBus, PlainBodyForServersWithoutMarkup)
{
    server.capabilities = {"body"};
    startServer();
    FreedesktopNoticeBackend backend(bus.client());
    EXPECT_EQ(add(backend, request("T", "a < b")), std::nullopt);
    ASSERT_EQ(server.notices.size(), 1);
    EXPECT_EQ(server.notices.first().body, "a < b");
}

TEST_F(NoticeBus, RemovingDeliveredClosesOurNoticesAlsoOnesStillOnTheirWay)
{
    startServer();
    FreedesktopNoticeBackend backend(bus.client());
    ASSERT_EQ(add(backend, request("one", "1")), std::nullopt);
    backend.removeAllDelivered();
    ASSERT_TRUE(test::waitUntil([&] { return server.closed == QList<uint>{101}; }));

    // Removed while its Notify call is still on its way: closed as soon as its id is known.
    bool answered = false;
    backend.add(request("two", "2"), [&](std::optional<QString>) { answered = true; });
    // No event is handled between the two calls, so the backend cannot know the id yet. The
    // removal must be remembered until the reply brings 102, and the caller still gets its answer.
    backend.removeAllDelivered();
    ASSERT_TRUE(test::waitUntil([&] { return answered; }));
    ASSERT_TRUE(test::waitUntil([&] { return server.closed == (QList<uint>{101, 102}); }));

    // A notice the server closed by itself is not closed again. The counter is connected after the
    // backend, so once it has seen the signal, the backend has too.
    ClosedSignalCounter counter;
    bus.client().connect(FreedesktopNoticeBackend::kService, FreedesktopNoticeBackend::kPath,
                         FreedesktopNoticeBackend::kInterface, "NotificationClosed", &counter,
                         SLOT(closed(uint, uint)));
    ASSERT_EQ(add(backend, request("three", "3")), std::nullopt);
    // This is the third notice, hence 103. The backend has to forget that id, or the removal below
    // would close it again.
    emitSignal("NotificationClosed", {uint(103), uint(1)});
    ASSERT_TRUE(test::waitUntil([&] { return counter.count == 1; }));
    backend.removeAllDelivered();
    // Calls reach the server in order: once this notice is in, any close sent before it is too.
    ASSERT_EQ(add(backend, request("four", "4")), std::nullopt);
    EXPECT_EQ(server.closed, (QList<uint>{101, 102}));
}

TEST_F(NoticeBus, ClickOnANoticeOfOursHandsBackItsUserInfo)
{
    startServer();
    FreedesktopNoticeBackend backend(bus.client());
    QList<QVariantMap> activated;
    QObject::connect(&backend, &NoticeBackend::noticeActivated,
                     [&](const QVariantMap& info) { activated << info; });
    ASSERT_EQ(add(backend, request("T", "B", {{"identifier", "postConfigFileChangeDetectionNotice"}})),
              std::nullopt);

    // 999 was not handed out by this server and must be ignored. It is sent before 101 on the same
    // connection, so it has been handled once the activation for 101 is seen, and the list must
    // then hold one entry.
    emitSignal("ActionInvoked", {uint(999), QStringLiteral("default")});
    emitSignal("ActionInvoked", {uint(101), QStringLiteral("default")});
    ASSERT_TRUE(test::waitUntil([&] { return !activated.isEmpty(); }));
    EXPECT_EQ(activated, (QList<QVariantMap>{{{"identifier", "postConfigFileChangeDetectionNotice"}}}));
}

TEST_F(NoticeBus, WithoutANotificationServiceTheTrayTakesTheNotice)
{
    // The bus runs but startServer() was not called, so nobody owns the service name. Without a
    // tray hook the notice has nowhere to go and add() reports an error text.
    FreedesktopNoticeBackend backend(bus.client());
    const std::optional<QString> noTray = add(backend, request("T", "B"));
    ASSERT_TRUE(noTray);
    EXPECT_FALSE(noTray->isEmpty());

    QStringList shown;
    bool trayAvailable = false;
    // The hook's return value says whether the tray took the notice. On false the backend still
    // reports an error; on true the request counts as delivered.
    backend.setTrayMessageHook([&](const QString& title, const QString& body) {
        if (trayAvailable)
            shown << title + "|" + body;
        return trayAvailable;
    });
    EXPECT_TRUE(add(backend, request("T", "B")));
    trayAvailable = true;
    // The tray gets the body as written: "a < b" is not escaped.
    EXPECT_EQ(add(backend, request("Title", "a < b", {{"identifier", "x"}})), std::nullopt);
    EXPECT_EQ(shown, QStringList{"Title|a < b"});

    QList<QVariantMap> activated;
    QObject::connect(&backend, &NoticeBackend::noticeActivated,
                     [&](const QVariantMap& info) { activated << info; });
    // The click carries no id, so the backend has to have kept the user info of the notice that it
    // gave to the tray.
    backend.trayMessageClicked();
    EXPECT_EQ(activated, (QList<QVariantMap>{{{"identifier", "x"}}}));
}

TEST_F(NoticeBus, UserNoticesEndToEnd)
{
    startServer();
    FreedesktopNoticeBackend backend(bus.client());
    // Declared after the backend it points to, so it is destroyed first.
    UserNotificationCenter center(&backend);
    bool done = false;
    center.post("first", "1", std::nullopt, true, [&] { done = true; });
    ASSERT_TRUE(test::waitUntil([&] { return done; }));
    // Nothing on Linux asks the user: the first post is granted.
    EXPECT_EQ(backend.authorizationStatus(), NoticeAuthorization::authorized);
    // Both callbacks set the same flag, so it must be reset or the second wait would end at once.
    done = false;
    center.post("second", "2", std::nullopt, true, [&] { done = true; });
    ASSERT_TRUE(test::waitUntil([&] { return done; }));
    ASSERT_EQ(server.notices.size(), 2);
    EXPECT_EQ(server.notices[1].summary, "second");
    // The first notice was taken off the screen before the second came.
    ASSERT_TRUE(test::waitUntil([&] { return server.closed == QList<uint>{101}; }));

    // A click clears what is on screen.
    emitSignal("ActionInvoked", {uint(102), QStringLiteral("default")});
    // The click passes from the backend to the center, which has the delivered notices removed.
    // Only 102 is added, as 101 was closed before.
    ASSERT_TRUE(test::waitUntil([&] { return server.closed == (QList<uint>{101, 102}); }));
}

TEST(FreedesktopNoticeBackend, WithoutAnyBusAddingFailsAndAuthorisationIsGranted)
{
    // The address leads nowhere, so the backend gets a connection that is not connected. The
    // failure must still reach the callback, or a caller would wait forever.
    FreedesktopNoticeBackend backend(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), "none"));
    bool answered = false;
    std::optional<QString> error;
    backend.add(request("T", "B"), [&](std::optional<QString> result) {
        answered = true;
        error = result;
    });
    ASSERT_TRUE(test::waitUntil([&] { return answered; }));
    EXPECT_TRUE(error);

    std::optional<NoticeAuthorizationAnswer> answer;
    backend.requestAuthorization([&](NoticeAuthorizationAnswer a) { answer = a; });
    ASSERT_TRUE(test::waitUntil([&] { return answer.has_value(); }));
    // The permission does not depend on the bus: it is granted even though notices cannot be
    // delivered.
    EXPECT_TRUE(answer->granted);
    EXPECT_EQ(backend.authorizationStatus(), NoticeAuthorization::authorized);
}

#include "FreedesktopNoticeBackendTest.moc"
