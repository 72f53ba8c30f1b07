#pragma once

#include "backend/BackendEndpoints.h"
#include "backend/JsonAnswer.h"
#include "BackendStandin.h"
#include "platform/InMemoryKeychain.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace fw::test {

// The ground every backend integration test stands on: an in-memory Keychain, endpoints that all point
// at 127.0.0.1 (so nothing ever leaves the machine), and stand-in backends started on demand.
class BackendTestBed : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a stand-in; fails the test when it does not come up.
    BackendStandin& standin(const QString& name, const QStringList& arguments = {});
    // Built-in servers, resolvers and the domains discovery may name; every default is on loopback.
    void useEndpoints(const QStringList& builtIn, const QStringList& resolvers);
    void storeServers(const QStringList& entries);
    QStringList storedServers() const;
    QString clientId() const;

    InMemoryKeychain keychain;

private:
    std::vector<std::unique_ptr<BackendStandin>> m_standins;
};

// Runs `body` with a fresh resolver and waits for the settlement.
JsonAnswer awaitCall(const std::function<void(JsonResolver)>& body, int timeoutMs = 20000);

} // namespace fw::test
