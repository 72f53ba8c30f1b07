// The subscription and feedback pages of the settings window, each with content, busy and after an error,
// at the size of the window's detail column. The pages ask canned backends; an error scene shows the
// page's alert over it as the message box would.

#include "backend/LumoStore.h"
#include "CannedAnswers.h"
#include "PageFrame.h"
#include "ShotRegistry.h"
#include "views/settings/FeedbackView.h"
#include "views/settings/SubscriptionView.h"

#include <QAbstractButton>
#include <QPlainTextEdit>

namespace {

using namespace fw;

// The settings window's detail column, a little taller than the window opens, so a picture holds a
// whole page.
constexpr int kPageWidth = 460;
constexpr int kPageHeight = 700;
constexpr QSize kPageSize{kPageWidth, kPageHeight};

QWidget* subscriptionPage(shots::ShotContext& context, PlanCatalogue::Request request,
                          std::function<AlertRequest()> alert = {})
{
    return new shots::PageFrame(new SubscriptionView(context.store, std::move(request)), kPageSize,
                                std::move(alert));
}

// The page with `text` typed, sent when `send` holds.
QWidget* feedbackPage(TicketSubmission::Request request, const QString& text, bool send,
                      std::function<AlertRequest()> alert = {})
{
    auto* page = new FeedbackView(std::move(request));
    page->findChild<QPlainTextEdit*>(QStringLiteral("editor"))->setPlainText(text);
    if (send)
        page->findChild<QAbstractButton*>(QStringLiteral("submitButton"))->click();
    return new shots::PageFrame(page, kPageSize, std::move(alert));
}

const QString kQuestion = QStringLiteral(
    "Since Monday the Tokyo nodes time out every evening. The Singapore ones work. Is there an outage?");

const shots::ShotRegistry::Registration subscription{
    {QStringLiteral("settings-subscription"),
     [](shots::ShotContext& context) -> QWidget* {
         return subscriptionPage(context, [](JsonResolver resolve) { resolve(shots::planCatalogue()); });
     },
     kPageWidth}};

const shots::ShotRegistry::Registration subscriptionBusy{
    {QStringLiteral("settings-subscription-busy"),
     [](shots::ShotContext& context) -> QWidget* {
         return subscriptionPage(
             context, [](JsonResolver resolve) { shots::heldResolvers().append(std::move(resolve)); });
     },
     kPageWidth}};

const shots::ShotRegistry::Registration subscriptionError{
    {QStringLiteral("settings-subscription-error"),
     [](shots::ShotContext& context) -> QWidget* {
         const QString message =
             QStringLiteral("The plan catalogue is being updated. Please try again later.");
         LumoStore* store = &context.store;
         return subscriptionPage(
             context, [message](JsonResolver resolve) { resolve(shots::refused(503, message)); },
             [store, message] {
                 return SubscriptionView::loadFailedAlert(message, store->localeIdentifier());
             });
     },
     kPageWidth}};

const shots::ShotRegistry::Registration feedback{{QStringLiteral("settings-feedback"),
                                                  [](shots::ShotContext&) -> QWidget* {
                                                      return feedbackPage([](JsonResolver, const QString&) {},
                                                                          kQuestion, false);
                                                  },
                                                  kPageWidth}};

const shots::ShotRegistry::Registration feedbackBusy{
    {QStringLiteral("settings-feedback-busy"),
     [](shots::ShotContext&) -> QWidget* {
         return feedbackPage(
             [](JsonResolver resolve, const QString&) { shots::heldResolvers().append(std::move(resolve)); },
             kQuestion, true);
     },
     kPageWidth}};

const shots::ShotRegistry::Registration feedbackError{
    {QStringLiteral("settings-feedback-error"),
     [](shots::ShotContext&) -> QWidget* {
         const QString message = QStringLiteral("Message must not be empty");
         return feedbackPage(
             [message](JsonResolver resolve, const QString&) { resolve(shots::refused(422, message)); },
             QStringLiteral("   "), true, [message] { return FeedbackView::refusedAlert(message); });
     },
     kPageWidth}};

} // namespace
