#pragma once

#include "backend/PlanCatalogue.h"
#include "backend/TicketSubmission.h"
#include "views/account/AccountRequests.h"
#include "views/settings/ConfigureView.h"

#include <functional>
#include <QUrl>

namespace fw {

class ApiService;
class LumoStore;
class UpdaterManager;

// The pages of the settings window, by PageType: what ConfigureView builds each time it shows one.
class SettingsPages final
{
public:
    // Where the pages take what they show from outside the application.
    struct Sources
    {
        // The subscription page's plan catalogue and the feedback page's tickets.
        PlanCatalogue::Request plans;
        TicketSubmission::Request tickets;
        // The update row of the General page.
        UpdaterManager* updater = nullptr;
        // The address of the documentation site's page at a path ("/legal/terms-of-use").
        std::function<QUrl(const QString& path)> document;
        // The account page's sign-in, sign-up and password-reset requests.
        AccountRequests account;
    };

    SettingsPages() = delete;

    // The backend through `api` for `store`, the updater given and the deployment's documentation site.
    static Sources standard(LumoStore& store, ApiService& api, UpdaterManager& updater);
    static ConfigureView::PageMaker maker(LumoStore& store, Sources sources);
};

} // namespace fw
