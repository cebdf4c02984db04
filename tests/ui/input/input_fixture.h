// A canvas and the UI's own input, as start-up sets them up, with the settings that a test gives.

#pragma once

#include <string>

#include "core/log/log_util.h"
#include "support/engine/ui_fixture.h"
#include "support/game/table_data.h"
#include "ui/input/qv_input_mgr.h"
#include "ui/input/qv_input_module.h"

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

    Ref<QVInputModule> module;

private:
    template <engine::LogType type>
    static void Forward(std::string_view text) {
        engine::Log::Write(type, text);
    }
};

}  // namespace QVClient::CustomInput
