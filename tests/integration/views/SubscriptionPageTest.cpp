#include "backend/ApiService.h"
#include "backend/LumoStore.h"
#include "BackendTestBed.h"
#include "platform/gui/MessageBoxAlertPresenter.h"
#include "support/doubles/RecordingUrlOpener.h"
#include "support/doubles/ScriptedAlertPresenter.h"
#include "support/TestEnvironment.h"
#include "views/settings/PlanCard.h"
#include "views/settings/SubscriptionView.h"
#include "views/style/ProgressSpinner.h"

#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

using namespace fw;
using namespace fw::test;

namespace {

constexpr auto kPlanPath = "/client/v1/plan";
const QString kCheckoutRefused = QStringLiteral("The checkout page of this plan cannot be opened.");

// One catalogue entry in the backend's JSON form. The badge text is wrapped in HTML on purpose:
// the card is expected to show "Offer 2" without the span around it.
QJsonObject plan(int id, double price, const QString& checkoutUrl)
{
    return {{"id", id},
            {"title", QStringLiteral("Plan %1").arg(id)},
            {"body", QStringLiteral("<span class=\"badge text-bg-light\">Offer %1</span>").arg(id)},
            {"currency", "USD"},
            {"price", price},
            {"checkout_url", checkoutUrl}};
}

class SubscriptionPage : public BackendTestBed
{
protected:
    void SetUp() override
    {
        BackendTestBed::SetUp();
        server = &standin("A");
        storeServers({server->baseUrl()});
        store = std::make_unique<LumoStore>();
        view = std::make_unique<SubscriptionView>(*store, ApiService::shared());
        view->resize(460, 600);
    }

    void TearDown() override
    {
        // The view was built on the store, so it has to go before it.
        view.reset();
        store.reset();
        BackendTestBed::TearDown();
    }

    QString checkout(int id) const { return server->baseUrl() + QStringLiteral("/checkout/%1").arg(id); }

    void offer(const QJsonArray& plans)
    {
        server->control("POST", QStringLiteral("/control/plans"), {{"plan", plans}});
    }

    // Shows the page (again), which asks for the catalogue, and waits until its answer is in.
    void showPage()
    {
        // Earlier requests stay in the backend's log, so the count is taken before the page is
        // shown.
        const auto asked = server->requests(QLatin1String(kPlanPath)).size();
        // show() does nothing on a widget that is already visible; hiding it first makes every
        // call a new showing.
        view->hide();
        view->show();
        // The new request has to be seen before isLoading() is asked, since that could still be
        // false from an earlier answer.
        ASSERT_TRUE(
            waitUntil([&] { return server->requests(QLatin1String(kPlanPath)).size() == asked + 1; }));
        ASSERT_TRUE(waitUntil([this] { return !view->catalogue().isLoading(); }));
    }

    QList<PlanCard*> cards() const
    {
        QList<PlanCard*> shown;
        for (PlanCard* card : view->findChildren<PlanCard*>()) {
            // isVisibleTo() asks whether the card would show if the page did, so hidden cards are
            // left out whether or not the page itself is on screen.
            if (card->isVisibleTo(view.get()))
                shown.append(card);
        }
        return shown;
    }
    PlanCard* card(int id) const
    {
        // Looks only among the cards on show; a plan that is not on show gives null, so callers
        // use ids they have just offered.
        for (PlanCard* card : cards()) {
            if (card->plan().id == id)
                return card;
        }
        return nullptr;
    }
    QAbstractButton* subscribe() const
    {
        return view->findChild<QAbstractButton*>(QStringLiteral("subscribeButton"));
    }
    ProgressSpinner* busy() const
    {
        return view->findChild<ProgressSpinner*>(QStringLiteral("busyIndicator"));
    }

    BackendStandin* server = nullptr;
    ScriptedAlertPresenter alerts;
    RecordingUrlOpener urls;
    std::unique_ptr<LumoStore> store;
    std::unique_ptr<SubscriptionView> view;
};

} // namespace

