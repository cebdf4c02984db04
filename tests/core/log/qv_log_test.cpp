/*
 * Follows log messages from the QVLog, GameLogger and LogUtil calls to the sinks registered for
 * their level. The fixture registers one sink each for info, warnings and errors, and these append
 * to one shared string, so a single comparison shows the level, the text and the order. Other
 * tests cover changing the sinks while a thread logs, formatting, the info switch and the paths of
 * scene objects.
 */
#include "core/log/qv_log.h"

#include <atomic>
#include <thread>

#include "core/log/assert_utils.h"
#include "core/log/game_logger.h"
#include "core/log/log_util.h"
#include "engine/object/error.h"
#include "support/engine/engine_fixture.h"

namespace QVClient {
namespace {

// It stands outside the fixture because the sinks are plain functions with no object to keep text
// in. It outlives a test, so the fixture's constructor clears it.
std::string heard;

// Each tag makes a separate function with its own address, by which RemoveSink can tell one sink
// from another.
template <char tag>
void Sink(std::string_view text) {
    heard += Format("{0}:{1} ", tag, text);
}

class QVLogTest : public testing_support::EngineFixture {
protected:
    QVLogTest() {
        heard.clear();
        LogUtil::AddSink(LogUtil::SinkList::LogAction, &Sink<'I'>);
        LogUtil::AddSink(LogUtil::SinkList::WarningAction, &Sink<'W'>);
        LogUtil::AddSink(LogUtil::SinkList::ErrorAction, &Sink<'E'>);
    }
};

TEST_F(QVLogTest, EachLevelReachesItsSinksWhateverTheInfoSwitch) {
    // The rest of the test means something only while the switch is off: the info lines must
    // arrive regardless.
    ASSERT_FALSE(QVLog::ENABLE_INFO());
    QVLog::Debug("a");
    QVLog::DebugColor("red", "b{0}", 1);
    QVLog::BattleLog("c");
    ZR::Framework::GameLogger::Warn("d");
    QVLog::Fatal("e");
    LogUtil::RunTimeLog(E_LOGLEVEL{7}, "f");
    LogUtil::RemoveSink(LogUtil::SinkList::ErrorAction, &Sink<'E'>);
    QVLog::Error("lost");
    EXPECT_EQ(heard, "I:a I:b1 I:c W:d E:e E:f ");
}

TEST_F(QVLogTest, SinkListsChangeWholeWhileOtherThreadsLog) {
    // Kept in one variable, so that adding and removing name the same function.
    constexpr LogUtil::CallBackAction count = [](std::string_view) {};
    std::atomic<bool> done = false;
    std::thread logger([&] {
        while (!done) LogUtil::RunTimeLog(E_LOGLEVEL::WARNING, "w");
    });
    for (int i = 0; i < 2000; ++i) {
        LogUtil::AddSink(LogUtil::SinkList::WarningAction, count);
        LogUtil::RemoveSink(LogUtil::SinkList::WarningAction, count);
    }
    done = true;
    // The thread appends to `heard` through the warning sink, so this thread may not touch the
    // string until the join.
    logger.join();

    heard.clear();
    LogUtil::RemoveSink(LogUtil::SinkList::WarningAction, count);
    LogUtil::AddSink(LogUtil::SinkList::WarningAction, &Sink<'X'>);
    LogUtil::AddSink(LogUtil::SinkList::WarningAction, &Sink<'W'>);
    // The list is now W, X, W, and the later W is the one removed. Taking the first would leave X
    // before W.
    LogUtil::RemoveSink(LogUtil::SinkList::WarningAction, &Sink<'W'>);
    QVLog::Warning("once");
    EXPECT_EQ(heard, "W:once X:once ");
}

TEST_F(QVLogTest, FormatIsComposedOnlyWhenThereAreArguments) {
    // Without arguments the text passes through as it is, even with an unclosed brace. With
    // arguments, braces inside an inserted value are not expanded again.
    QVLog::Info("{0} {");
    QVLog::Info("{0} {1}", 5, "{0}");
    EXPECT_EQ(heard, "I:{0} { I:5 {0} ");
    EXPECT_THROW(QVLog::Info("{1}", 5), engine::FormatError);
    EXPECT_TRUE(AssertUtils::GenAssertMsg("why").starts_with("why \n Trace : \n "));
}

TEST_F(QVLogTest, EverySetOfTheInfoSwitchIsAnnounced) {
    QVLog::GetHooks().infoSwitched = [](bool on) { heard += ToText(on); };
    QVLog::SetENABLE_INFO(true);
    // The second call changes nothing in the switch, yet the hook is called again.
    QVLog::SetENABLE_INFO(true);
    EXPECT_EQ(heard, "TrueTrue");
    EXPECT_TRUE(ZR::Framework::GameLogger::IsEnable());
}

TEST_F(QVLogTest, PathsLeaveOutTheirRoot) {
    Ref<SceneObject> canvas = SceneObject::Create("Canvas", SceneObject::Create("UI"));
    Ref<Transform> button = SceneObject::Create("Button", SceneObject::Create("Panel", canvas))->GetTransform();
    QVLog::GetHooks().uiRoot = [canvas] { return canvas->GetTransform(); };
    EXPECT_EQ(QVLog::LogPathFromUIRoot(button), "Panel/Button");
    EXPECT_EQ(QVLog::LogSceneNodePathHierarchy(button), "UI/Canvas/Panel/Button");
    EXPECT_EQ(QVLog::CalculateTransformPath(button, button), "");
}

}  // namespace
}  // namespace QVClient
