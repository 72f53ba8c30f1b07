/*
 * Stacks two faces and shows the one that matches the store's isLogin(). The constructor, the
 * store's change signal and setSignedInFace() all go through follow(), which asks currentFace(),
 * so the choice is made in one place and no copy of the state is kept here.
 */
#include "views/account/AccountView.h"

#include "backend/LumoStore.h"
#include "platform/AppleIdAuthorizer.h"
#include "views/account/AccountPageView.h"
#include "views/account/LandingView.h"
#include "views/account/NavigationStack.h"
#include "views/style/Colors.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QPainter>
#include <QStackedLayout>

namespace fw {

AccountView::AccountView(LumoStore& store, QWidget* parent)
    : AccountView(store, AccountRequests::application(store), AppleIdAuthorizer::shared(), parent)
{}

AccountView::AccountView(LumoStore& store, AccountRequests requests, AppleIdAuthorizer& authorizer,
                         QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_landing(new LandingView(store, requests, authorizer))
    , m_signedIn(new AccountPageView(store, requests, authorizer))
    , m_faces(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("AccountView"));
    m_faces->addWidget(m_landing);
    m_faces->addWidget(m_signedIn);

    connect(&store, &LumoStore::isLoginChanged, this, &AccountView::follow);
    // The signal tells of changes alone, so the face for the state at construction is chosen by
    // this direct call.
    follow();
    retranslate();
}

AccountView::~AccountView() = default;

// `face` has to be another widget than the present signed-in face, which is deleted here. The
// member is changed first, so that currentFace() never returns the deleted one; removeWidget()
// only takes it out of the layout, hence the separate delete.
void AccountView::setSignedInFace(QWidget* face)
{
    QWidget* before = m_signedIn;
    m_signedIn = face;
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
}

} // namespace fw
