#include "platform/SingleInstance.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QSignalSpy>
#include <QThread>

using namespace fw;

namespace {

QString socketPath()
{
    return test::TestEnvironment::runtimeDir() + QStringLiteral("/com.fernwick.desktop/instance.sock");
}

// The second instance as it runs: in a process (here a thread) of its own, blocking until delivered.
bool forwardFromAnotherInstance(const QStringList& urls, SingleInstance::Role* role)
{
    bool delivered = false;
    QThread* thread = QThread::create([&] {
        SingleInstance second(socketPath());
        *role = second.claim();
        if (*role == SingleInstance::Role::secondary)
            delivered = second.forward(urls);
    });
    thread->start();
    test::waitUntil([&] { return thread->isFinished(); });
    thread->wait();
    delete thread;
    return delivered;
}

} // namespace

TEST(SingleInstanceTest, DefaultSocketIsInTheRuntimeFolder)
{
    EXPECT_EQ(SingleInstance::defaultSocketPath(), socketPath());
}

TEST(SingleInstanceTest, SecondInstanceHandsItsUrlsToTheFirst)
{
    SingleInstance first(socketPath());
    ASSERT_EQ(first.claim(), SingleInstance::Role::primary);
    ASSERT_TRUE(first.isListening());
    EXPECT_EQ(QFileInfo(QFileInfo(socketPath()).absolutePath()).permissions() & 0x0077, 0);

    QSignalSpy received(&first, &SingleInstance::messageReceived);
    SingleInstance::Role role = SingleInstance::Role::primary;
    const QStringList urls{
        QStringLiteral("clash://install-config?url=https%3A%2F%2Fs.example%2Fc.yaml&name=W"),
        QStringLiteral("clash://update-config")};
    EXPECT_TRUE(forwardFromAnotherInstance(urls, &role));
    EXPECT_EQ(role, SingleInstance::Role::secondary);
    ASSERT_TRUE(test::waitUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received.first().first().toStringList(), urls);

    // Launched again without a URL: one message asking to be shown.
    EXPECT_TRUE(forwardFromAnotherInstance({}, &role));
    ASSERT_TRUE(test::waitUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received.at(1).first().toStringList(), QStringList());
    // Each launch is one message: the next launch's comes right after.
    const QStringList next{QStringLiteral("clash://update-config?next")};
    EXPECT_TRUE(forwardFromAnotherInstance(next, &role));
    ASSERT_TRUE(test::waitUntil([&] { return received.size() >= 3; }));
    EXPECT_EQ(received.size(), 3);
    EXPECT_EQ(received.last().first().toStringList(), next);
}

TEST(SingleInstanceTest, LeftoverSocketOfAnEndedInstanceIsTakenOver)
{
    {
        SingleInstance ended(socketPath());
        ASSERT_EQ(ended.claim(), SingleInstance::Role::primary);
    }
    // A socket file nobody listens on.
    QFile leftover(socketPath());
    if (!leftover.exists()) {
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.close();
    }
    SingleInstance next(socketPath());
    EXPECT_EQ(next.claim(), SingleInstance::Role::primary);
    EXPECT_TRUE(next.isListening());
}

TEST(SingleInstanceTest, MessageLines)
{
    EXPECT_EQ(SingleInstance::parseMessage("a\n\nb\r\n"),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(SingleInstance::parseMessage(""), QStringList());
}
