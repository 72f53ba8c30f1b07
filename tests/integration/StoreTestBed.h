#pragma once

#include "BackendStandin.h"

#include <gtest/gtest.h>
#include <memory>

namespace fw::test {

class StoreBackendGround;

// The ground of the state-store tests: the backend test bed's (in-memory Keychain, endpoints on
// loopback, stand-in backends on demand) without its header, whose backend JsonResult cannot share a
// translation unit with the models' JsonResult that the store's Account brings along.
class StoreTestBed : public testing::Test
{
protected:
    StoreTestBed();
    ~StoreTestBed() override;

    void SetUp() override;
    void TearDown() override;

    BackendStandin& standin(const QString& name, const QStringList& arguments = {});
    void storeServers(const QStringList& entries);

private:
    std::unique_ptr<StoreBackendGround> m_backend;
};

} // namespace fw::test
