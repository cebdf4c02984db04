// A round being played: a battle record in its fight, with its action list, a board, the battle scheduler and the
// sequence player running, and scripts that note the events the host fires at them.

#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/client_action.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "battle/scene/sequences/action_working_data.h"
#include "battle/scene/unit_slots.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/timing_mgr.h"
#include "engine/scene/scene_object.h"
#include "events/qv_scope.h"
#include "support/game/bundle_data.h"
#include "support/game/script_fixture.h"

namespace QVClient::Battle {

/// Notes, while it lives, every sequence that starts on an entity and the battle time it starts at.
class SequenceStarts {
public:
    SequenceStarts() { ActionSequenceService::OnActionSeqStartedGlobal() += noted; }
    ~SequenceStarts() { ActionSequenceService::OnActionSeqStartedGlobal() -= noted; }
    SequenceStarts(const SequenceStarts&) = delete;
    SequenceStarts& operator=(const SequenceStarts&) = delete;

    /// When the sequence first started on the entity; negative when it did not.
    float StartOf(const Ref<ActionSequence>& sequence, uint32_t entityId) const {
        for (const Start& start : starts) {
            if (start.sequence && start.sequence == sequence && start.entityId == entityId) return start.at;
        }
        return -1;
    }

private:
    struct Start {
        uint32_t entityId;
        Ref<ActionSequence> sequence;
        float at;
    };
    std::vector<Start> starts;
    Delegate<void(Ref<ActionWorkingData>)> noted = [this](Ref<ActionWorkingData> wd) {
        starts.push_back({wd->CasterEntityID, wd->SeqConfig, TimingMgr::Ins()->BattleTime()});
    };
};

class ActFixture : public testing_support::ScriptFixture {
protected:
    /// The events that the battle's machines listen to, exported under numbers above the host's own.
    static constexpr const char* kExportedEvents = R"lua(
    Eventer.MapToCSEvent2ID = {
        Guide_SetHitFilterFunc = 5001, Guide_SetShowPointerFilterFunc = 5002, Guide_SetPushFilterFunc = 5003,
        Guide_ShowPushArrowFunc = 5004, Guide_BanHandcardExcludeFirst = 5005, Battle_UpdateAutoFightState = 5006,
        BattleStartBtnClicked = 5007, BattleReturnBtnClicked = 5008 }
)lua";

    using AttackType = Protocol::Action::AttackType;
    static constexpr float kStep = 1 / 60.f;

    /// `moreTables` adds tables; its "GlobalDefines" rows join the fixture's own.
    explicit ActFixture(std::string beginDelayTime = "0.5", std::map<std::string, std::string> moreTables = {})
        : beginDelayTime(std::move(beginDelayTime)), moreTables(std::move(moreTables)) {}
    /// `moreGlobals`: further rows of the global settings, as Lua table entries each after a comma.
    ActFixture(std::string beginDelayTime, const char* moreGlobals)
        : ActFixture(std::move(beginDelayTime), {{"GlobalDefines", AfterComma(moreGlobals)}}) {}

