/*
 * Drives a PlanCatalogue through a scripted backend whose answers the test gives by hand. A test
 * starts a load, settles it, and waits for isLoading to turn false before it looks at the plans.
 * The tests cover the busy state, what happens to the picked plan when a new catalogue arrives,
 * answers that must leave the old plans in place, and requests that are replaced or outlive the
 * catalogue that sent them.
 */
#include "backend/PlanCatalogue.h"

#include "support/ScriptedRequests.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <memory>
#include <QSignalSpy>

using namespace fw;
using test::ScriptedRequests;
using test::waitUntil;

namespace {

// A catalogue of plans with these ids; each price is the id plus `priceOffset`.
QByteArray catalogueOf(std::initializer_list<int> ids, double priceOffset = 0.5)
{
    // Id 7 with the default offset becomes "Plan 7" at 7.5. Without ids the array is empty, which
    // still counts as a valid catalogue.
    QStringList plans;
    for (const int id : ids)
        plans.append(QStringLiteral(R"({"id": %1, "title": "Plan %1", "body": "", "currency": "USD",
                                       "price": %2, "checkout_url": "https://shop.example/%1"})")
                         .arg(id)
                         .arg(id + priceOffset));
    return QStringLiteral(R"({"plan": [%1]})").arg(plans.join(QLatin1Char(','))).toUtf8();
}

class PlanCatalogueTest : public testing::Test
{
protected:
    // Loads, answers with `body` and waits until the answer was applied.
    void loadAnswering(const QByteArray& body)
    {
        catalogue.loadPlans();
        backend.answer(body);
        // ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
        ASSERT_TRUE(waitUntil([this] { return !catalogue.isLoading(); }));
    }

    // Gives nullopt when nothing is picked, so a test can compare with an id or with nothing in
    // the same way.
    std::optional<qint64> selectedId() const
    {
        const auto plan = catalogue.selectedPlan();
        return plan ? std::optional(plan->id) : std::nullopt;
    }

    // Keeps the order of the catalogue, so comparisons check the order as well.
    QList<qint64> ids() const
    {
        QList<qint64> result;
        for (const Plan& plan : catalogue.plans())
            result.append(plan.id);
        return result;
    }

    // Sets nothing but the id. Toggling with it must still hit a plan that has a title and a
    // price, so picks have to be matched by id.
    Plan plan(qint64 id) const
    {
        Plan p;
        p.id = id;
        return p;
    }

    // Declared before the catalogue, which is built from it. Members are destroyed in reverse
    // order, so the backend also outlives the catalogue.
    ScriptedRequests backend;
    PlanCatalogue catalogue{backend.plan()};
};

} // namespace

// The busy flag rises within loadPlans and falls with the answer, which makes exactly two signals.
// The price of the second plan is 8 + 0.5 = 8.5.
TEST_F(PlanCatalogueTest, ALoadIsBusyUntilItsAnswerAndTheFirstCatalogueSelectsItsFirstPlan)
{
    QSignalSpy loading(&catalogue, &PlanCatalogue::loadingChanged);
    catalogue.loadPlans();
    EXPECT_TRUE(catalogue.isLoading());
    EXPECT_EQ(backend.sent(), 1);
    backend.answer(catalogueOf({7, 8}));
    ASSERT_TRUE(waitUntil([this] { return !catalogue.isLoading(); }));

    EXPECT_EQ(ids(), (QList<qint64>{7, 8}));
    EXPECT_EQ(catalogue.plans().at(1).price, 8.5);
    EXPECT_EQ(selectedId(), 7);
    ASSERT_EQ(loading.size(), 2);
    EXPECT_TRUE(loading.at(0).at(0).toBool());
    EXPECT_FALSE(loading.at(1).at(0).toBool());
}

// The steps share one catalogue, so each starts from the pick the previous one left, and their
// order matters. Changed ids keep a pick that is still offered and otherwise take the first plan.
// Unchanged ids leave the pick alone, even when there is none, so a plan the user un-picked stays
// un-picked.
TEST_F(PlanCatalogueTest, PicksFollowTheUserAndDropWithdrawnPlans)
{
    struct Step
    {
        const char* what;
        std::function<void()> act;
        std::optional<qint64> selected;
    };
    const Step steps[] = {
        {"an empty catalogue picks nothing", [&] { loadAnswering(catalogueOf({})); }, std::nullopt},
        {"the first catalogue with plans",
         [&] {
             loadAnswering(catalogueOf({1, 2}));
         },
         1},
        {"a click on the picked plan un-picks it", [&] { catalogue.togglePlanSelection(plan(1)); },
         std::nullopt},
        {"the same ids again pick nothing",
         [&] {
             // The prices move to 1.9 and 2.9 while the ids stay; new content alone must not bring
             // a pick back.
             loadAnswering(catalogueOf({1, 2}, 0.9));
         },
         std::nullopt},
        {"a click on another plan picks it", [&] { catalogue.togglePlanSelection(plan(2)); }, 2},
        {"new ids that still offer the pick keep it",
         [&] {
             // Plan 2 now comes second, so keeping it cannot be mistaken for picking the first
             // plan.
             loadAnswering(catalogueOf({3, 2}));
         },
         2},
        {"a catalogue without the pick picks its first plan",
         [&] {
             loadAnswering(catalogueOf({4, 5}));
         },
         4},
        {"a catalogue without plans picks nothing", [&] { loadAnswering(catalogueOf({})); }, std::nullopt},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(selectedId(), step.selected) << step.what;
    }
}

