#pragma once

#include "backend/JsonAnswer.h"
#include "BackendStandin.h"
#include "support/doubles/InMemoryKeychain.h"
#include "support/TestDeployment.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace fw::test {

// The ground every backend integration test stands on: an in-memory Keychain, a deployment whose
// endpoints all point at 127.0.0.1 (so nothing ever leaves the machine) and which trusts the stand-ins'
// test authority, and stand-in backends started on demand, over HTTPS unless a test asks otherwise.
class BackendTestBed : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a stand-in; fails the test when it does not come up.
    BackendStandin& standin(const QString& name, const QStringList& arguments = {},
                            BackendStandin::Transport transport = BackendStandin::Transport::https);
    // Stand-ins whose certificates the client must refuse: one for 127.0.0.1 of an authority nobody
    // trusts, one of the test authority for another host.
    BackendStandin& standinOfAnotherAuthority(const QString& name);
    BackendStandin& standinForAnotherHost(const QString& name);
    // The start of the log line that tells a refused handshake with `server`.
    static QString refusalLine(const BackendStandin& server);
    // The deployment's built-in servers and resolvers; the rest as in `deployment`.
    void useEndpoints(const QStringList& builtIn, const QStringList& resolvers);
    // Accepts discovered http entries on loopback, for the tests about plain HTTP.
    void acceptPlainHttp();
    void storeServers(const QStringList& entries);
    QStringList storedServers() const;
    QString clientId() const;

    InMemoryKeychain keychain;

    // The deployment the test runs with; useEndpoints and acceptPlainHttp install it again.
    TestDeployment deployment;

private:
    BackendStandin& started(std::unique_ptr<BackendStandin> standin);

    std::vector<std::unique_ptr<BackendStandin>> m_standins;
};

// Runs `body` with a fresh resolver and waits for the settlement.
JsonAnswer awaitCall(const std::function<void(JsonResolver)>& body, int timeoutMs = 20000);

} // namespace fw::test
