#pragma once

#include "backend/PlanCatalogue.h"
#include "base/AlertPresenter.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace fw {

class ApiService;
class LumoStore;
class PlanCard;
class PrimaryButton;
class ProgressSpinner;

// The settings window's "Subscription" page (PageType::subscription): the backend's plan catalogue as
// cards, one of them picked, and "Subscription", which opens the picked plan's checkout page in the
// user's browser. The purchase happens on that page; nothing here changes afterwards.
//
// Every showing of the page asks for the catalogue again; while a request runs the page shows only a
// busy indicator. A refused or failed request shows the alert "Error" through the installed
// AlertPresenter; the checkout page opens through the installed UrlOpener, and only when
// CheckoutAddress accepts its address (otherwise the page says it cannot open it).
class SubscriptionView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SubscriptionView)

public:
    // Asks `api` for the catalogue; the alerts speak the store's language.
    SubscriptionView(LumoStore& store, ApiService& api, QWidget* parent = nullptr);
    // Asks through `request` instead (the pictures of the page use canned answers).
    SubscriptionView(LumoStore& store, PlanCatalogue::Request request, QWidget* parent = nullptr);
    ~SubscriptionView() override;

    PlanCatalogue& catalogue() { return m_catalogue; }

    // The alert of a refused or failed catalogue request: `message` is the backend's text, if it gave one.
    static AlertRequest loadFailedAlert(const std::optional<QString>& message, const QString& language);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void showPlans();
    void showSelection();
    void showLoading(bool isLoading);
    void openCheckout();

    LumoStore& m_store;
    PlanCatalogue m_catalogue;
    QWidget* m_busyBox;
    ProgressSpinner* m_busy;
    QWidget* m_cards;
    QVBoxLayout* m_cardsLayout;
    QList<PlanCard*> m_cardList;
    QWidget* m_buttonBox;
    PrimaryButton* m_subscribe;
};

} // namespace fw
