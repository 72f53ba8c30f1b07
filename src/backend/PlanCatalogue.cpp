/*
 * Holds the plan list and the picked plan's id, and tells listeners when either changes. loadPlans
 * sends the request, its reply goes through setPlans, and every change of the pick ends in
 * setSelectedId. The pick is kept as an id and looked up in the list on demand, so after a reload
 * selectedPlan gives the plan's new data.
 */
#include "backend/PlanCatalogue.h"

#include "backend/BackendReply.h"
#include "models/PlanResponse.h"

#include <algorithm>

namespace fw {

PlanCatalogue::PlanCatalogue(Request request, QObject* parent)
    : QObject(parent)
    , m_request(std::move(request))
{}

PlanCatalogue::~PlanCatalogue() = default;

std::optional<Plan> PlanCatalogue::selectedPlan() const
{
    if (!m_selectedId)
        return std::nullopt;
    const auto it = std::find_if(m_plans.cbegin(), m_plans.cend(),
                                 [this](const Plan& plan) { return plan.id == *m_selectedId; });
    return it == m_plans.cend() ? std::nullopt : std::optional(*it);
}

void PlanCatalogue::loadPlans()
{
    // Loads may overlap, so they are counted: with two running, the signal goes out at 0 to 1 and
    // again at 1 to 0, not in between.
    if (m_pendingLoads++ == 0)
        Q_EMIT loadingChanged(true);
    BackendReply::request(this, m_request, [this](const BackendReply& reply) {
        switch (reply.outcome) {
        case BackendReply::Outcome::accepted:
            if (auto decoded = PlanResponse::decode(reply.answer))
                setPlans(decoded->plan);
            break;
        case BackendReply::Outcome::refused:
            Q_EMIT loadFailed(reply.message);
            break;
        case BackendReply::Outcome::failed:
            Q_EMIT loadFailed(std::nullopt);
            break;
        case BackendReply::Outcome::replaced:
            break;
        }
        // Runs for every outcome, a replaced request included; otherwise the count would never get
        // back to zero.
        endLoad();
    });
}

void PlanCatalogue::endLoad()
{
    if (--m_pendingLoads == 0)
        Q_EMIT loadingChanged(false);
}

void PlanCatalogue::setPlans(const QList<Plan>& plans)
{
    // Plans compare by id alone.
    const bool idsChanged = plans != m_plans;
    // Stored even when the ids match, because other details of a plan may have changed.
    m_plans = plans;
    Q_EMIT plansChanged();
    if (!idsChanged)
        return;
    // Searches the new list, so it must follow the assignment. With 7 picked and plans 3 and 5
    // arriving, nothing is found and 3 is picked; an empty list leaves no pick.
    std::optional<qint64> selected = selectedPlan() ? m_selectedId : std::nullopt;
    if (!selected && !m_plans.isEmpty())
        selected = m_plans.first().id;
    setSelectedId(selected);
}

void PlanCatalogue::togglePlanSelection(const Plan& plan)
{
    setSelectedId(m_selectedId == plan.id ? std::nullopt : std::optional(plan.id));
}

void PlanCatalogue::setSelectedId(std::optional<qint64> id)
{
    // A pick that survives a reload sends no selectionChanged, only plansChanged reports the new
    // data.
    if (id == m_selectedId)
        return;
    m_selectedId = id;
    Q_EMIT selectionChanged();
}

} // namespace fw