    void SetUp() override {
        ScriptFixture::SetUp();
        std::map<std::string, std::string> tables = moreTables;
        std::string globals = R"({ Key = "SummonerMaxHP", Value = "30" }, { Key = "BeginDelayTime", Value = ")" +
                              beginDelayTime + R"(" })";
        if (tables.contains("GlobalDefines")) globals += ", " + tables["GlobalDefines"];
        tables["GlobalDefines"] = globals;
        BootScript(tables, std::string(kHearingEventer) + kExportedEvents);
        StartRound();
        Heard();
    }
    void TearDown() override {
        Scope::QVScope::Clear(kListening);
        EntityManager::Ins()->UnInitOnBattleEnd();
        BattleDataManager::Ins()->UnInitOnBattleEnd();
        BattleDataManager::Ins()->SetBattleData(nullptr);
        ActionSequenceService::Ins()->UnInitOnBattleEnd();
        ActionSequenceService::Ins()->UnInit();
        TimingMgr::Ins()->UnInitOnBattleEnd();
        ScriptFixture::TearDown();
    }

    /// Once the scripts are booted: the battle's clocks and sequences, the record in its first round's fight with its
    /// action list played up to what the server confirmed, and the board.
    void StartRound() {
        TimingMgr::Ins()->InitOnBattleStart();
        ActionSequenceService::Ins()->Init();
        BattleDataManager::Ins()->SetBattleData(record);
        record->SaveBattleTokenInfo("battle", "room", BattleType::PVE, false);
        BattleDataManager::Ins()->InitBattleField();
        record->CurrentDataPhase = QVBattleData::BattleDataPhase::E_NORMALROUND_ACT;
        list = record->safeGetNormalRoundDataByServerRoundNum(1)->ActActionList;
        list->SetCurPlayIndex(QVActionList::SERVER_CONFIRMED);
    }

    /// Frames in which the battle's fixed step, its routines and its sequences move on.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            Step();
            ActionSequenceService::Ins()->Update(kStep);
            TimingMgr::Ins()->Update(kStep);
        }
    }
    /// Frames until the routine has ended; how many it took.
    int FramesUntilDone(RoutineHandle routine, int limit = 600) {
        int frames = 0;
        while (routine.IsRunning() && frames < limit) {
            Frames();
            ++frames;
        }
        EXPECT_FALSE(routine.IsRunning());
        return frames;
    }

    /// An action of the round, appended to its list with its index.
    Ref<ClientAction> Add(AttackType type, std::vector<BattlePosPointer> pointers = {}) {
        Ref<ClientAction> action = MemObjPool<ClientAction>::GetObj();
        action->InitAction(1, static_cast<int32_t>(list->Value()->size()));
        action->actionType = type;
        action->mListPtrs = std::move(pointers);
        list->Value()->push_back(action);
        return action;
    }
    /// Plays the list as the phase states do, and answers the walk.
    RoutineHandle Walk() { return TimingMgr::RunBattleFiber(BattleUtils::ExecuteCacheAction(list)); }

    Ref<BattleFullField> Board() const { return BattleDataManager::Ins()->BattleFullField(); }

    /// A unit of that builder standing on a node of the board, with its card registered.
    Ref<Entity> Stand(BattlePosPointer pointer, Ref<ActionSeqBuilder> builder) {
        const Ref<Entity> unit = EntityManager::Ins()->CreateEntity(std::move(builder), SceneObject::Create("Unit"));
        unit->SetBattlePos(pointer.ClientSide(), pointer.Index());
        BattleDataManager::Ins()->RegisterZRCard(unit->EntityId(), Make<ZRCard>());
        Board()->GetSlot(pointer)->SetMainEntity(unit);
        return unit;
    }

    /// The assets of a global builder with, for each tag named, a sequence of that many seconds.
    static std::vector<testing_support::TestAsset> GlobalSequenceAssets(
        const std::vector<std::pair<std::string, float>>& sequences) {
        std::vector<testing_support::TestAsset> assets;
        std::string defines;
        for (const auto& [tag, length] : sequences) {
            const std::string path = "global/" + tag + ".asset.json";
            defines.append(defines.empty() ? "\"" : ", \"").append(tag).append("\": \"").append(path).append("\"");
            assets.push_back({"", path,
                              R"({"$version": 1, "$type": "ActionSequence", "DefaultWrapMode": "Once", "MaxLength": )" +
                                  std::to_string(length) + R"(, "seqEvents": []})"});
        }
        assets.push_back({"Card/GlobalBuilder/GlobalBuilder", "global/GlobalBuilder.asset.json",
                          R"({"$version": 1, "$type": "GlobalBuilder", "SeqDefine": {)" + defines + "}}"});
        return assets;
    }
    /// Loads what a battle's start loads, the global builder among it, from bundles given before; the battle's
    /// other start-up assets are not needed here, and their absence is not a fault of the test.
    void LoadBattleStart() {
        BattleDataManager::Ins()->InitOnBattleStart();
        TakeErrors();
        ASSERT_TRUE(BattleDataManager::Ins()->globalBuilder());
    }

    /// Every bus event of that type posted from now on to the end of the test.
    template <class T>
    std::shared_ptr<std::vector<T>> Hear() {
        auto heard = std::make_shared<std::vector<T>>();
        Scope::QVScope::Create(kListening)->Listen<T>([heard](T& evt) { heard->push_back(evt); });
        return heard;
    }

    const Ref<QVBattleData> record = MemObjPool<QVBattleData>::GetObj();
    Ref<QVActionList> list;

private:
    static constexpr const char* kListening = "globe.test.acts";

    std::string beginDelayTime;
    std::map<std::string, std::string> moreTables;

    static std::string AfterComma(std::string_view rows) {
        const size_t comma = rows.find(',');
        return std::string(comma == std::string_view::npos ? rows : rows.substr(comma + 1));
    }
};

}  // namespace QVClient::Battle
