/*
 * Shows the plan catalogue as selectable cards and opens the checkout address of the picked plan.
 * The state lives in m_catalogue: its signals drive the widgets through showPlans, showSelection
 * and showLoading, and a click on a card goes to the catalogue instead of changing the card
 * directly. Showing the page starts a load, whose outcome comes back through those signals or as
 * an alert. The constructor builds the widgets, then connects the signals, then applies the
 * present state by hand.
 */
#include "views/settings/SubscriptionView.h"

#include "backend/ApiService.h"
#include "backend/CheckoutAddress.h"
#include "backend/LumoStore.h"
#include "base/Logger.h"
#include "base/Utils.h"
#include "platform/UrlOpener.h"
#include "views/settings/ActionButtonFill.h"
#include "views/settings/PlanCard.h"
#include "views/style/Colors.h"
#include "views/style/PageScrollArea.h"
#include "views/style/PrimaryButton.h"
#include "views/style/ProgressSpinner.h"
#include "views/style/Sizes.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

namespace fw {

namespace {

constexpr int kPagePadding = 10;
constexpr int kColumnHorizontalPadding = 15;
constexpr int kColumnVerticalPadding = 20;
constexpr int kColumnSpacing = 20;
constexpr int kButtonPadding = 15;
constexpr int kBusyIndicatorPadding = int(Sizes::defaultPadding);
constexpr int kBusyIndicatorDiameter = 32;

constexpr auto kErrorTitle = "Error";
constexpr auto kServerError = "Server Error";
constexpr auto kCheckoutRefused = fw::trNoop("The checkout page of this plan cannot be opened.");

} // namespace

// The lambda holds `api` by reference and is kept for later loads, so the service must outlive the
// page.
SubscriptionView::SubscriptionView(LumoStore& store, ApiService& api, QWidget* parent)
    : SubscriptionView(
          store, [&api](JsonResolver resolve) { api.plan(std::move(resolve)); }, parent)
{}

SubscriptionView::SubscriptionView(LumoStore& store, PlanCatalogue::Request request, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_catalogue(std::move(request))
{
    setObjectName(QStringLiteral("SubscriptionView"));

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kColumnHorizontalPadding, kColumnVerticalPadding, kColumnHorizontalPadding,
                               kColumnVerticalPadding);
    column->setSpacing(kColumnSpacing);

    // The busy box, the cards and the button box share one column, and showLoading swaps them. The
    // padding of the spinner and of the button sits inside their boxes, so hiding a box takes its
    // padding away too.
    m_busyBox = new QWidget(content);
    m_busy = new ProgressSpinner(kBusyIndicatorDiameter, &Colors::secondaryLabel, m_busyBox);
    m_busy->setObjectName(QStringLiteral("busyIndicator"));
    auto* busyBox = new QVBoxLayout(m_busyBox);
    busyBox->setContentsMargins(kBusyIndicatorPadding, kBusyIndicatorPadding, kBusyIndicatorPadding,
                                kBusyIndicatorPadding);
    busyBox->addWidget(m_busy, 0, Qt::AlignHCenter);
    column->addWidget(m_busyBox);

    m_cards = new QWidget(content);
    m_cards->setObjectName(QStringLiteral("cards"));
    m_cardsLayout = new QVBoxLayout(m_cards);
    m_cardsLayout->setContentsMargins(0, 0, 0, 0);
    m_cardsLayout->setSpacing(kColumnSpacing);
    column->addWidget(m_cards);

    m_buttonBox = new QWidget(content);
    m_subscribe = new PrimaryButton(QString(), Colors::primary(), m_buttonBox);
    m_subscribe->setObjectName(QStringLiteral("subscribeButton"));
    new ActionButtonFill(m_subscribe);
    auto* buttonBox = new QVBoxLayout(m_buttonBox);
    buttonBox->setContentsMargins(kButtonPadding, 0, kButtonPadding, kButtonPadding);
    buttonBox->addWidget(m_subscribe);
    column->addWidget(m_buttonBox);
    // Takes up the spare height, so that a short list of plans stays at the top of the page.
    column->addStretch();

    auto* scroll = new PageScrollArea(content, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPagePadding, kPagePadding, kPagePadding, kPagePadding);
    layout->addWidget(scroll);

    connect(m_subscribe, &QAbstractButton::clicked, this, &SubscriptionView::openCheckout);
    connect(&Theme::shared(), &Theme::schemeChanged, this, qOverload<>(&QWidget::update));
    connect(&m_catalogue, &PlanCatalogue::plansChanged, this, &SubscriptionView::showPlans);
    connect(&m_catalogue, &PlanCatalogue::selectionChanged, this, &SubscriptionView::showSelection);
    connect(&m_catalogue, &PlanCatalogue::loadingChanged, this, &SubscriptionView::showLoading);
    // The store is asked for its language when a load fails, not while connecting, so the alert
    // follows a later change of language.
    connect(&m_catalogue, &PlanCatalogue::loadFailed, this, [this](const std::optional<QString>& message) {
        AlertPresenter::show(loadFailedAlert(message, m_store.localeIdentifier()));
    });

    // The signals report changes, so the starting state has to be applied once by hand. These
    // calls use the widgets built above and must stay after them.
    showPlans();
    showLoading(m_catalogue.isLoading());
    retranslate();
}

SubscriptionView::~SubscriptionView() = default;

// Without a backend text the alert says "Server Error". A text that is present but empty does not
// count as missing and is passed on as it is.
AlertRequest SubscriptionView::loadFailedAlert(const std::optional<QString>& message, const QString& language)
{
    // Looked up like every alert of the settings pages: a backend text that is also one of the
    // interface's own texts shows translated, any other as it came.
    return Utils::alert(QLatin1String(kErrorTitle), message.value_or(QLatin1String(kServerError)), {},
                        language)
        .request;
}

void SubscriptionView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The page appearing, not its window coming back from the task bar.
    if (!event->spontaneous())
        m_catalogue.loadPlans();
}