TEST_F(SubscriptionPage, ShowsTheCatalogueWithTheFirstPlanPickedAndOpensThePickedPlansCheckout)
{
    offer({plan(1, 9.5, checkout(1)), plan(2, 12, checkout(2))});
    showPage();

    ASSERT_EQ(cards().size(), 2);
    // Prices are shown with two decimals: 9.5 reads "9.50" and 12 reads "12.00".
    EXPECT_EQ(cards().at(0)->findChild<QLabel*>(QStringLiteral("price"))->text(), QStringLiteral("9.50"));
    EXPECT_EQ(cards().at(1)->findChild<QLabel*>(QStringLiteral("price"))->text(), QStringLiteral("12.00"));
    EXPECT_EQ(cards().at(1)->findChild<QLabel*>(QStringLiteral("badge"))->text(), QStringLiteral("Offer 2"));
    EXPECT_TRUE(card(1)->isSelected());
    EXPECT_FALSE(card(2)->isSelected());
    EXPECT_TRUE(subscribe()->isEnabled());
    EXPECT_FALSE(busy()->isVisible());

    // Clicking the picked plan un-picks it: nothing left to buy.
    QTest::mouseClick(card(1), Qt::LeftButton);
    EXPECT_FALSE(card(1)->isSelected());
    EXPECT_FALSE(subscribe()->isEnabled());
    // A disabled button ignores the click, so the opener must still have nothing.
    QTest::mouseClick(subscribe(), Qt::LeftButton);
    EXPECT_TRUE(urls.opened().isEmpty());

    QTest::mouseClick(card(2), Qt::LeftButton);
    EXPECT_TRUE(card(2)->isSelected());
    EXPECT_TRUE(subscribe()->isEnabled());
    QTest::mouseClick(subscribe(), Qt::LeftButton);
    // Compares the whole list, so this also shows that the page was opened once and that plan 1
    // was never opened.
    EXPECT_EQ(urls.opened(), QList<QUrl>{QUrl(checkout(2))});
    EXPECT_TRUE(alerts.presented().isEmpty());

    // The same catalogue again leaves the user's pick alone.
    showPage();
    EXPECT_TRUE(card(2)->isSelected());
    EXPECT_FALSE(card(1)->isSelected());
}

TEST_F(SubscriptionPage, ACheckoutAddressThatIsNoWebPageOpensNothingAndSaysSo)
{
    // Each address fails for its scheme: script, local file, another program's link, and plain
    // http to a remote host.
    const QString addresses[] = {
        QStringLiteral("javascript:alert(document.cookie)"),
        QStringLiteral("file:///etc/passwd"),
        QStringLiteral("clash://install-config?url=https%3A%2F%2Fevil.example%2Fa.yaml&name=a"),
        QStringLiteral("http://shop.fernwick.example/checkout/1"),
        // Plain http even to this machine, while the deployment asks for https.
        QStringLiteral("http://127.0.0.1:%1/checkout/1").arg(server->port()),
    };
    for (const QString& address : addresses) {
        offer({plan(1, 9.5, address)});
        showPage();
        ASSERT_TRUE(card(1)) << address.toStdString();
        // The address reaches the card unchanged, so the refusal comes from the click and not from
        // the catalogue being filtered on arrival.
        ASSERT_EQ(card(1)->plan().checkoutUrl, address);
        const auto shown = alerts.presented().size();
        // No card is clicked first: plan 1 is the only plan offered, so it is the picked one on
        // every pass.
        QTest::mouseClick(subscribe(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return alerts.presented().size() == shown + 1; }))
            << address.toStdString();
        EXPECT_EQ(alerts.presented().last().messageText, QStringLiteral("Error")) << address.toStdString();
        EXPECT_EQ(alerts.presented().last().informativeText, kCheckoutRefused) << address.toStdString();
    }
    // Checked once after the loop, as the opener keeps what it was given for all the addresses.
    EXPECT_TRUE(urls.opened().isEmpty());
}

