#include "backend/LumoStore.h"
#include "backend/SessionToken.h"
#include "BackendTestBed.h"
#include "base/Clock.h"
#include "support/doubles/ScriptedAlertPresenter.h"
#include "support/ShowActive.h"
#include "support/TestEnvironment.h"
#include "system/update/UpdaterManager.h"
#include "views/settings/GeneralConfigView.h"

#include <gtest/gtest.h>
#include <memory>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace fw;
using namespace fw::test;

namespace {

constexpr auto kToken = "tok-ann-0001";
constexpr auto kSessionPath = "/client/v1/session";
constexpr int kConfirm = 0;

class RegionChange : public BackendTestBed
{
protected:
    void SetUp() override
    {
        BackendTestBed::SetUp();
        // Short delays; the backend's requests keep their real time-out.
        Clock::setScaleForTesting(0.1);
        Clock::setTimeoutScaleForTesting(1.0);
        // The last field of the user entry is the token that is stored below, so the backend knows
        // the session the client sends.
        server = &standin(
            "A", {"--user", QStringLiteral("ann@example.com:pw:%1").arg(kToken), "--regions", "US,JP,Auto"});
        storeServers({server->baseUrl()});
        SessionToken::store(QLatin1String(kToken));
        store = std::make_unique<LumoStore>();
        store->setLocaleIdentifier(QStringLiteral("en"));
        store->setRegionList({QStringLiteral("US"), QStringLiteral("JP"), QStringLiteral("Auto")});
        store->setCurrentRegion(QStringLiteral("US"));
        view = std::make_unique<GeneralConfigView>(*store, updater);
        view->resize(460, 480);
        ASSERT_TRUE(test::showActive(*view));
    }

    void TearDown() override
    {
        // The view was built on the store, so it is destroyed first.
        view.reset();
        store.reset();
        BackendTestBed::TearDown();
    }

    QComboBox* regions() const { return view->findChild<QComboBox*>(QStringLiteral("regionMenu")); }
    QJsonArray sessions() const { return server->requests(QLatin1String(kSessionPath)); }

    // Opens the region menu, walks down to the entry at `row` with the arrow keys and takes it with Return.
    void pickRow(int row)
    {
        QTest::mouseClick(regions(), Qt::LeftButton);
        QAbstractItemView* list = regions()->view();
        ASSERT_TRUE(waitUntil([list] { return list->isVisible(); }));
        // Home puts the cursor on row 0 whatever entry is current, so `row` presses of Down end on
        // that row: for row 2, two presses. Without it the count would start at the current
        // region.
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    }

    // Confirms the pick at `row` and waits for the session request it sends.
    QJsonObject confirm(int row)
    {
        // The backend's log keeps earlier requests, so the wait is for one more than before. This
        // lets a test call confirm() twice.
        const auto sent = sessions().size();
        // The answer is set before the pick, so it is ready whenever the alert comes up.
        alerts.answers = {kConfirm};
        pickRow(row);
        EXPECT_TRUE(waitUntil([&] { return sessions().size() == sent + 1; }));
        return sessions().last().toObject();
    }

    BackendStandin* server = nullptr;
    ScriptedAlertPresenter alerts;
    UpdaterManager updater{QStringLiteral("1.0.0")};
    std::unique_ptr<LumoStore> store;
    std::unique_ptr<GeneralConfigView> view;
};

} // namespace

TEST_F(RegionChange, ConfirmAsksTheBackendForTheSessionOfThePickedRegion)
{
    const QJsonObject request = confirm(regions()->findData(QStringLiteral("JP")));
    EXPECT_EQ(request.value("method").toString(), QStringLiteral("GET"));
    EXPECT_EQ(request.value("query").toString(), QStringLiteral("region=JP"));
    EXPECT_EQ(request.value("headers").toObject().value("token").toString(), QLatin1String(kToken));
    EXPECT_EQ(store->selectedRegion(), QStringLiteral("JP"));
    // The answer names the region in use; the menu follows it.
    EXPECT_TRUE(waitUntil([this] { return regions()->currentText() == QStringLiteral("JP"); }));
    EXPECT_EQ(store->currentRegion(), QStringLiteral("JP"));
}

TEST_F(RegionChange, ConfirmingAutoAsksForNoRegion)
{
    // The first entry: no region at all.
    const QJsonObject request = confirm(0);
    EXPECT_EQ(request.value("query").toString(), QString());
    EXPECT_FALSE(store->selectedRegion());

    // A region the account lists under the name "Auto" is no region either.
    store->setCurrentRegion(QStringLiteral("US"));
    const int named = regions()->findData(QStringLiteral("Auto"));
    // findData() gives -1 for a missing entry and 0 would be the first entry again, so only a row
    // above 0 makes this a second case.
    ASSERT_GT(named, 0);
    const QJsonObject again = confirm(named);
    EXPECT_EQ(again.value("query").toString(), QString());
    EXPECT_FALSE(store->selectedRegion());
}

TEST_F(RegionChange, CancelSendsNothing)
{
    const auto sent = sessions().size();
    // Any button index other than kConfirm would do to decline; 1 is the one after it.
    alerts.answers = {1};
    pickRow(regions()->findData(QStringLiteral("JP")));
    ASSERT_TRUE(waitUntil([this] { return alerts.presented().size() == 1; }));
    // Gives a request queued for a later turn its chance to go out before the count is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(sessions().size(), sent);
    EXPECT_EQ(store->currentRegion(), QStringLiteral("US"));
    EXPECT_EQ(regions()->currentText(), QStringLiteral("US"));
}