// The colour is looked up at each paint, which is why a change of scheme needs no more than
// update().
void SubscriptionView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Colors::windowBackground(Theme::current()));
}

void SubscriptionView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void SubscriptionView::retranslate()
{
    setWindowTitle(fw::tr("Subscription"));
    m_subscribe->setText(fw::tr("Subscription"));
    m_busy->setAccessibleName(fw::tr("Loading..."));
}

// Replaces the cards instead of updating them. qDeleteAll destroys the old ones at once, and a
// destroyed widget leaves its layout by itself; the list must be cleared too, or showSelection
// would walk dangling pointers.
void SubscriptionView::showPlans()
{
    qDeleteAll(m_cardList);
    m_cardList.clear();
    for (const Plan& plan : m_catalogue.plans()) {
        auto* card = new PlanCard(plan, m_cards);
        // The captured pointer cannot outlive its card, because destroying the card also ends this
        // connection.
        connect(card, &QAbstractButton::clicked, this,
                [this, card] { m_catalogue.togglePlanSelection(card->plan()); });
        m_cardsLayout->addWidget(card);
        m_cardList.append(card);
    }
    // The new cards know nothing of the selection yet, and the button may have to change with
    // them.
    showSelection();
}

// Plans are matched by id, not by object, since each card holds a plan of its own. With nothing
// selected the && stops before the dereference, each card gets false and the button is disabled.
void SubscriptionView::showSelection()
{
    const std::optional<Plan> selected = m_catalogue.selectedPlan();
    for (PlanCard* card : std::as_const(m_cardList))
        card->setSelected(selected && selected->id == card->plan().id);
    m_subscribe->setEnabled(selected.has_value());
}

void SubscriptionView::showLoading(bool isLoading)
{
    m_busyBox->setVisible(isLoading);
    m_cards->setVisible(!isLoading);
    m_buttonBox->setVisible(!isLoading);
}

void SubscriptionView::openCheckout()
{
    const std::optional<Plan> plan = m_catalogue.selectedPlan();
    // The button is disabled without a selection; this check keeps the dereferences below valid
    // however the slot is reached.
    if (!plan)
        return;
    if (const auto url = CheckoutAddress::openable(plan->checkoutUrl)) {
        UrlOpener::openUrl(*url);
        return;
    }
    // Only the scheme: the address itself may carry the buyer's session.
    FW_LOG_WARNING(QStringLiteral("checkout address of plan %1 refused, scheme \"%2\"")
                       .arg(plan->id)
                       .arg(QUrl(plan->checkoutUrl).scheme()));
    AlertPresenter::show(Utils::alert(QLatin1String(kErrorTitle), QLatin1String(kCheckoutRefused), {},
                                      m_store.localeIdentifier())
                             .request);
}

} // namespace fw
