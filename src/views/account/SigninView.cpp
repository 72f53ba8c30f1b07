/*
 * Puts an account form on the screen and connects it to the sign-in object, which does the
 * checking and sending. The button and the password field both lead to submit(), which passes on
 * the texts as they stand at that moment. Results come back as signals: busy changes go to the
 * form, failures to an alert, and success is passed on as the view's own signal.
 */
#include "views/account/SigninView.h"

#include "backend/LumoStore.h"
#include "base/AlertPresenter.h"
#include "base/Utils.h"
#include "views/account/AccountButton.h"
#include "views/account/AccountForm.h"
#include "views/style/LinkButton.h"
#include "views/style/TextStyle.h"
#include "views/style/Tr.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace fw {

// The fields are made by the form, so m_form has to stay declared before m_email and m_password:
// members are initialised in the order of their declaration, not of this list.
SigninView::SigninView(LumoStore& store, AccountRequests requests, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_signIn(store, std::move(requests))
    , m_form(new AccountForm(QStringLiteral("person.fill.checkmark"), fw::trNoop("Fernwick Account"),
                             fw::trNoop("Sign in with an email to use our services.")))
    , m_email(m_form->addField(fw::trNoop("Your Email"), QStringLiteral("emailField"), false))
    , m_password(m_form->addField(fw::trNoop("Your Password"), QStringLiteral("passwordField"), true))
    , m_forgotPassword(new LinkButton(fw::trNoop("Forgot Password?")))
{
    setObjectName(QStringLiteral("SigninView"));

    m_forgotPassword->setObjectName(QStringLiteral("forgotPasswordLink"));
    m_forgotPassword->setFont(TextStyle::font(TextStyle::BoldParagraph));
    m_form->addBelowRows(m_forgotPassword);
    m_form->setButtonTexts(fw::trNoop("Sign in"), fw::trNoop("Signing in..."));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The form is created without a parent; adding it to the layout makes this view its parent and
    // so its owner.
    layout->addWidget(m_form);

    connect(m_form->button(), &QAbstractButton::clicked, this, &SigninView::submit);
    connect(m_password, &QLineEdit::returnPressed, this, &SigninView::submit);
    connect(m_forgotPassword, &QAbstractButton::clicked, this, &SigninView::forgotPasswordRequested);
    connect(&m_signIn, &AccountSignIn::busyChanged, m_form, &AccountForm::setBusy);
    // The lambda does not use the view, but naming it as context ends the connection with it.
    connect(&m_signIn, &AccountSignIn::failed, this, [](const QString& message) {
        AlertPresenter::show({fw::tr("Error"), message, {fw::tr("OK")}, AlertStyle::warning});
    });
    connect(&m_signIn, &AccountSignIn::signedIn, this, &SigninView::signedIn);
}

SigninView::~SigninView() = default;

void SigninView::submit()
{
    m_signIn.signIn(m_email->text(), m_password->text());
}

void SigninView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const QString stored = m_store.account().email;
    // An address already typed is kept when the screen is shown again; only an empty field is
    // filled.
    if (m_email->text().isEmpty() && Utils::isValidEmail(stored))
        m_email->setText(stored);
    m_email->setFocus();
}

} // namespace fw
