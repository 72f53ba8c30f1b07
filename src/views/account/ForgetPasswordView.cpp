#include "views/account/ForgetPasswordView.h"

#include "base/AlertPresenter.h"
#include "views/account/AccountButton.h"
#include "views/account/AccountForm.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace fw {

ForgetPasswordView::ForgetPasswordView(LumoStore& store, AccountRequests requests, QWidget* parent)
    : QWidget(parent)
    , m_reset(store, std::move(requests))
    , m_form(
          new AccountForm(QStringLiteral("key.slash.fill"), fw::trNoop("Forgot Password"),
                          fw::trNoop("Enter your email address that you use with your account to continue.")))
    , m_email(m_form->addField(fw::trNoop("Your Email"), QStringLiteral("emailField"), false))
{
    setObjectName(QStringLiteral("ForgetPasswordView"));
    m_form->setButtonTexts(fw::trNoop("Continue"), fw::trNoop("Processing..."));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_form);

    connect(m_form->button(), &QAbstractButton::clicked, this, [this] { m_reset.submit(m_email->text()); });
    connect(&m_reset, &PasswordReset::busyChanged, m_form, &AccountForm::setBusy);
    connect(&m_reset, &PasswordReset::failed, this, [](const QString& message) {
        AlertPresenter::show({fw::tr("Error"), message, {fw::tr("OK")}, AlertStyle::warning});
    });
    connect(&m_reset, &PasswordReset::sent, this, [] {
        AlertPresenter::show({fw::tr("Success"),
                              fw::tr("Password reset email sent successfully"),
                              {fw::tr("OK")},
                              AlertStyle::informational});
    });
    connect(&m_reset, &PasswordReset::closeRequested, this, &ForgetPasswordView::closeRequested);
}

ForgetPasswordView::~ForgetPasswordView() = default;

void ForgetPasswordView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_email->setFocus();
}

} // namespace fw
