// The menu-bar window with 1,000 nodes: the time from a click on the tray icon until the popup has
// painted (with the node list closed, as it opens, and open), the same for the first click, which
// builds the window (the application builds it then, not at launch), and the time from a session
// refresh's store writes until the open node list is rebuilt and painted. The goal for each is under
// 50 ms.
//
// Runs on Qt's offscreen platform with HOME and the XDG folders below a temporary folder, so the state
// store never touches the user's settings.
#include "app/ServiceWiring.h"
#include "backend/LumoStore.h"
#include "GoalReport.h"
#include "platform/gui/MenuBarExtra.h"
#include "support/doubles/IdleMenuBarCore.h"
#include "views/main/MenuCheckList.h"
#include "views/main/ServerSelect.h"
#include "views/main/TaskMenuBarView.h"
#include "views/style/Icons.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

using namespace fw;

constexpr int kNodes = 1000;
constexpr double kGoalMs = 50;

// Counts the paints of one widget.
class PaintCounter final : public QObject
{
public:
    int paints = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// The rows and order of a session of kNodes nodes; `round` changes the delays and turns the order
// around, so that every refresh is a change.
void writeSession(LumoStore& store, int round)
{
    ServerRows rows;
    QStringList tags;
    rows.reserve(kNodes);
    tags.reserve(kNodes);
    for (int i = 0; i < kNodes; ++i) {
        const int index = round % 2 ? kNodes - 1 - i : i;
        const QString name = QStringLiteral("🇭🇰 Node %1").arg(index, 4, 10, QLatin1Char('0'));
        rows.insert(name, ServerItem{name, QStringLiteral("trojan"), (index * 37 + round) % 7000});
        tags.append(name);
    }
    LumoStore::ChangeBatch batch(store);
    store.setCurrentGroupTag(QStringLiteral("Proxy"));
    store.setServers(rows);
    store.setOutboundTags(tags);
}

// Lets the event loop run until `counter` has seen a paint after `before`.
void waitForPaint(const PaintCounter& counter, int before)
{
    while (counter.paints == before)
        QApplication::processEvents(QEventLoop::AllEvents);
}

// A signed-in store with 1,000 nodes, a running core and the tray extra the window hangs on.
struct PopupBed
{
    PopupBed()
        : store(std::make_unique<LumoStore>())
        , extra(Icons::icon(QLatin1String(Icons::kTrayIcon)), QStringLiteral("Fernwick"))
    {
        store->setIsFirstLoading(true);
        store->setIsLogin(true);
        writeSession(*store, 0);
        store->setCurrentServerTag(QStringLiteral("🇭🇰 Node 0500"));
    }

    // The menu-bar window as the application makes it, its paints counted.
    TaskMenuBarView* makeView()
    {
        auto* view =
            new TaskMenuBarView(*store, core,
                                Binding<bool>([this] { return extra.isPresented(); },
                                              [this](const bool& shown) { extra.setPresented(shown); }),
                                QStringLiteral("Rule"), false, false);
        view->installEventFilter(&counter);
        return view;
    }

    std::unique_ptr<LumoStore> store;
    IdleMenuBarCore core{MenuBarCore::State::running};
    MenuBarExtra extra;
    PaintCounter counter;
};

struct Popup : PopupBed
{
    Popup()
    {
        view = makeView();
        extra.setContent(view);
        view->serverSelect()->list()->viewport()->installEventFilter(&listCounter);
    }

    TaskMenuBarView* view = nullptr;
    PaintCounter listCounter;
};

void BM_OpenPopup1000Nodes(benchmark::State& state)
{
    const bool listOpen = state.range(0) != 0;
    Popup popup;
    popup.view->serverSelect()->setServerMenuExpanded(listOpen);
    double totalMs = 0;
    for (auto _ : state) {
        const int before = popup.counter.paints;
        QElapsedTimer clock;
        clock.start();
        // What a click on the tray icon does.
        popup.extra.toggle();
        waitForPaint(popup.counter, before);
        const double elapsed = double(clock.nsecsElapsed()) / 1e9;
        totalMs += elapsed * 1e3;
        state.SetIterationTime(elapsed);
        state.PauseTiming();
        popup.extra.setPresented(false);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(popup.view->serverSelect()->serverMenuEntries().size());
    fw::bench::recordGoal(listOpen ? "click to painted popup, 1,000 nodes, node list open (mean)"
                                   : "click to painted popup, 1,000 nodes, node list closed (mean)",
                          totalMs / double(state.iterations()), kGoalMs, "ms");
}
BENCHMARK(BM_OpenPopup1000Nodes)
    ->ArgName("list_open")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(50);

// The tray extra as the application sets it up: the window made by a factory on the first click.
struct LazyPopup : PopupBed
{
    LazyPopup()
    {
        extra.setContentFactory([this] { return makeView(); });
    }
};

void BM_FirstOpenPopup1000Nodes(benchmark::State& state)
{
    double totalMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LazyPopup popup;
        QApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        // The first click: the window is built, then shown.
        popup.extra.toggle();
        waitForPaint(popup.counter, 0);
        const double elapsed = double(clock.nsecsElapsed()) / 1e9;
        totalMs += elapsed * 1e3;
        state.SetIterationTime(elapsed);
    }
    fw::bench::recordGoal("first click to painted popup, built on that click, 1,000 nodes (mean)",
                          totalMs / double(state.iterations()), kGoalMs, "ms");
}
BENCHMARK(BM_FirstOpenPopup1000Nodes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_RebuildAfterSessionRefresh1000Nodes(benchmark::State& state)
{
    Popup popup;
    popup.view->serverSelect()->setServerMenuExpanded(true);
    popup.extra.setPresented(true);
    waitForPaint(popup.listCounter, 0);
    int round = 0;
    double totalMs = 0;
    for (auto _ : state) {
        const int before = popup.listCounter.paints;
        QElapsedTimer clock;
        clock.start();
        writeSession(*popup.store, ++round);
        waitForPaint(popup.listCounter, before);
        const double elapsed = double(clock.nsecsElapsed()) / 1e9;
        totalMs += elapsed * 1e3;
        state.SetIterationTime(elapsed);
    }
    state.counters["rows"] = double(popup.view->serverSelect()->serverMenuEntries().size());
    fw::bench::recordGoal("session refresh to rebuilt and painted node list, 1,000 nodes (mean)",
                          totalMs / double(state.iterations()), kGoalMs, "ms");
}
BENCHMARK(BM_RebuildAfterSessionRefresh1000Nodes)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(50);

void isolate(const QString& root)
{
    const std::pair<const char*, const char*> folders[] = {
        {"HOME", "/home"},
        {"XDG_CONFIG_HOME", "/home/.config"},
        {"XDG_DATA_HOME", "/home/.local/share"},
        {"XDG_CACHE_HOME", "/home/.cache"},
        {"XDG_STATE_HOME", "/home/.local/state"},
    };
    for (const auto& [variable, path] : folders) {
        QDir().mkpath(root + QLatin1String(path));
        qputenv(variable, QFile::encodeName(root + QLatin1String(path)));
    }
    // No keyring: the store's token stays in the temporary folder.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace

int main(int argc, char** argv)
{
    fw::ServiceWiring::install();
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    isolate(root.path());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return fw::bench::runBenchmarksAndPrintGoals(argc, argv);
}
