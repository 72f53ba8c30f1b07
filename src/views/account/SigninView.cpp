#include "views/account/SigninView.h"

#include "backend/LumoStore.h"
#include "base/Utils.h"
#include "platform/AlertPresenter.h"
#include "views/account/AccountButton.h"
#include "views/account/AccountForm.h"
#include "views/style/Colors.h"
#include "views/style/TextStyle.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fw {

SigninView::SigninView(LumoStore& store, AccountRequests requests, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_signIn(store, std::move(requests))
    , m_form(new AccountForm(QStringLiteral("person.fill.checkmark"), fw::trNoop("Fernwick Account"),
                             fw::trNoop("Sign in with an email to use our services.")))
    , m_email(m_form->addField(fw::trNoop("Your Email"), QStringLiteral("emailField"), false))
    , m_password(m_form->addField(fw::trNoop("Your Password"), QStringLiteral("passwordField"), true))
    , m_forgotPassword(new QPushButton)
{
    setObjectName(QStringLiteral("SigninView"));

    m_forgotPassword->setObjectName(QStringLiteral("forgotPasswordLink"));
    m_forgotPassword->setFlat(true);
    m_forgotPassword->setCursor(Qt::PointingHandCursor);
    TextStyle::apply(m_forgotPassword, TextStyle::BoldParagraph);
    m_forgotPassword->setStyleSheet(
        QStringLiteral("QPushButton { border: none; color: %1; }").arg(Colors::link().name(QColor::HexRgb)));
    m_form->addBelowRows(m_forgotPassword);
    m_form->setButtonTexts(fw::trNoop("Sign in"), fw::trNoop("Signing in..."));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_form);

    connect(m_form->button(), &QAbstractButton::clicked, this, &SigninView::submit);
    connect(m_password, &QLineEdit::returnPressed, this, &SigninView::submit);
    connect(m_forgotPassword, &QPushButton::clicked, this, &SigninView::forgotPasswordRequested);
    connect(&m_signIn, &AccountSignIn::busyChanged, m_form, &AccountForm::setBusy);
    connect(&m_signIn, &AccountSignIn::failed, this, [](const QString& message) {
        AlertPresenter::show({fw::tr("Error"), message, {fw::tr("OK")}, AlertStyle::warning});
    });
    connect(&m_signIn, &AccountSignIn::signedIn, this, &SigninView::signedIn);
    retranslate();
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
    if (m_email->text().isEmpty() && Utils::isValidEmail(stored))
        m_email->setText(stored);
    m_email->setFocus();
}

void SigninView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void SigninView::retranslate()
{
    m_forgotPassword->setText(fw::tr("Forgot Password?"));
}

} // namespace fw
