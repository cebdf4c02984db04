// A canvas and the UI's own input, as start-up sets them up, with the settings that a test gives, and recorders that
// write the events they get into one story.

#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/log/log_util.h"
#include "engine/input/input_feed.h"
#include "engine/scene/frame.h"
#include "engine/ui/graphics/image.h"
#include "support/engine/ui_fixture.h"
#include "support/game/table_data.h"
#include "ui/input/qv_input_mgr.h"
#include "ui/input/qv_input_module.h"
#include "ui/input/recorder.h"

namespace QVClient::CustomInput {

inline constexpr std::string_view kAllSettings = R"({"Enable2FingersGesture": true, "PixelTwoFingersDragThreshold": 3,
    "MaxMultiInputCnt": 2, "SingleFingerDragTh": 10, "SoloLeftButton": false})";

class InputFixture : public testing_support::UiFixture {
protected:
    explicit InputFixture(std::string_view settings = kAllSettings) {
        LogUtil::AddSink(LogUtil::SinkList::LogAction, &Forward<engine::LogType::Info>);
        LogUtil::AddSink(LogUtil::SinkList::WarningAction, &Forward<engine::LogType::Warning>);
        LogUtil::AddSink(LogUtil::SinkList::ErrorAction, &Forward<engine::LogType::Error>);
        if (!settings.empty()) testing_support::InstallDataFile("Config/InputConfig.json", settings);
        QVInputMgr::Ins()->Init();
        module = QVInputMgr::Ins()->mInputMBSingleton;
    }

    /// A recorder on an image of that rectangle.
    Ref<Recorder> Place(std::string name, engine::Rect rect, Ref<engine::Component> parent = nullptr) {
        const Ref<Recorder> recorder = AddBeside<Recorder>(Add<engine::Image>(rect, parent));
        recorder->name = std::move(name);
        recorder->story = story;
        return recorder;
    }

    /// Until the input that the test fed has all been read.
    static void RunFrame() {
        do engine::Frame::Run();
        while (engine::InputFeed::HasPending());
    }

    std::string TakeStory() { return std::exchange(*story, ""); }

    Ref<QVInputModule> module;
    std::shared_ptr<std::string> story = std::make_shared<std::string>();

private:
    template <engine::LogType type>
    static void Forward(std::string_view text) {
        engine::Log::Write(type, text);
    }
};

}  // namespace QVClient::CustomInput
