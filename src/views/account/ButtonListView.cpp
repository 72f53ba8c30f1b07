/*
 * Lays three buttons in a column and routes their clicks. Two are passed on as signals for the
 * owner to act on, while the Apple button starts the AccountSignIn held here. Of that flow only
 * the failures are handled in this class; a success shows in the store, which the flow itself
 * marks as signed in.
 */
#include "views/account/ButtonListView.h"

#include "base/AlertPresenter.h"
#include "platform/AppleIdAuthorizer.h"
#include "views/account/AccountButton.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QVBoxLayout>

namespace fw {

// m_appleSignIn is a member held by value and gets no parent, so it is destroyed with this view
// and by nothing else.
ButtonListView::ButtonListView(LumoStore& store, AccountRequests requests, AppleIdAuthorizer& authorizer,
                               QWidget* parent)
    : QWidget(parent)
    , m_appleSignIn(store, std::move(requests))
    , m_authorizer(authorizer)
    , m_apple(new AccountButton(AccountButton::Fill::solid, kButtonSize))
    , m_signUp(new AccountButton(AccountButton::Fill::solid, kButtonSize))
    , m_signIn(new AccountButton(AccountButton::Fill::outline, kButtonSize))
{
    setObjectName(QStringLiteral("ButtonListView"));
    m_apple->setObjectName(QStringLiteral("appleButton"));
    m_signUp->setObjectName(QStringLiteral("signUpButton"));
    m_signUp->setSymbol(QStringLiteral("envelope"));
    m_signIn->setObjectName(QStringLiteral("signInButton"));
    // Where no provider exists there is nothing to press.
    m_apple->setVisible(authorizer.isAvailable());

    // The buttons were created without a parent; adding them to this layout makes the view their
    // parent and owner.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSpacing);
    layout->addWidget(m_apple, 0, Qt::AlignHCenter);
    layout->addWidget(m_signUp, 0, Qt::AlignHCenter);
    // Comes on top of the layout's own spacing: 10 + 10 = 20 pixels above the sign-in button,
    // against 10 between the other two.
    layout->addSpacing(kSignInTopPadding);
    layout->addWidget(m_signIn, 0, Qt::AlignHCenter);

    // The result can be ignored: a click during a running flow returns false and changes nothing.
    connect(m_apple, &QAbstractButton::clicked, this,
            [this] { m_appleSignIn.signInWithApple(m_authorizer); });
    connect(m_signUp, &QAbstractButton::clicked, this, &ButtonListView::signUpRequested);
    connect(m_signIn, &QAbstractButton::clicked, this, &ButtonListView::logInRequested);
    // The message arrives already in the interface language, so only the title and the button text
    // are looked up here.
    connect(&m_appleSignIn, &AccountSignIn::failed, this, [](const QString& message) {
        AlertPresenter::show({fw::tr("提示"), message, {fw::tr("确定")}, AlertStyle::warning});
    });
    retranslate();
}

ButtonListView::~ButtonListView() = default;

void ButtonListView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void ButtonListView::retranslate()
{
    m_apple->setText(fw::tr("Sign in with Apple"));
    m_signUp->setText(fw::tr("Sign up with Email"));
    m_signIn->setText(fw::tr("Sign in"));
}

} // namespace fw
