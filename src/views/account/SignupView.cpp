/*
 * Builds the form for a new account and connects it to an AccountSignIn object, which gets all
 * three inputs when the button is clicked. Busy changes go back to the form, failures become an
 * alert and success is passed on as the view's own signal. The hint below the fields is a plain
 * label, so this view sets its text itself, once at the start and again after each language
 * change.
 */
#include "views/account/SignupView.h"

#include "base/AlertPresenter.h"
#include "views/account/AccountButton.h"
#include "views/account/AccountForm.h"
#include "views/style/TextStyle.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace fw {

// The three fields come from m_form and need it to exist, so the form must stay declared ahead of
// them in the class.
SignupView::SignupView(LumoStore& store, AccountRequests requests, QWidget* parent)
    : QWidget(parent)
    , m_signUp(store, std::move(requests))
    , m_form(new AccountForm(QStringLiteral("person.badge.plus"), fw::trNoop("Create Account"),
                             fw::trNoop("Create account and enjoy a silky-smooth internet experience.")))
    , m_email(m_form->addField(fw::trNoop("Your Email"), QStringLiteral("emailField"), false))
    , m_password(m_form->addField(fw::trNoop("New Password"), QStringLiteral("passwordField"), true))
    , m_confirmPassword(
          m_form->addField(fw::trNoop("Retype Password"), QStringLiteral("confirmPasswordField"), true))
    , m_hint(new QLabel)
{
    setObjectName(QStringLiteral("SignupView"));

    m_hint->setObjectName(QStringLiteral("passwordHint"));
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignCenter);
    TextStyle::apply(m_hint, TextStyle::SecondaryLabel);
    m_form->addBelowRows(m_hint, kHintHorizontalPadding, {});
    m_form->setButtonTexts(fw::trNoop("Sign up"), fw::trNoop("Signing up..."));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_form);

    // The texts are read at the click, and the repeated password goes along so that signUp() can
    // compare the two.
    connect(m_form->button(), &QAbstractButton::clicked, this,
            [this] { m_signUp.signUp(m_email->text(), m_password->text(), m_confirmPassword->text()); });
    connect(&m_signUp, &AccountSignIn::busyChanged, m_form, &AccountForm::setBusy);
    connect(&m_signUp, &AccountSignIn::failed, this, [](const QString& message) {
        AlertPresenter::show({fw::tr("Error"), message, {fw::tr("OK")}, AlertStyle::warning});
    });
    connect(&m_signUp, &AccountSignIn::signedIn, this, &SignupView::signedIn);
    // Gives the hint its first text; without this call it would stay empty until the language
    // changes.
    retranslate();
}

SignupView::~SignupView() = default;

void SignupView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_email->setFocus();
}

void SignupView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends this event to widgets when a translator is installed or removed. Other kinds of
    // change leave the text alone.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void SignupView::retranslate()
{
    m_hint->setText(fw::tr("Password should have at least 6 characters."));
}

} // namespace fw
