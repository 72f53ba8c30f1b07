/*
 * Builds the widget for one settings page at a time. standard() packs the backend calls, the
 * updater and the documentation addresses into a Sources value, and maker() captures that value in
 * a closure that takes a page type. The pages receive their requests as functions, so they need
 * not know the ApiService.
 */
#include "app/SettingsPages.h"

#include "backend/ApiService.h"
#include "base/Deployment.h"
#include "platform/AppleIdAuthorizer.h"
#include "views/account/AccountView.h"
#include "views/settings/AboutView.h"
#include "views/settings/FeedbackView.h"
#include "views/settings/GeneralConfigView.h"
#include "views/settings/HelpView.h"
#include "views/settings/SubscriptionView.h"
#include "views/style/Tr.h"
#include "views/style/WebViewContainer.h"

namespace fw {

SettingsPages::Sources SettingsPages::standard(LumoStore& store, ApiService& api, UpdaterManager& updater)
{
    // The values follow the field order of Sources. `api` and `updater` are referred to, not
    // owned, so both must outlive the makers built from this value.
    return Sources{
        [&api](JsonResolver resolve) { api.plan(std::move(resolve)); },
        [&api](JsonResolver resolve, const QString& message) { api.feedback(std::move(resolve), message); },
        &updater, [](const QString& path) { return Deployment::current().documentationURL(path); },
        AccountRequests::application(store)};
}

ConfigureView::PageMaker SettingsPages::maker(LumoStore& store, Sources sources)
{
    // `sources` moves into the closure, but `store` is held by reference and must outlive it. A
    // page is made anew at each call, without a parent.
    return [&store, sources = std::move(sources)](PageType page, std::function<void()> dismiss) -> QWidget* {
        switch (page) {
        case PageType::setting:
            return new GeneralConfigView(store, *sources.updater);
        case PageType::account:
            return new AccountView(store, sources.account, AppleIdAuthorizer::shared());
        case PageType::subscription:
            return new SubscriptionView(store, sources.plans);
        case PageType::help:
            return new HelpView;
        case PageType::feedback: {
            auto* feedback = new FeedbackView(sources.tickets);
            // The page is its own connection context, so the handler goes away with it.
            QObject::connect(feedback, &FeedbackView::dismissRequested, feedback, std::move(dismiss));
            return feedback;
        }
        case PageType::terms:
            return new WebViewContainer(QLatin1String(trNoop("Loading...")),
                                        sources.document(QLatin1String(Deployment::kTermsOfUsePath)));
        case PageType::privacy:
            return new WebViewContainer(QLatin1String(trNoop("Loading...")),
                                        sources.document(QLatin1String(Deployment::kPrivacyPolicyPath)));
        case PageType::about:
            return new AboutView;
        }
        return nullptr;
    };
}

} // namespace fw
