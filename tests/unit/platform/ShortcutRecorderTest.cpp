#include "platform/gui/ShortcutRecorder.h"

#include "support/doubles/ScriptedShortcutBackend.h"
#include "system/desktop/KeyboardShortcuts.h"

#include <gtest/gtest.h>
#include <QTest>

using namespace fw;

namespace {

const QKeyCombination kCtrlShiftK(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_K);

class Recorder : public testing::Test
{
protected:
    void SetUp() override
    {
        KeyboardShortcuts::shared().setBackend(&backend);
        recorder.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&recorder));
    }
    void TearDown() override { KeyboardShortcuts::shared().setBackend(nullptr); }

    ScriptedShortcutBackend backend;
    ShortcutRecorder recorder{"shortCut.log"};
};

} // namespace

TEST_F(Recorder, AClickThenAKeyRecordsTheShortcut)
{
    EXPECT_EQ(recorder.objectName(), "shortCut.log");
    EXPECT_EQ(recorder.text(), "Record Shortcut");
    QTest::mouseClick(&recorder, Qt::LeftButton);
    EXPECT_TRUE(recorder.isRecording());
    EXPECT_TRUE(KeyboardShortcuts::shared().isPaused());

    // Keys that make no shortcut are ignored while recording goes on.
    QTest::keyClick(&recorder, Qt::Key_K);
    QTest::keyClick(&recorder, Qt::Key_K, Qt::ShiftModifier);
    QTest::keyClick(&recorder, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(recorder.isRecording());

    QTest::keyClick(&recorder, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_FALSE(KeyboardShortcuts::shared().isPaused());
    EXPECT_EQ(KeyboardShortcuts::shared().shortcut("shortCut.log"), kCtrlShiftK);
    EXPECT_EQ(recorder.text(), QKeySequence(kCtrlShiftK).toString(QKeySequence::NativeText));
}

TEST_F(Recorder, EscapeStopsAndBackspaceClears)
{
    KeyboardShortcuts::shared().setShortcut("shortCut.log", kCtrlShiftK);
    QTest::mouseClick(&recorder, Qt::LeftButton);
    QTest::keyClick(&recorder, Qt::Key_Escape);
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(KeyboardShortcuts::shared().shortcut("shortCut.log"), kCtrlShiftK);

    QTest::mouseClick(&recorder, Qt::LeftButton);
    QTest::keyClick(&recorder, Qt::Key_Backspace);
    EXPECT_EQ(KeyboardShortcuts::shared().shortcut("shortCut.log"), std::nullopt);
    EXPECT_EQ(recorder.text(), "Record Shortcut");
}

TEST(ShortcutRecorder, RecordableTable)
{
    const struct
    {
        QKeyCombination combination;
        bool recordable;
    } rows[] = {
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Comma), true},
        {QKeyCombination(Qt::AltModifier, Qt::Key_1), true},
        {QKeyCombination(Qt::MetaModifier, Qt::Key_Space), true},
        {QKeyCombination(Qt::NoModifier, Qt::Key_F5), true},
        {QKeyCombination(Qt::NoModifier, Qt::Key_A), false},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_A), false},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Control), false},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_unknown), false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ShortcutRecorder::isRecordable(row.combination), row.recordable)
            << row.combination.toCombined();
}
