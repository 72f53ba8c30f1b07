/*
 * Sends one support ticket at a time through the injected request and turns the backend's reply
 * into an accepted or refused signal. The submitting flag is raised before sending and lowered
 * first thing in the reply.
 */
#include "backend/TicketSubmission.h"

#include "backend/BackendReply.h"

namespace fw {

TicketSubmission::TicketSubmission(Request request, QObject* parent)
    : QObject(parent)
    , m_request(std::move(request))
{}

TicketSubmission::~TicketSubmission() = default;

void TicketSubmission::submit(const QString& message)
{
    if (m_isSubmitting)
        return;
    setSubmitting(true);
    // Copies the request and the message, so the sender does not depend on this object's members.
    const auto send = [request = m_request, message](JsonResolver resolve) {
        request(std::move(resolve), message);
    };
    BackendReply::request(this, send, [this](const BackendReply& reply) {
        // Lowered before the outcome is signalled, so a slot can submit again straight away.
        setSubmitting(false);
        switch (reply.outcome) {
        case BackendReply::Outcome::accepted:
            Q_EMIT accepted();
            break;
        case BackendReply::Outcome::refused:
            Q_EMIT refused(reply.message);
            break;
        case BackendReply::Outcome::failed:
            // Without an answer there is no backend text, so listeners get a refusal with no
            // message.
            Q_EMIT refused(std::nullopt);
            break;
        case BackendReply::Outcome::replaced:
            // Another ticket took this one's place; its sender reports for both.
            break;
        }
    });
}

void TicketSubmission::setSubmitting(bool value)
{
    if (value == m_isSubmitting)
        return;
    m_isSubmitting = value;
    Q_EMIT submittingChanged(value);
}

} // namespace fw
