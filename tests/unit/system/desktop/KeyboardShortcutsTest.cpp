/*
 * Checks that a key combination survives its stored form, that defaults give way to the user's
 * choice, and that a key is held on the desktop while its name has both a combination and a
 * handler and shortcuts are not paused. A setting goes from declare() or setShortcut() into
 * SettingsStore and, for names with handlers, on to the backend, whose pressed and released
 * signals come back as handler calls. The fixture tests work on the one
 * KeyboardShortcuts::shared() instance, so a backend has to be attached before keys can be grabbed
 * and detached before it is destroyed.
 */
#include "system/desktop/KeyboardShortcuts.h"

#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "base/SettingsStore.h"
#include "support/doubles/ScriptedShortcutBackend.h"
#include "system/desktop/GlobalShortcuts.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

const QKeyCombination kCtrlComma(Qt::ControlModifier, Qt::Key_Comma);
const QKeyCombination kAltT(Qt::AltModifier, Qt::Key_T);

// Puts a scripted backend behind the shared instance. gtest runs TearDown() before it destroys the
// fixture's members, so the shared instance drops the pointer while the backend still exists.
class Shortcuts : public testing::Test
{
protected:
    void SetUp() override { KeyboardShortcuts::shared().setBackend(&backend); }
    void TearDown() override { KeyboardShortcuts::shared().setBackend(nullptr); }

    ScriptedShortcutBackend backend;
};

} // namespace

