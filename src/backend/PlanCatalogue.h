#pragma once

#include "backend/JsonAnswer.h"
#include "models/Plan.h"

#include <functional>
#include <optional>
#include <QList>
#include <QObject>
#include <QString>

namespace fw {

// What the subscription page shows and the user picked: the backend's plan catalogue as last received
// (in the backend's order), the picked plan and whether a catalogue request is under way. The page draws
// it; everything here works without a widget. Main thread only.
//
// Picking follows two rules. A catalogue whose plan ids differ from the ones shown first drops a pick
// that is no longer offered, so the checkout of a withdrawn plan can never open, and then picks the
// first plan when nothing is picked. A catalogue with the same ids in the same order leaves the pick
// alone, so a plan the user un-picked stays un-picked across reloads.
class PlanCatalogue final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlanCatalogue)

public:
    // Sends the catalogue request and settles the resolver with its answer: ApiService::plan in the
    // application.
    using Request = std::function<void(JsonResolver)>;

    explicit PlanCatalogue(Request request, QObject* parent = nullptr);
    ~PlanCatalogue() override;

    const QList<Plan>& plans() const { return m_plans; }
    // Always one of plans().
    std::optional<Plan> selectedPlan() const;
    bool isLoading() const { return m_pendingLoads > 0; }

    // Asks the backend for the catalogue. A good answer that decodes replaces the plans; one that does
    // not decode changes nothing and says nothing; a refused or missing answer reports loadFailed. A
    // request that a newer catalogue request replaced ends without a word.
    void loadPlans();
    // The catalogue as received (see the picking rules above).
    void setPlans(const QList<Plan>& plans);
    // Un-picks `plan` when it is the picked one, picks it otherwise.
    void togglePlanSelection(const Plan& plan);

Q_SIGNALS:
    void plansChanged();
    void selectionChanged();
    void loadingChanged(bool isLoading);
    // `message`: the backend's own text of a refused answer; none when it gave none or no answer came.
    void loadFailed(const std::optional<QString>& message);

private:
    void setSelectedId(std::optional<qint64> id);
    void endLoad();

    Request m_request;
    QList<Plan> m_plans;
    std::optional<qint64> m_selectedId;
    int m_pendingLoads = 0;
};

} // namespace fw
