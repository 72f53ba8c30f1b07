/*
 * Checks two ways of writing a view model's state. A binding drops equal values, asks
 * shouldUpdate() and reports through didUpdate(), while update() writes directly; both announce on
 * stateChanges(). The last test covers assignWeakly(), which passes values from an observable to a
 * member or setter only while the target exists.
 */
#include "base/StateBindingViewModel.h"

#include "base/AssignWeakly.h"
#include "base/BehaviorRelay.h"
#include "base/PublishSubject.h"

#include <gtest/gtest.h>
#include <QObject>

using namespace fw;

namespace {

struct FormState
{
    QString name;
    int port = 0;
    // Compares all members, which the whole-state check in the first test relies on.
    bool operator==(const FormState&) const = default;
};

// Refuses ports below 1024 written through bindings and records what was updated.
class PortModel final : public StateBindingViewModel<FormState>
{
public:
    using StateBindingViewModel::StateBindingViewModel;
    QStringList updated;

protected:
    bool shouldUpdate(const StateKeyPath<FormState>& keyPath, const std::any& newValue) override
    {
        // The key path is tested first because any_cast<int> throws on the text of a name change.
        // For the port, 80 is refused and 1024 would pass.
        return !keyPath.is(&FormState::port) || std::any_cast<int>(newValue) >= 1024;
    }
    void didUpdate(const StateKeyPath<FormState>& keyPath) override
    {
        updated << (keyPath.is(&FormState::port) ? "port" : keyPath.is(&FormState::name) ? "name" : "?");
    }
};

class Label final : public QObject
{
public:
    void setText(const QString& text) { m_text = text; }
    QString m_text;
};

} // namespace

TEST(StateBindingViewModel, BindingsWriteOnlyChangesThatPassTheHook)
{
    auto model = std::make_shared<PortModel>(FormState{"core", 7890});
    int announcements = 0;
    auto subscription = model->stateChanges().subscribe([&](const FormState&) { ++announcements; });

    Binding<int> port = model->binding(&FormState::port);
    Binding<QString> name = model->binding(&FormState::name);
    EXPECT_EQ(port.get(), 7890);

    // The same value: no announcement, no didUpdate.
    port.set(7890);
    // Still 0 right after subscribing, so stateChanges() does not replay the current state to a
    // new subscriber.
    EXPECT_EQ(announcements, 0);
    EXPECT_TRUE(model->updated.isEmpty());

    // Vetoed by shouldUpdate.
    port.set(80);
    EXPECT_EQ(model->state().port, 7890);
    EXPECT_EQ(announcements, 0);

    port.set(7891);
    name.set("meta");
    EXPECT_EQ(model->state(), (FormState{"meta", 7891}));
    EXPECT_EQ(announcements, 2);
    EXPECT_EQ(model->updated, (QStringList{"port", "name"}));

    // update() writes even an equal value, announces it and calls no hook.
    model->update(&FormState::port, 7891);
    // The binding refused 80 above, but update() does not consult shouldUpdate(). An equal value
    // and this one raise the count from 2 to 4.
    model->update(&FormState::port, 80);
    EXPECT_EQ(announcements, 4);
    EXPECT_EQ(model->state().port, 80);
    EXPECT_EQ(model->updated.size(), 2);
    subscription.dispose();
}

TEST(StateBindingViewModel, BindingKeepsTheModelAlive)
{
    auto model = std::make_shared<PortModel>(FormState{"core", 7890});
    std::weak_ptr<PortModel> weak = model;
    Binding<int> port = model->binding(&FormState::port);
    // Drops the only other owner, so the model survives only if the binding itself holds a strong
    // reference.
    model.reset();
    ASSERT_FALSE(weak.expired());
    port.set(9090);
    EXPECT_EQ(port.get(), 9090);
}

TEST(AssignWeakly, WritesWhileTheTargetLivesAndDropsValuesAfterwards)
{
    PublishSubject<int> ports;
    auto state = std::make_shared<FormState>();
    auto toState = assignWeakly(ports.asObservable(), state, &FormState::port);
    ports.onNext(1);
    EXPECT_EQ(state->port, 1);
    std::weak_ptr<FormState> weak = state;
    // The weak pointer expires at once, which shows that the subscription does not own its target.
    state.reset();
    EXPECT_TRUE(weak.expired());
    ports.onNext(2);

    BehaviorRelay<QString> title(QStringLiteral("first"));
    auto* label = new Label;
    auto toLabel = assignWeakly(title.asObservable(), label, &Label::setText);
    // The relay delivers its current value on subscription, so "first" arrives without an
    // accept().
    EXPECT_EQ(label->m_text, "first");
    title.accept("second");
    EXPECT_EQ(label->m_text, "second");
    delete label;
    // The label is already deleted, so this value must be dropped without touching it.
    title.accept("third");

    toLabel.dispose();
    toState.dispose();
}
