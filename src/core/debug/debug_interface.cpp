/*
 * Binds the console's words to functions and carries the commands out. Script commands look their
 * Lua function up by its path at each call and answer false if it is not found, so they may be
 * registered before the scripts are ready. The effect commands work on the components found at
 * that moment. Nothing is stored in this class; changes land in the objects reached, such as the
 * root. `TestStage` is registered separately, by `ZRRoot::InitLog`.
 */
#include "core/debug/debug_interface.h"

#include "assets/qv_asset_mgr.h"
#include "assets/runtime_atlas/dynamic_texture_mgr.h"
#include "battle/flow/battle_record_manager.h"
#include "battle/model/battle_data_manager.h"
#include "core/app/zr_root.h"
#include "core/debug/debug_lua.h"
#include "engine/object/log.h"
#include "engine/object/strings.h"
#include "engine/scene/scene_object.h"
#include "lua/facades/ui_interface.h"
#include "ui/qv_ui_manager.h"
#include "ui/widgets/effects/frosted_glass_blur.h"
#include "ui/widgets/effects/lab_fast_bloom.h"

namespace ZR {

namespace {

/// The parser at the path with the first word as the command and the others joined by ","; false without one.
bool SendToParser(std::string_view path, const std::vector<std::string>& words) {
    if (words.empty()) return false;
    const auto parser = DebugLua::Find<DebugInterface::DelegateLuaGMCommand>(path);
    if (!parser) return false;
    // The words "battleHp", "25", "0" become the command "battleHp" and the text "25,0". A lone
    // word gives an empty text. The check above guarantees a first word to step over.
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    return parser(words.front(), engine::Strings::Join(rest, ","));
}

}  // namespace

void DebugInterface::AddAllDebugCommand() {
    // The function's signature decides what it receives: a vector of words here, two texts for
    // `SetUIBlur`, a number for `SetAVGBGTextureLevel`. A new command therefore needs no parsing
    // at this place.
    Add("gm", "【格式：gm | [具体指令] [参数1] [参数2] ...】 【如: gm | battleHp 25 0】", &LuaGMCommand);
    Add("luacmd", "【格式：luacmd | [具体指令] [参数1] [参数2] ...】 【如: luacmd | print】", &LuaDebugCommand);
    Add("showluacmd", "格式：showluacmd", &ShowAllLuaCommand);
    Add("save_rec", "格式：save_rec", &QVClient::Battle::BattleRecordManager::SaveCurrentRec);
    Add("showBloom", "", &ShowBloomMask);
    Add("showBloomPreview", "", &ShowBloomPreview);
    Add("clearguiderecord", "清楚本地引导记录", &ClearGuideRecord);
    Add("setuiblur", "修改UI模糊渲染间隔和品质", &SetUIBlur);
    Add("enableHighTexture", "切换AVG背景资源分辨率", &SetAVGBGTextureLevel);
    Add("snapshotScreen", "抓图", &SnapShotScreen);
    Add("snapshotScreenSolo", "不可见Canvas抓图", &SnapShotScreenSolo);
    Add("printInput", "打开或关闭打印输入信息功能 【格式:SetTouchInfo(true|false)】",
        &QVClient::QVUIManager::SetTouchInfo);
    Add("setlang", "", &SetI18N);
    Add("showPacker", "保存/显示动态图及 【格式:showPacker】", &OnShowPacker);
    Add("findEmptyDTSprite", "保存/显示动态图及 【格式:findEmptyDTSprite】", &OnFindEmptyDTSprite);
}

bool DebugInterface::LuaGMCommand(std::vector<std::string> paramArray) {
    return SendToParser("DebugUtil.ParserGMCommand", paramArray);
}

bool DebugInterface::LuaDebugCommand(std::vector<std::string> paramArray) {
    return SendToParser("DebugUtil.ParseDebugCommand", paramArray);
}

bool DebugInterface::ShowAllLuaCommand() {
    const auto show = DebugLua::Find<DelegateLuaShowAllDebugCommand>("DebugUtil.ShowAllDebugCommand");
    return show ? show() : false;
}

bool DebugInterface::ShowBloomMask() {
    for (const Ref<Lab_FastBloom>& bloom : SceneObject::FindComponents<Lab_FastBloom>()) {
        // Each effect flips its own value, so effects that differ go on differing. The answer is
        // true even if there are none.
        bloom->showMask = !bloom->showMask;
    }
    return true;
}

bool DebugInterface::ShowBloomPreview() {
    for (const Ref<Lab_FastBloom>& bloom : SceneObject::FindComponents<Lab_FastBloom>()) {
        bloom->Preview = !bloom->Preview;
        engine::Log::Write(engine::LogType::Info, Format("CurrentPreview{0}", bloom->Preview));
    }
    return true;
}

bool DebugInterface::ClearGuideRecord() {
    const auto clear = DebugLua::Find<DelegateLuaClearGuideRecord>("DebugUtil.ClearGuideRecord");
    if (!clear) return false;
    // The script's own answer is dropped; true means that the function was found and called.
    clear();
    return true;
}

bool DebugInterface::SetUIBlur(std::string interval, std::string renderlevel) {
    const Ref<FrostedGlassBlur> blur = SceneObject::FindComponent<FrostedGlassBlur>();
    if (!blur) return false;
    blur->SetRenderInterval(std::move(interval));
    blur->SetRenderLevel(std::move(renderlevel));
    // Comes last, after both values have been handed over.
    blur->DebugCurrentMat();
    return true;
}

void DebugInterface::SetAVGBGTextureLevel(int32_t level) {
    // Stores the number as given, without a range check, and reloads nothing here.
    ZRRoot::Instance()->AVGBGHighTextureLevel = level;
}

void DebugInterface::SnapShotScreen() {
    QVClient::QVUIManager::Ins()->SnapShotMainCamera();
}

void DebugInterface::SnapShotScreenSolo() {
    QVClient::QVUIManager::Ins()->SnapShotSolo("");
}

void DebugInterface::SetI18N(std::string tag) {
    // The tag is set before the language information is updated, so the update follows the change.
    QVClient::QVAssetMgr::Ins()->SetI18nTag(std::move(tag));
    QVClient::LuaInterface::UIInterface::UpdateLangInfo();
}

void DebugInterface::OnShowPacker() {
    QVClient::DynamicTextureMgr::Ins()->DebugShowPacker();
}

void DebugInterface::OnFindEmptyDTSprite() {
    QVClient::DynamicTextureMgr::Ins()->GetUselessSprite(0, 0);
}

bool DebugInterface::TestStage(std::string tag1, std::string tag2) {
    return QVClient::Battle::BattleDataManager::Ins()->RequestEnterTestStage(std::move(tag1), std::move(tag2));
}

}  // namespace ZR
