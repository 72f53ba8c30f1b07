#include "views/account/AccountView.h"

#include "backend/LumoStore.h"
#include "platform/AppleIdAuthorizer.h"
#include "views/account/LandingView.h"
#include "views/account/NavigationStack.h"
#include "views/style/Colors.h"
#include "views/style/TextStyle.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace fw {

AccountView::AccountView(LumoStore& store, QWidget* parent)
    : AccountView(store, AccountRequests::application(store), AppleIdAuthorizer::shared(), parent)
{}

AccountView::AccountView(LumoStore& store, AccountRequests requests, AppleIdAuthorizer& authorizer,
                         QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_landing(new LandingView(store, std::move(requests), authorizer))
    , m_signedIn(new QWidget)
    , m_placeholderEmail(new QLabel)
    , m_faces(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("AccountView"));
    m_signedIn->setObjectName(QStringLiteral("signedInFace"));
    m_placeholderEmail->setObjectName(QStringLiteral("accountEmail"));
    m_placeholderEmail->setTextFormat(Qt::PlainText);
    m_placeholderEmail->setAlignment(Qt::AlignCenter);
    TextStyle::apply(m_placeholderEmail, TextStyle::H4);
    auto* placeholder = new QVBoxLayout(m_signedIn);
    placeholder->addWidget(m_placeholderEmail);

    m_faces->addWidget(m_landing);
    m_faces->addWidget(m_signedIn);

    connect(&store, &LumoStore::isLoginChanged, this, &AccountView::follow);
    connect(&store, &LumoStore::accountChanged, this, &AccountView::retranslate);
    follow();
    retranslate();
}

AccountView::~AccountView() = default;

void AccountView::setSignedInFace(QWidget* face)
{
    QWidget* before = m_signedIn;
    m_signedIn = face;
    m_placeholderEmail = nullptr;
    m_faces->addWidget(face);
    m_faces->removeWidget(before);
    delete before;
    follow();
}

QWidget* AccountView::currentFace() const
{
    return m_store.isLogin() ? m_signedIn : m_landing;
}

void AccountView::follow()
{
    if (m_store.isLogin())
        m_landing->navigation().popToRoot();
    m_faces->setCurrentWidget(currentFace());
}

void AccountView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Colors::windowBackground(Theme::current()));
}

void AccountView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void AccountView::retranslate()
{
    setWindowTitle(fw::tr("Account"));
    if (m_placeholderEmail)
        m_placeholderEmail->setText(m_store.account().email);
}

} // namespace fw
