/*
 * Passes the fixture's calls on to a BackendTestBed held by pointer, so that its header is needed
 * in this source alone.
 */
#include "StoreTestBed.h"

#include "BackendTestBed.h"

namespace fw::test {

// The backend test bed driven from outside a test of its own.
class StoreBackendGround final : public BackendTestBed
{
public:
    using BackendTestBed::SetUp;
    using BackendTestBed::standin;
    using BackendTestBed::storeServers;
    using BackendTestBed::TearDown;

private:
    // Pure virtual in testing::Test; the empty body lets the class be created by hand.
    void TestBody() override {}
};

StoreTestBed::StoreTestBed()
    : m_backend(std::make_unique<StoreBackendGround>())
{}

// unique_ptr needs the complete StoreBackendGround to delete it.
StoreTestBed::~StoreTestBed() = default;

void StoreTestBed::SetUp()
{
    m_backend->SetUp();
}

void StoreTestBed::TearDown()
{
    m_backend->TearDown();
}

BackendStandin& StoreTestBed::standin(const QString& name, const QStringList& arguments)
{
    return m_backend->standin(name, arguments);
}

void StoreTestBed::storeServers(const QStringList& entries)
{
    m_backend->storeServers(entries);
}

} // namespace fw::test
