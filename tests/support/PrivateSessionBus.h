#pragma once

#include <memory>
#include <QDBusConnection>
#include <QProcess>
#include <QString>

namespace fw::test {

// A private session bus for one test: a dbus-daemon of our own on a socket below the test's runtime
// folder, ready once it has printed its address, with two connections to it: one for the fake service
// the test plays and one for the code under test.
//
//     void SetUp() override
//     {
//         if (!PrivateSessionBus::available())
//             GTEST_SKIP() << "dbus-daemon is not installed";
//         ASSERT_NO_FATAL_FAILURE(bus.start());
//     }
class PrivateSessionBus final
{
public:
    PrivateSessionBus();
    // Closes both connections and ends the daemon.
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    static bool available();

    // Fails the running test when the daemon does not come up.
    void start();

    QString address() const { return m_address; }
    QDBusConnection& server() { return *m_server; }
    QDBusConnection& client() { return *m_client; }

private:
    QProcess m_daemon;
    QString m_address;
    std::unique_ptr<QDBusConnection> m_server;
    std::unique_ptr<QDBusConnection> m_client;
};

} // namespace fw::test