TEST_F(SubscriptionPage, ACatalogueWithoutThePickedPlanPicksItsFirstPlan)
{
    offer({plan(1, 9.5, checkout(1)), plan(2, 12, checkout(2)), plan(3, 30, checkout(3))});
    showPage();
    QTest::mouseClick(card(3), Qt::LeftButton);
    ASSERT_TRUE(card(3)->isSelected());

    // Plan 3 is withdrawn while the page keeps its state.
    offer({plan(4, 8, checkout(4)), plan(1, 9.5, checkout(1))});
    showPage();
    ASSERT_EQ(cards().size(), 2);
    EXPECT_TRUE(card(4)->isSelected());
    EXPECT_FALSE(card(1)->isSelected());
    QTest::mouseClick(subscribe(), Qt::LeftButton);
    EXPECT_EQ(urls.opened(), QList<QUrl>{QUrl(checkout(4))});
}

TEST_F(SubscriptionPage, AnErrorAnswerShowsTheBackendsMessageAsPlainText)
{
    const QString message = QStringLiteral("<b>Plans</b> are <a href=\"https://evil.example\">paused</a>");
    // Makes the backend answer the plan path with status 503 and a JSON error whose message
    // contains markup.
    server->control(
        "POST", QStringLiteral("/control/files"),
        {{"path", kPlanPath},
         {"status", 503},
         {"content_type", "application/json"},
         {"body", QString::fromUtf8(
                      QJsonDocument(QJsonObject{{"error", QJsonObject{{"code", 503}, {"message", message}}}})
                          .toJson())}});
    MessageBoxAlertPresenter messageBoxes;
    // The real message box takes over from the scripted presenter, because the text format can
    // only be checked on actual widgets.
    AlertPresenter::setShared(&messageBoxes);
    showPage();

    QMessageBox* box = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* candidate = qobject_cast<QMessageBox*>(widget); candidate && candidate->isVisible())
                box = candidate;
        }
        return box != nullptr;
    }));
    EXPECT_EQ(box->text(), QStringLiteral("Error"));
    EXPECT_EQ(box->informativeText(), message);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    // QMessageBox draws the informative text in a label of its own, so that label's format is
    // checked besides the box's.
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        if (label->text() == message) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
    }
    box->reject();
    // `messageBoxes` is local to this test, and the second half reads its alert from `alerts`.
    AlertPresenter::setShared(&alerts);

    EXPECT_TRUE(cards().isEmpty());
    EXPECT_FALSE(subscribe()->isEnabled());
    EXPECT_FALSE(busy()->isVisible());

    // No answer at all (a body that is no JSON) reads "Server Error".
    server->control("DELETE", QStringLiteral("/control/files"));
    server->setFault(QLatin1String(kPlanPath), QStringLiteral("html"), 1, 0, 500);
    showPage();
    // The first error went to the message box, so any alert recorded here belongs to the second
    // one.
    ASSERT_TRUE(waitUntil([this] { return !alerts.presented().isEmpty(); }));
    EXPECT_EQ(alerts.presented().last().informativeText, QStringLiteral("Server Error"));
}

TEST_F(SubscriptionPage, ASlowCatalogueShowsOnlyTheBusyIndicatorAndAReplacedRequestNoAlert)
{
    server->setFault(QLatin1String(kPlanPath), QStringLiteral("hang"), 1);
    // showPage() cannot be used here: it waits for loading to end, and this request hangs.
    view->show();
    ASSERT_TRUE(waitUntil([this] { return server->requests(QLatin1String(kPlanPath)).size() == 1; }));
    EXPECT_TRUE(busy()->isVisible());
    EXPECT_FALSE(subscribe()->isVisible());
    EXPECT_TRUE(cards().isEmpty());

    // The page shown again while the first request hangs: the newer request takes its place.
    showPage();
    EXPECT_FALSE(busy()->isVisible());
    EXPECT_EQ(cards().size(), 3);
    EXPECT_TRUE(subscribe()->isVisible());
    // A late alert for the replaced request would get its turn here.
    QCoreApplication::processEvents();
    EXPECT_TRUE(alerts.presented().isEmpty());
}
