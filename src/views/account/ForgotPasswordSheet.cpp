#include "views/account/ForgotPasswordSheet.h"

#include "backend/BackendReply.h"
#include "base/AlertPresenter.h"
#include "views/account/AccountMessage.h"
#include "views/account/PasswordReset.h"
#include "views/style/Tr.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>

namespace fw {

ForgotPasswordSheet::ForgotPasswordSheet(AccountRequests requests, QWidget* parent)
    : AccountSheet(fw::trNoop("Forgot Password"), parent)
    , m_requests(std::move(requests))
    , m_email(addField(fw::trNoop("Email"), QStringLiteral("emailField"), false))
    , m_button(addButton(QStringLiteral("sendButton")))
{
    setObjectName(QStringLiteral("ForgotPasswordSheet"));
    connect(m_button, &QAbstractButton::clicked, this, &ForgotPasswordSheet::send);
    retranslate();
}

ForgotPasswordSheet::~ForgotPasswordSheet() = default;

void ForgotPasswordSheet::send()
{
    if (m_isBusy)
        return;
    m_isBusy = true;
    const auto request = [request = m_requests.forgotPassword,
                          address = PasswordReset::addressOf(m_email->text())](JsonResolver resolve) {
        request(std::move(resolve), address);
    };
    BackendReply::request(this, request, [this](const BackendReply& reply) {
        m_isBusy = false;
        AlertRequest alert{fw::tr("Error"), fw::tr("Server Error"), {fw::tr("OK")}, AlertStyle::warning};
        switch (reply.outcome) {
        case BackendReply::Outcome::accepted:
            alert = {fw::tr("Success"),
                     fw::tr("Password reset email sent successfully"),
                     {fw::tr("OK")},
                     AlertStyle::informational};
            break;
        case BackendReply::Outcome::refused:
            alert.informativeText =
                AccountMessage::either(reply.message, fw::trNoop("Account not found")).text();
            break;
        case BackendReply::Outcome::failed:
            break;
        case BackendReply::Outcome::replaced:
            return;
        }
        AlertPresenter::show(alert, [self = QPointer(this)](int) {
            if (self)
                self->accept();
        });
    });
}

void ForgotPasswordSheet::retranslate()
{
    AccountSheet::retranslate();
    setButtonText(m_button, fw::tr("Send Reset Link"));
}

} // namespace fw