TEST(KeyboardShortcuts, StoredFormTable)
{
    EXPECT_EQ(KeyboardShortcuts::storageKey("openSettingWindow"), "KeyboardShortcuts_openSettingWindow");
    EXPECT_EQ(KeyboardShortcuts::encode(kCtrlComma),
              QVariant(QVariantMap{{"keyCode", qint64(Qt::Key_Comma)},
                                   {"modifiers", qint64(Qt::ControlModifier)}}));
    EXPECT_EQ(KeyboardShortcuts::encode(std::nullopt), QVariant(false));

    using Stored = std::optional<std::optional<QKeyCombination>>;
    // Two levels of optional keep three outcomes apart: an empty outer one means the stored value
    // is unreadable, an empty inner one means the shortcut was cleared, and both filled give a
    // combination. So false decodes to "cleared", while a missing value and true are unreadable.
    // Both int and qint64 numbers are accepted, but the text "T", a key code of 0 and a map
    // without modifiers are refused.
    const struct
    {
        QVariant stored;
        Stored decoded;
    } rows[] = {
        {KeyboardShortcuts::encode(kAltT), Stored(kAltT)},
        {QVariantMap{{"keyCode", int(Qt::Key_T)}, {"modifiers", int(Qt::AltModifier)}}, Stored(kAltT)},
        {false, Stored(std::optional<QKeyCombination>())},
        {QVariant(), std::nullopt},
        {true, std::nullopt},
        {"Ctrl+,", std::nullopt},
        {QVariantMap{{"keyCode", qint64(Qt::Key_T)}}, std::nullopt},
        {QVariantMap{{"keyCode", "T"}, {"modifiers", qint64(0)}}, std::nullopt},
        {QVariantMap{{"keyCode", qint64(0)}, {"modifiers", qint64(0)}}, std::nullopt},
        // Modifier bits beyond the four of a shortcut were not written here.
        {QVariantMap{{"keyCode", qint64(Qt::Key_T)}, {"modifiers", qint64(Qt::KeypadModifier)}},
         std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(KeyboardShortcuts::decode(row.stored), row.decoded) << row.stored.toString().toStdString();
}

TEST(KeyboardShortcuts, ADefaultIsStoredOnceAndNeverOverAChoiceOfTheUser)
{
    KeyboardShortcuts shortcuts;
    SettingsStore& store = SettingsStore::standard();
    // The default is written to the store at declaration, not merely returned as a fallback when
    // the shortcut is read.
    shortcuts.declare("a", kCtrlComma);
    EXPECT_EQ(shortcuts.shortcut("a"), kCtrlComma);
    EXPECT_TRUE(store.hasStoredValue("KeyboardShortcuts_a"));

    // A name without a default stores nothing.
    shortcuts.declare("b");
    EXPECT_FALSE(store.hasStoredValue("KeyboardShortcuts_b"));
    EXPECT_EQ(shortcuts.shortcut("b"), std::nullopt);

    // The user's choice, or the user's clearing, outlives the next launch's declaration.
    store.set("KeyboardShortcuts_c", KeyboardShortcuts::encode(kAltT));
    store.set("KeyboardShortcuts_d", false);
    // A second instance over the same store plays the restarted application. The two entries have
    // to be in the store before declare() runs, because a value found there is what holds the
    // default back.
    KeyboardShortcuts nextLaunch;
    nextLaunch.declare("c", kCtrlComma);
    nextLaunch.declare("d", kCtrlComma);
    EXPECT_EQ(nextLaunch.shortcut("c"), kAltT);
    // The stored false counts as a value, so a cleared shortcut stays cleared instead of getting
    // Ctrl+, back.
    EXPECT_EQ(nextLaunch.shortcut("d"), std::nullopt);
}

TEST_F(Shortcuts, OpenSettingWindowPostsOnReleaseOncePerPress)
{
    int posts = 0;
    // The lambda writes to a local variable by reference and the default center outlives the test,
    // so the dispose() at the end keeps a later post from reaching a dead counter.
    auto observer =
        NotificationCenter::defaultCenter().addObserver(kOpenSettingView, [&posts](const Notification& n) {
            EXPECT_TRUE(n.userInfo.isEmpty());
            ++posts;
        });
    GlobalShortcuts::registerOpenSettingWindow();
    EXPECT_EQ(KeyboardShortcuts::shared().shortcut("openSettingWindow"), kCtrlComma);
    EXPECT_EQ(backend.grabbed(), QList<QKeyCombination>{kCtrlComma});

    // The post hangs on the release: after the press the count is still 0, after the release it is
    // 1. play() goes through a whole press and release, so it adds exactly one more and the count
    // ends at 2.
    Q_EMIT backend.pressed(kCtrlComma);
    EXPECT_EQ(posts, 0);
    Q_EMIT backend.released(kCtrlComma);
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(backend.play(kCtrlComma));
    EXPECT_EQ(posts, 2);
    observer.dispose();
}

TEST_F(Shortcuts, RecordedNamesWithoutAHandlerAreStoredButTakeNoKey)
{
    GlobalShortcuts::registerOpenSettingWindow();
    // No handler is attached to this name here, so setShortcut() stores the combination under the
    // prefix plus the name but leaves the key to other programs. play() then returns false, as
    // nobody holds the key.
    KeyboardShortcuts::shared().setShortcut(GlobalShortcuts::kModeRule, kAltT);
    EXPECT_EQ(KeyboardShortcuts::shared().shortcut(GlobalShortcuts::kModeRule), kAltT);
    EXPECT_TRUE(SettingsStore::standard().hasStoredValue("KeyboardShortcuts_shortCut.modeRule"));
    EXPECT_FALSE(backend.grabbed().contains(kAltT));
    EXPECT_FALSE(backend.play(kAltT));
}

TEST_F(Shortcuts, ChangingAShortcutMovesItsKeyAndPausingReleasesEverything)
{
    KeyboardShortcuts& shortcuts = KeyboardShortcuts::shared();
    shortcuts.declare("x", kCtrlComma);
    int downs = 0;
    int ups = 0;
    shortcuts.onKeyDown("x", [&downs] { ++downs; });
    shortcuts.onKeyUp("x", [&ups] { ++ups; });
    // Two handlers on one name share a single grab, so the key is listed once.
    EXPECT_EQ(backend.grabbed(), QList<QKeyCombination>{kCtrlComma});

    // The old key has to be given up as well as the new one taken; a leftover Ctrl+, would show up
    // in the list.
    shortcuts.setShortcut("x", kAltT);
    EXPECT_EQ(backend.grabbed(), QList<QKeyCombination>{kAltT});
    EXPECT_TRUE(backend.play(kAltT));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    // Pausing gives up the keys but keeps combinations and handlers, which is why resuming can
    // grab Alt+T again without another declaration.
    shortcuts.setPaused(true);
    EXPECT_TRUE(backend.grabbed().isEmpty());
    shortcuts.setPaused(false);
    EXPECT_EQ(backend.grabbed(), QList<QKeyCombination>{kAltT});

    shortcuts.setShortcut("x", std::nullopt);
    EXPECT_TRUE(backend.grabbed().isEmpty());
    // Without handlers a new combination no longer reaches the backend. This also ends the use of
    // the two local counters by the shared instance, which lives on after the test.
    shortcuts.removeHandlers("x");
    shortcuts.setShortcut("x", kAltT);
    EXPECT_TRUE(backend.grabbed().isEmpty());
}

TEST_F(Shortcuts, AKeyTheDesktopRefusesIsNotHeldAndIsTriedAgainWithTheNextBackend)
{
    // The refusal must be set before the registration, since that is when the grab is attempted.
    // The combination itself stays known, so the next backend is asked for it.
    backend.refused = {kCtrlComma};
    GlobalShortcuts::registerOpenSettingWindow();
    EXPECT_TRUE(backend.grabbed().isEmpty());

    ScriptedShortcutBackend other;
    KeyboardShortcuts::shared().setBackend(&other);
    EXPECT_EQ(other.grabbed(), QList<QKeyCombination>{kCtrlComma});
    // Switching back takes the keys away from the second backend while it is still alive. It is a
    // local, destroyed at the end of this body and thus before TearDown() runs.
    KeyboardShortcuts::shared().setBackend(&backend);
    EXPECT_TRUE(other.grabbed().isEmpty());
}

TEST(GlobalShortcuts, ThePaneRowsInOrder)
{
    QStringList labels;
    for (const auto& row : GlobalShortcuts::paneRows())
        labels << row.label;
    EXPECT_EQ(labels, (QStringList{"Tun Mode", "System Proxy", "Copy Shell Command",
                                   "Copy Shell Command (External)", "Direct Mode", "Rule Mode", "Global Mode",
                                   "Open Menu", "Open Log", "Open Dashboard", "Open Connection Details"}));
    for (const auto& row : GlobalShortcuts::paneRows())
        EXPECT_TRUE(row.name.startsWith("shortCut.")) << qPrintable(row.name);
}
