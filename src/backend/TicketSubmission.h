#pragma once

#include "backend/JsonAnswer.h"

#include <functional>
#include <optional>
#include <QObject>
#include <QString>

namespace fw {

// The feedback page's support ticket: sends the message as typed (no trimming, no length limit, an
// empty one too: the backend decides) and tells how the backend judged it. One ticket at a time. Works
// without a widget. Main thread only.
class TicketSubmission final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TicketSubmission)

public:
    // Sends the ticket with `message` and settles the resolver with the answer: ApiService::feedback in
    // the application.
    using Request = std::function<void(JsonResolver, const QString& message)>;

    explicit TicketSubmission(Request request, QObject* parent = nullptr);
    ~TicketSubmission() override;

    bool isSubmitting() const { return m_isSubmitting; }

    // Ignored while a ticket is under way.
    void submit(const QString& message);

Q_SIGNALS:
    void submittingChanged(bool isSubmitting);
    void accepted();
    // `message`: the backend's own text of a refused ticket; none when it gave none or no answer came.
    void refused(const std::optional<QString>& message);

private:
    void setSubmitting(bool value);

    Request m_request;
    bool m_isSubmitting = false;
};

} // namespace fw
