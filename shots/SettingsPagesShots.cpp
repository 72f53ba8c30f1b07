// The subscription and feedback pages of the settings window, each with content, busy and after an error,
// at the size of the window's detail column. The pages ask canned backends; an error scene shows the
// page's alert over it as the message box would.

#include "backend/LumoStore.h"
#include "ShotRegistry.h"
#include "views/settings/FeedbackView.h"
#include "views/settings/SubscriptionView.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

using namespace fw;

// The settings window's detail column, a little taller than the window opens, so a picture holds a
// whole page.
constexpr int kPageWidth = 460;
constexpr int kPageHeight = 700;

// Answers of requests that never settle: kept so their waiters stay valid for the program's life.
QList<JsonResolver>& heldResolvers()
{
    static QList<JsonResolver> held;
    return held;
}

JsonAnswer refused(int code, const QString& message)
{
    return JsonAnswer::fulfilled(
        QJsonObject{{QStringLiteral("error"),
                     QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}}}},
        code);
}

// One plan as the service words it: a light badge and a first bullet in the body's markup.
QJsonObject offer(int id, const char* title, const char* badge, const char* bullet, double price)
{
    const QString body =
        QStringLiteral("<span class=\"badge text-bg-light\">%1</span><ul><li><span class=\"d-inline-block "
                       "bg-success rounded-circle p-1 gap-2\"></span>%2</span></li></ul>")
            .arg(QString::fromUtf8(badge), QString::fromUtf8(bullet));
    return {{QStringLiteral("id"), id},
            {QStringLiteral("title"), QString::fromUtf8(title)},
            {QStringLiteral("body"), body},
            {QStringLiteral("currency"), QStringLiteral("USD")},
            {QStringLiteral("price"), price},
            {QStringLiteral("checkout_url"),
             QStringLiteral("https://shop.fernwick.example/checkout/%1").arg(id)}};
}

JsonAnswer catalogue()
{
    const QJsonArray plans{offer(1, "Monthly", "Flexible", "All regions, unlimited traffic", 9.99),
                           offer(2, "Quarterly", "Popular", "Save 15% against monthly", 25.49),
                           offer(3, "Yearly", "Best value", "Save 40% against monthly", 71.99)};
    return JsonAnswer::fulfilled(QJsonObject{{QStringLiteral("plan"), plans}}, 200);
}

// A page at the detail column's size, with the alert it raised (when `alert` is given) in the middle, built
// again in every language as the page would build it then.
class PageFrame final : public QWidget
{
public:
    PageFrame(QWidget* page, std::function<AlertRequest()> alert = {})
        : m_alert(std::move(alert))
    {
        auto* layout = new QGridLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page, 0, 0);
        if (m_alert) {
            m_frame = new QFrame(this);
            m_frame->setFrameShape(QFrame::StyledPanel);
            m_frame->setAutoFillBackground(true);
            new QVBoxLayout(m_frame);
            layout->addWidget(m_frame, 0, 0, Qt::AlignCenter);
            showAlert();
        }
    }

    QSize sizeHint() const override { return QSize(kPageWidth, kPageHeight); }
    // The window's size, not the page's.
    bool hasHeightForWidth() const override { return false; }

protected:
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::LanguageChange && m_alert)
            showAlert();
    }

private:
    void showAlert()
    {
        delete m_box;
        const AlertRequest request = m_alert();
        m_box = new QMessageBox(QMessageBox::Warning, QString(), request.messageText);
        m_box->setWindowFlags(Qt::Widget);
        m_box->setInformativeText(request.informativeText);
        m_box->setTextFormat(Qt::PlainText);
        for (const QString& button : request.buttons)
            m_box->addButton(button, QMessageBox::AcceptRole);
        m_frame->layout()->addWidget(m_box);
    }

    std::function<AlertRequest()> m_alert;
    QFrame* m_frame = nullptr;
    QMessageBox* m_box = nullptr;
};

QWidget* subscriptionPage(shots::ShotContext& context, PlanCatalogue::Request request,
                          std::function<AlertRequest()> alert = {})
{
    return new PageFrame(new SubscriptionView(context.store, std::move(request)), std::move(alert));
}

// The page with `text` typed, sent when `send` holds.
QWidget* feedbackPage(TicketSubmission::Request request, const QString& text, bool send,
                      std::function<AlertRequest()> alert = {})
{
    auto* page = new FeedbackView(std::move(request));
    page->findChild<QPlainTextEdit*>(QStringLiteral("editor"))->setPlainText(text);
    if (send)
        page->findChild<QAbstractButton*>(QStringLiteral("submitButton"))->click();
    return new PageFrame(page, std::move(alert));
}

const QString kQuestion = QStringLiteral(
    "Since Monday the Tokyo nodes time out every evening. The Singapore ones work. Is there an outage?");

const shots::ShotRegistry::Registration subscription{
    {QStringLiteral("settings-subscription"),
     [](shots::ShotContext& context) -> QWidget* {
         return subscriptionPage(context, [](JsonResolver resolve) { resolve(catalogue()); });
     },
     kPageWidth}};

const shots::ShotRegistry::Registration subscriptionBusy{
    {QStringLiteral("settings-subscription-busy"),
     [](shots::ShotContext& context) -> QWidget* {
         return subscriptionPage(context,
                                 [](JsonResolver resolve) { heldResolvers().append(std::move(resolve)); });
     },
     kPageWidth}};

const shots::ShotRegistry::Registration subscriptionError{
    {QStringLiteral("settings-subscription-error"),
     [](shots::ShotContext& context) -> QWidget* {
         const QString message =
             QStringLiteral("The plan catalogue is being updated. Please try again later.");
         LumoStore* store = &context.store;
         return subscriptionPage(
             context, [message](JsonResolver resolve) { resolve(refused(503, message)); },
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
             [](JsonResolver resolve, const QString&) { heldResolvers().append(std::move(resolve)); },
             kQuestion, true);
     },
     kPageWidth}};

const shots::ShotRegistry::Registration feedbackError{
    {QStringLiteral("settings-feedback-error"),
     [](shots::ShotContext&) -> QWidget* {
         const QString message = QStringLiteral("Message must not be empty");
         return feedbackPage(
             [message](JsonResolver resolve, const QString&) { resolve(refused(422, message)); },
             QStringLiteral("   "), true, [message] { return FeedbackView::refusedAlert(message); });
     },
     kPageWidth}};

} // namespace
