/*
 * Shared set-up for the delegate's tests: time is shortened and the fixture's own notice backend
 * becomes the shared one. TearDown takes it out again, since it dies with the fixture.
 */
#include "DelegateTest.h"

#include "base/Clock.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>

namespace fw::test {

void DelegateTest::SetUp()
{
    Clock::setScaleForTesting(0.01);
    NoticeBackend::setShared(&notices);
}

void DelegateTest::TearDown()
{
    NoticeBackend::setShared(nullptr);
}

void DelegateTest::settle()
{
    // Several passes, because work done in one may queue more for the next.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void DelegateTest::runFor(std::chrono::milliseconds delay)
{
    // A delay of 1 s is 10 ms at this scale, so the wait is 3 * 10 + 20 = 50 ms.
    waitUntil([] { return false; }, 3 * Clock::scaledMs(delay) + 20);
}

QStringList DelegateTest::noticeTitles() const
{
    QStringList titles;
    for (const NoticeRequest& notice : notices.added())
        titles.append(notice.title);
    return titles;
}

} // namespace fw::test
