#include "views/account/LandingView.h"

#include "backend/LumoStore.h"
#include "base/MainQueue.h"
#include "views/account/ButtonListView.h"
#include "views/account/ForgetPasswordView.h"
#include "views/account/NavigationStack.h"
#include "views/account/SigninView.h"
#include "views/account/SignupView.h"
#include "views/style/AnimatedSVGView.h"
#include "views/style/FlippingText.h"
#include "views/style/Icons.h"
#include "views/style/TextStyle.h"
#include "views/style/Tr.h"

#include <algorithm>
#include <cmath>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>

namespace fw {

LandingView::LandingView(LumoStore& store, AccountRequests requests, AppleIdAuthorizer& authorizer,
                         QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_requests(requests)
    , m_lets(new QLabel)
    , m_flipping(new FlippingText(flippingWords()))
    , m_logo(new AnimatedSVGView(QLatin1String(Icons::kLogo), false, true))
    , m_buttons(new ButtonListView(store, std::move(requests), authorizer))
    , m_greetingRow(new QHBoxLayout)
    , m_buttonsLayer(new QVBoxLayout)
    , m_navigation(nullptr)
{
    setObjectName(QStringLiteral("LandingView"));

    m_lets->setObjectName(QStringLiteral("letsLabel"));
    TextStyle::apply(m_lets, TextStyle::H3);
    m_flipping->setObjectName(QStringLiteral("flippingText"));
    m_logo->setObjectName(QStringLiteral("landingLogo"));
    const int logoSize = int(std::lround(kLogoFrame * kLogoScale));
    m_logo->setFixedSize(logoSize, logoSize);

    m_greetingRow->setSpacing(0);
    m_greetingRow->addStretch();
    m_greetingRow->addSpacing(kGreetingPadding);
    m_greetingRow->addWidget(m_lets, 0, Qt::AlignVCenter);
    m_greetingRow->addSpacing(kGreetingPadding);
    m_greetingRow->addWidget(m_flipping, 0, Qt::AlignVCenter);
    m_greetingRow->addWidget(m_logo, 0, Qt::AlignVCenter);
    m_greetingRow->addStretch();
    auto* greetingLayer = new QVBoxLayout;
    greetingLayer->addLayout(m_greetingRow, 1);
    greetingLayer->addStretch(1);

    m_buttonsLayer->addStretch();
    m_buttonsLayer->addWidget(m_buttons, 0, Qt::AlignHCenter);

    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("landingRoot"));
    auto* layers = new QGridLayout(root);
    layers->setContentsMargins(0, 0, 0, 0);
    layers->addLayout(greetingLayer, 0, 0);
    layers->addLayout(m_buttonsLayer, 0, 0);

    m_navigation = new NavigationStack(root);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigation);

    connect(m_buttons, &ButtonListView::logInRequested, this, &LandingView::showSignin);
    connect(m_buttons, &ButtonListView::signUpRequested, this, &LandingView::showSignup);
    retranslate();
}

LandingView::~LandingView() = default;

QStringList LandingView::flippingWords()
{
    return {fw::tr(" Hopping"), fw::tr(" Jumping"), fw::tr(" Climbing"), fw::tr(" Scaling")};
}

int LandingView::bottomPadding(int height)
{
    return std::max(int(std::lround(height * kBottomPaddingShare)), kMinimumBottomPadding);
}

bool LandingView::landingAnimating() const
{
    return m_logo->isAnimating();
}

void LandingView::showSignin()
{
    auto* signin = new SigninView(m_store, m_requests);
    connect(signin, &SigninView::forgotPasswordRequested, this, [this] {
        auto* reset = new ForgetPasswordView(m_store, m_requests);
        connect(reset, &ForgetPasswordView::closeRequested, this, [this, reset] {
            if (m_navigation->currentScreen() == reset)
                m_navigation->pop();
        });
        m_navigation->push(reset, ForgetPasswordView::kTitleKey);
    });
    connect(signin, &SigninView::signedIn, m_navigation, &NavigationStack::popToRoot);
    m_navigation->push(signin, SigninView::kTitleKey);
}

void LandingView::showSignup()
{
    auto* signup = new SignupView(m_store, m_requests);
    connect(signup, &SignupView::signedIn, m_navigation, &NavigationStack::popToRoot);
    m_navigation->push(signup, SignupView::kTitleKey);
}

void LandingView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window that comes back from the task bar is no new appearance.
    if (!event->spontaneous())
        onAppear();
}

void LandingView::onAppear()
{
    m_logo->setAnimating(true);
    MainQueue::after(kAnimationRestartDelay, [logo = QPointer(m_logo)] {
        if (logo)
            logo->setAnimating(true);
    });
    MainQueue::after(kLaunchHideDelay, [store = QPointer(&m_store)] {
        if (store)
            store->setIsShowLaunch(false);
    });
    m_store.setHasChecked(true);
}

void LandingView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_buttonsLayer->setContentsMargins(0, 0, 0, bottomPadding(height()));
}

void LandingView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void LandingView::retranslate()
{
    m_lets->setText(fw::tr("Let's"));
    const QStringList words = flippingWords();
    if (words == m_flipping->words())
        return;
    // The flipping word keeps its list for life: a new language gets a new one in its place.
    auto* flipping = new FlippingText(words);
    flipping->setObjectName(m_flipping->objectName());
    delete m_greetingRow->replaceWidget(m_flipping, flipping);
    m_flipping->deleteLater();
    m_flipping = flipping;
}

} // namespace fw