// The price goes from 1.5 to 1.25 under the same id. The picked plan must show the new price too,
// while selectionChanged stays silent because the pick itself did not move.
TEST_F(PlanCatalogueTest, TheSameIdsRefreshTheCardsContent)
{
    loadAnswering(catalogueOf({1}));
    // Created after the first load, whose own pick would otherwise be counted.
    QSignalSpy selection(&catalogue, &PlanCatalogue::selectionChanged);
    loadAnswering(catalogueOf({1}, 0.25));
    EXPECT_EQ(catalogue.plans().at(0).price, 1.25);
    EXPECT_EQ(catalogue.selectedPlan()->price, 1.25);
    EXPECT_TRUE(selection.isEmpty());
}

// Each case must end the load and keep both plans and the pick. A refusal or a missing answer is
// reported through loadFailed; an answer without a usable catalogue ends quietly.
TEST_F(PlanCatalogueTest, AnswersThatBringNoCatalogueKeepThePlans)
{
    struct Case
    {
        const char* what;
        std::function<void(ScriptedRequests&)> settle;
        bool reported;
        // The text expected with loadFailed, passed on unchanged with its markup. It is compared
        // only when the case is reported.
        std::optional<QString> message;
    };
    const Case cases[] = {
        {"refused with a message",
         [](ScriptedRequests& b) { b.answer(R"({"error": {"code": 9, "message": "<b>Plans</b> paused"}})"); },
         true, QStringLiteral("<b>Plans</b> paused")},
        {"refused without a message", [](ScriptedRequests& b) { b.answer(R"({"error": {"code": 9}})"); },
         true, std::nullopt},
        {"no answer", [](ScriptedRequests& b) { b.fail(); }, true, std::nullopt},
        {"a plan without its price", [](ScriptedRequests& b) { b.answer(R"({"plan": [{"id": 3}]})"); }, false,
         std::nullopt},
        {"no plan member", [](ScriptedRequests& b) { b.answer(R"({"plans": []})"); }, false, std::nullopt},
    };
    loadAnswering(catalogueOf({1, 2}));
    for (const Case& c : cases) {
        // A new spy for each case starts counting at zero.
        QSignalSpy failed(&catalogue, &PlanCatalogue::loadFailed);
        catalogue.loadPlans();
        c.settle(backend);
        ASSERT_TRUE(waitUntil([this] { return !catalogue.isLoading(); })) << c.what;
        EXPECT_EQ(ids(), (QList<qint64>{1, 2})) << c.what;
        EXPECT_EQ(selectedId(), 1) << c.what;
        ASSERT_EQ(failed.size(), c.reported ? 1 : 0) << c.what;
        if (c.reported) {
            EXPECT_EQ(failed.at(0).at(0).value<std::optional<QString>>(), c.message) << c.what;
        }
    }
}

// The second load replaces the first. Two requests go out, but the busy flag rises and falls only
// once, and the cancelled request reports no failure.
TEST_F(PlanCatalogueTest, ARequestReplacedByANewerOneEndsWithoutAWord)
{
    QSignalSpy failed(&catalogue, &PlanCatalogue::loadFailed);
    QSignalSpy loading(&catalogue, &PlanCatalogue::loadingChanged);
    catalogue.loadPlans();
    catalogue.loadPlans();
    EXPECT_EQ(backend.sent(), 2);
    // The first one's cancellation has been delivered; the second one is still out.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The end of the cancelled request must not clear the busy state that now belongs to the newer
    // one.
    EXPECT_TRUE(catalogue.isLoading());

    backend.answer(catalogueOf({5}));
    ASSERT_TRUE(waitUntil([this] { return !catalogue.isLoading(); }));
    EXPECT_EQ(ids(), QList<qint64>{5});
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_EQ(loading.size(), 2);
}

// Uses a catalogue of its own, because the fixture's lives until the test ends. The turns of the
// event loop let a queued delivery run, and it must not reach the destroyed object.
TEST_F(PlanCatalogueTest, AnAnswerAfterThePageIsGoneIsDropped)
{
    auto gone = std::make_unique<PlanCatalogue>(backend.plan());
    gone->loadPlans();
    gone.reset();
    backend.answer(catalogueOf({1}));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(backend.isPending());
}
