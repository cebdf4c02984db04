/*
 * Brings the game's services up, shows the first card once they are ready, and then walks the
 * Cards table one row at a time on request. For each row `OutPut` shows the card and starts
 * `SaveAndGoOn`, which waits, writes the picture and calls `OutPut` again, so the two hand the run
 * to and fro until the rows end. `curIndex` and `zrcard` carry the position and the current card
 * across the wait between them.
 */
#include "boot/diagnostics/card_info_output.h"

#include "battle/hud/battle_api.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "core/app/zr_root.h"
#include "core/runtime/timing_mgr.h"
#include "core/settings/static_config.h"
#include "engine/gui/gui.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/object/log.h"
#include "engine/render/bitmap.h"
#include "engine/render/graphics.h"
#include "engine/render/render_texture.h"
#include "engine/routine/component_routines.h"
#include "engine/routine/wait.h"
#include "engine/scene/scene_object.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "tables/card.h"
#include "tables/lua_conf_data.h"
#include "tables/rows/cards.h"
#include "tables/string_local.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_control_info_reg.h"
#include "ui/qv_ui_manager.h"

namespace ZR {

namespace {

using QVClient::TimingMgr;

constexpr float kFirstCardDelay = 1;
// Gives the card view and the camera time to draw the new card; without the wait the texture could
// still hold the one before.
constexpr float kSaveDelay = 0.1f;
constexpr engine::Vec2 kButtonSize{200, 100};

const Ref<List<Ref<Table::CardsDefine>>>& CardRows() {
    return ZRTable::Instance()->card()->Cards;
}

void Info(std::string_view text) {
    engine::Log::Write(engine::LogType::Info, text);
}

}  // namespace

std::string CardInfoOutPut::OutputFolder() {
#ifdef _WIN32
    return "F://IMG/";
#else
    return engine::DataFolders::Persistent() + "/IMG/";
#endif
}

void CardInfoOutPut::OnEnable() {
    // `Prepare` is handed to `TimingMgr`, so it comes last, after the manager and the other
    // services have been initialized.
    StaticConfig::InitStaticConfig();
    Table::LuaConfData::LoadLuaConfTables();
    QVClient::LuaInterface::StringLocal::Init();
    ZRTable::Instance()->Init();
    QVClient::Battle::BattleAPI::InitAllSingleton();
    QVClient::QVLuaManager::Ins()->Init();
    TimingMgr::Ins()->Init();
    QVClient::Battle::GoCacheMgr::Ins()->InitOnBattleStart();
    QVClient::Battle::BattleHUDManager::Ins()->InitOnBattleStart();
    TimingMgr::RunProcedureCorountine(Prepare());
}

Routine CardInfoOutPut::Prepare() {
    co_yield TimingMgr::ProcedureWaitUntilDone(ZRRoot::Instance()->Init());
    // Without a card view this set-up is skipped, and `ShowCard` then passes the view ID 0.
    if (commonCard) {
        const Ref<QVClient::QVUIControlInfoReg> registration =
            commonCard->GetOrAddComponent<QVClient::QVUIControlInfoReg>();
        registration->Register(QVClient::QVUIManager::CommonCardPath(), false,
                               QVClient::QVUIManager::E_UICanvasType::Noraml, "", 0);
        QVClient::QVLuaManager::CreateDynamicControl(commonCard->InstanceId(), "CommonCard", "");
    }
    co_yield TimingMgr::ProcedureWaitTime(kFirstCardDelay, false);
    if (!CardRows()->empty()) ShowCard(CardRows()->front()->ID(), 0);
}

void CardInfoOutPut::StartOutput() {
    curIndex = 0;
    OutPut();
}

void CardInfoOutPut::OutPut() {
    const auto& rows = CardRows();
    if (curIndex < 0 || curIndex >= static_cast<int32_t>(rows->size())) {
        engine::Log::Error("The card tool has no card at {0} of the {1} rows of the Cards table", curIndex,
                           rows->size());
        return;
    }
    Info(Format("{0}/{1}", curIndex + 1, rows->size()));
    const Ref<Table::CardsDefine> row = rows->at(static_cast<size_t>(curIndex));
    // Moved on before the save, so that during the wait `curIndex` already names the next row,
    // while `zrcard` keeps the card being saved.
    ++curIndex;
    zrcard = ZRTable::Instance()->card()->GetCardsByID(row->ID());
    // A row whose ID finds no card shows nothing and `Save` writes no file for it, but the routine
    // still goes on to the next row.
    if (zrcard) ShowCard(zrcard->ID(), 0);
    engine::StartRoutine(this, SaveAndGoOn());
}

Routine CardInfoOutPut::SaveAndGoOn() {
    // A routine of the component's own runs on the engine's scheduler, so it waits on the engine's scaled game time.
    co_yield engine::Wait::Seconds(kSaveDelay);
    Save(texture, zrcard);
    // With 3 rows, saving the last one leaves `curIndex` at 3, so the run ends with the closing
    // message and not with `OutPut`'s range error.
    if (curIndex < static_cast<int32_t>(CardRows()->size())) {
        OutPut();
    } else {
        Info("导出结束");
    }
}

void CardInfoOutPut::ShowCard(int32_t typeID, int32_t uID) {
    const int32_t viewId = commonCard ? commonCard->InstanceId() : 0;
    QVClient::LuaInterface::UIInterface::InitCommonCard(viewId, typeID, uID);
}

void CardInfoOutPut::Save(Ref<engine::RenderTexture> renderTexture, Ref<Table::CardsDefine> card) {
    if (!renderTexture || !card) return;
    // The texture is the active target only while its pixels are read; putting the former one back
    // keeps later drawing out of it.
    const Ref<engine::RenderTexture> previous = engine::Graphics::ActiveTarget();
    engine::Graphics::SetActiveTarget(renderTexture);
    const engine::Bitmap picture = renderTexture->ReadPixels();
    engine::Graphics::SetActiveTarget(previous);
    engine::File::Write(Format("{0}{1}.png", OutputFolder(), card->ID()), picture.EncodePng());
}

void CardInfoOutPut::OnGui() {
    engine::Gui::Area(engine::Rect(0, 0, kButtonSize.x, kButtonSize.y * 2), [&] {
        if (engine::Gui::Button("导出", {.size = kButtonSize})) StartOutput();
        if (engine::Gui::Button("中断", {.size = kButtonSize})) engine::StopRoutines(this);
    });
}

}  // namespace ZR
