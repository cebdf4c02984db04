/*
 * Holds the state of the current battle and drives it from entry to teardown. A RequestEnter call
 * picks a sync agent and asks it for a room; at battle start the agent and the battle type then
 * decide which procedure state machine runs. Update ticks that machine and the current operation
 * machine, while fibers carry the switch between operation machines and the start time-out.
 * BattleData() creates the battle record on demand, so queries that must not create one read
 * mBattleData directly. At battle end pooled objects go back and the finished record moves into a
 * small cache.
 */
#include "battle/model/battle_data_manager.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "assets/qv_asset_mgr.h"
#include "assets/sound/qv_audio_mgr.h"
#include "battle/flow/battle_flow_events.h"
#include "battle/flow/battle_proto_sync.h"
#include "battle/flow/battle_record_manager.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_op_sms.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/flow/qv_battle_state_machines.h"
#include "battle/flow/qv_operation_data.h"
#include "battle/hud/battle_api.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_camp.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/builders/global_builder.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/sequences/action_sequence.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "battle/scene/unit_slots.h"
#include "boot/data/table_loader.h"
#include "core/app/scene_loading/qv_scene_load_manager.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/math/scalar.h"
#include "engine/object/reset.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "events/qv_scope.h"
#include "lua/lua_event_extesion.h"
#include "lua/qv_lua_manager.h"
#include "net/login/zr_net_client.h"
#include "net/routing/qv_net_manager.h"
#include "player/pve/chapter_data.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/rows/cards.h"
#include "tables/rows/common.h"
#include "tables/rows/pve.h"
#include "tables/rows/skills.h"
#include "tables/rows/tower_map.h"
#include "tables/zr_table.h"
#include "ui/widgets/ui_message_box.h"

namespace QVClient::Battle {

namespace {

constexpr std::string_view kScopePath = "globe.battle.dataManager";
constexpr std::string_view kGlobalBuilderPath = "Card/GlobalBuilder/GlobalBuilder";
constexpr std::string_view kSpellSelectionBuilderPath = "Card/GlobalBuilder/SpellSelectionBuilder";

// Tells whether the whole text is a decimal int32; the value itself is dropped. "12" and "-3"
// pass, while "12a", " 12", "+5", an empty string and a number too large for int32 fail.
bool ParseInt(const std::string& text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

/// Reads a configuration file that is an object with one array member into a list; none, logged, on any failure.
template <class T>
Ref<T> LoadConfigList(std::string_view file, const char* member, std::string_view failure) {
    // Read, parse and shape errors all end up as exceptions here, so one handler logs them and the
    // caller has just null to deal with.
    try {
        const std::string text = ZR::Framework::TableLoader::FromFileTxt(file);
        if (text.empty()) throw std::runtime_error(std::string(file) + " cannot be read");
        const nlohmann::json json = nlohmann::json::parse(text);
        auto list = Make<T>();
        // at() throws when the member is absent, which leads to the same log and null as a file
        // that cannot be read.
        const auto& entries = json.at(member);
        // Without this check an object would be walked by its values and a null would pass as an
        // empty list.
        if (!entries.is_array()) throw std::runtime_error(std::string(member) + " is not a list");
        // Decided at compile time, because the two list types name their member differently and
        // the untaken branch would not compile for the other type.
        if constexpr (std::is_same_v<T, BattleResCacheList>) {
            for (const auto& entry : entries) list->cacheList.push_back(entry.get<std::string>());
        } else {
            // An entry that does not convert, such as a string among the ids, throws and drops the
            // list built so far. The caller gets the complete list or null, not a part of it.
            for (const auto& entry : entries) list->idList.push_back(entry.get<int32_t>());
        }
        return list;
    } catch (const std::exception& error) {
        QVLog::Error("{0}{1}", failure, std::string_view(error.what()));
        return nullptr;
    }
}

}  // namespace

BattleDataManager::BattleDataManager() = default;

void BattleDataManager::Init() {
    // The node indexes are read from the configuration once; UnInit leaves the flag set, so a
    // later Init keeps the first values.
    if (editorGlobalInit) return;
    HERO_NODE_INDEX = BattleUtils::GetGlobalConfigInt("SummonerIndex");
    HERO_SKILL_NODE_INDEX = BattleUtils::GetGlobalConfigInt("SkillIndex");
    GIANT_NODE_INDEX = BattleUtils::GetGlobalConfigInt("GiantIndex");
    editorGlobalInit = true;
}

void BattleDataManager::UnInit() {}

Ref<BattleUnitDataModel> BattleDataManager::FindModel(uint32_t entityId) const {
    // Uses find because operator[] would add a null model for an unknown id, and cannot be called
    // in a const method.
    auto found = mDictCardDataModel.find(entityId);
    return found == mDictCardDataModel.end() ? nullptr : found->second;
}

BattleType BattleDataManager::CurrentBattleType() const {
    // Reads the field and not BattleData(), so asking for the type outside a battle does not
    // create a record.
    return mBattleData ? mBattleData->BattleType() : BattleType::None;
}

// Request methods take this before they create a room and hand it to RecordStarted afterwards,
// which can then tell a newly started record from one that was already playing.
Lease<BattleRecordInfo> BattleDataManager::PlayingRecord() {
    return BattleRecordManager::Ins()->currentPlaying;
}

bool BattleDataManager::RecordStarted(const Lease<BattleRecordInfo>& before) const {
    // A record or script agent plays a stored record; when that could not be loaded nothing has started.
    if (!syncAgent || syncAgent->Type() == E_PROTOSYNCTYPE::SERVER) return true;
    const Ref<BattleRecordInfo> now = BattleRecordManager::Ins()->currentPlaying;
    if (!now) return false;
    // With nothing playing before, whatever plays now is new. Otherwise it must be a different
    // object: if the same record is still current, the request started nothing.
    return !before || before.Lock() != now;
}

void BattleDataManager::InitOnBattleStart() {
    // A configuration list that fails to load is left null and the battle start goes on.
    resCacheInfo = LoadConfigList<BattleResCacheList>("Config/BattleGoCache.json", "cacheList",
                                                      "LoadBatteResCacheInfo List Failed: ");
    fixedSkillGroupInfo = LoadConfigList<BattleFixedSkillGroupList>("Config/BattleFixedSkillGroupList.json", "idList",
                                                                    "LoadBatteFixedSkillGroup List Failed: ");
    globalBuilder_ = QVAssetMgr::Load<GlobalBuilder>(kGlobalBuilderPath);
    spellSectionBD = QVAssetMgr::Load<SpellSelectionBuilder>(kSpellSelectionBuilderPath);
    if (auto variants = QVAssetMgr::Load<engine::ShaderVariantList>(GlobalDataDefine::BATTLE_CAHR_SHADER_ASSETNAME)) {
        variants->WarmUp();
        // Remembers that the load succeeded, so the battle end releases the asset just in that
        // case.
        shaderVariantsLoaded = true;
    } else {
        QVLog::Error("Load Battle ShadervariantCollection Failed!!!");
    }
    // Made before InitBattleField, whose operation set-up adds its own listeners to the same
    // scope.
    mScope = Scope::QVScope::Create(kScopePath);
    mScope->Listen<EventCardChangeFlyLayer>(Bind(this, &BattleDataManager::onEntityChangeLayer));
    initHeroSkillCardData();
    // Comes last: it reads the sync agent and battle type settled on entry, and reaches
    // InitOperationSM, which uses the scope created above.
    InitBattleField();
}

// Gives back what the battle start and the entry request set up. This body leaves the last result
// and type, the match token and the speed factors alone, so they carry over beyond the battle.
void BattleDataManager::UnInitOnBattleEnd() {
    if (shaderVariantsLoaded) QVAssetMgr::Release(GlobalDataDefine::BATTLE_CAHR_SHADER_ASSETNAME);
    shaderVariantsLoaded = false;
    resCacheInfo = nullptr;
    fixedSkillGroupInfo = nullptr;
    if (mScope) {
        mScope = nullptr;
        Scope::QVScope::Clear(kScopePath);
    }
    battleInfoIndex = 0;
    if (battleProcStateMachine) {
        // The machine closes its battle before it goes back to its pool, and while the battle
        // record it was initialised with is still held here.
        battleProcStateMachine->UnInitOnBattleEnd();
        battleProcStateMachine->ReturnToPool();
        battleProcStateMachine = nullptr;
    }
    UnInitOperationSM();
    if (syncAgent) {
        syncAgent->ReturnToPool();
        syncAgent = nullptr;
    }
    if (battleFullField) {
        battleFullField->ReturnToPool();
        battleFullField = nullptr;
    }
    // Tested first because CacheCurrentBattleData goes through BattleData(), which would create an
    // empty record and cache that. The finished record is not returned to its pool here; it stays
    // readable in the cache until newer ones push it out.
    if (mBattleData) {
        CacheCurrentBattleData();
        mBattleData = nullptr;
    }
    // Walked over a copy: a model's return may reach back into the registry.
    const auto models = mDictCardDataModel;
    // Emptied before the models are returned, so a lookup made during a return finds nothing
    // instead of a model already given back.
    mDictCardDataModel.clear();
    for (const auto& [id, model] : models) {
        // The registry holds models by a base type; one that does not implement IPooledObject is
        // simply released with its references.
        if (auto pooled = Cast<IPooledObject>(model)) pooled->ReturnToPool();
    }
    // Same order as for the models: copy, empty the registry, then return the cards.
    const auto cards = mDictZRCard;
    mDictZRCard.clear();
    for (const auto& [uid, card] : cards) {
        if (card) card->ReturnToPool();
    }
    unInitHeroSkillCardData();
    // Released by path, and just when the load gave an object, so loads and releases stay paired.
    if (globalBuilder_) QVAssetMgr::Release(kGlobalBuilderPath);
    globalBuilder_ = nullptr;
    if (spellSectionBD) QVAssetMgr::Release(kSpellSelectionBuilderPath);
    spellSectionBD = nullptr;
}

void BattleDataManager::Update(float fDelta) {
    // The procedure machine goes first, so a state change it makes is visible to the operation
    // machine within the same frame.
    if (battleProcStateMachine) battleProcStateMachine->Update(fDelta);
    UpdateCurrentOperationSM(fDelta);
}

// Creates the record on first use, so the call itself starts what IfInBattlePhaseNow reports. Code
// that merely wants to know whether a battle exists should ask that method instead.
Ref<QVBattleData> BattleDataManager::BattleData() {
    if (!mBattleData) {
        mBattleData = MemObjPool<QVBattleData>::GetObj();
        QVLog::Info("Create Battle Data Success!!");
    }
    return mBattleData;
}

void BattleDataManager::SetBattleData(Ref<QVBattleData> value) {
    // Just swaps the reference: a replaced record is neither cached nor returned to its pool here.
    // Setting null makes IfInBattlePhaseNow false until BattleData() is called again.
    mBattleData = std::move(value);
}

bool BattleDataManager::IfInBattlePhaseNow() const {
    return mBattleData != nullptr;
}

void BattleDataManager::CacheCurrentBattleData() {
    // Makes room before adding, so the cache does not grow past CACHE_MAXCNT. If the limit were 3
    // and three records were held, the front one, the oldest, would go out and the new one would
    // bring the count back to 3.
    if (static_cast<int32_t>(mQBattleDataCache.size()) >= CACHE_MAXCNT) {
        Ref<QVBattleData> oldest = mQBattleDataCache.front();
        mQBattleDataCache.erase(mQBattleDataCache.begin());
        // The players' scopes and cards went back to their pools at that record's own battle end and may belong to
        // someone else by now: the record lets go of its players instead of returning them a second time.
        oldest->mListPlayerData->clear();
        oldest->ReturnToPool();
    }
    mQBattleDataCache.push_back(BattleData());
}

Ref<QVBattleData> BattleDataManager::GetLastBattleDataCache() const {
    // New records are appended, so the back is the latest finished battle; null until one has been
    // cached.
    return mQBattleDataCache.empty() ? nullptr : mQBattleDataCache.back();
}

void BattleDataManager::CacheBattleStartActions(const std::vector<Ref<Protocol::Action>>& list) {
    // The new list has its own references to the same action objects: the caller may change its
    // vector afterwards, but a change to an action is seen through both. Going through
    // BattleData() also means that actions arriving before a record exists create one.
    BattleData()->CacheStartRoundActions(MakeList<Ref<Protocol::Action>>(list));
}

void BattleDataManager::CacheStartActActions(const std::vector<Ref<Protocol::Action>>& list) {
    BattleData()->CacheStartRoundActActions(MakeList<Ref<Protocol::Action>>(list));
}

void BattleDataManager::CacheNormalRoundDealActions(const std::vector<Ref<Protocol::Action>>& list,
                                                    int32_t netRoundNum) {
    BattleData()->CacheNormalRoundDealActions(MakeList<Ref<Protocol::Action>>(list), netRoundNum);
}

void BattleDataManager::CacheNormalRoundActActions(const std::vector<Ref<Protocol::Action>>& list,
                                                   int32_t netRoundNum) {
    BattleData()->CacheNormalRoundActActions(MakeList<Ref<Protocol::Action>>(list), netRoundNum);
}

Ref<BattlePlayerData> BattleDataManager::GetBattlePlayerDataByCamp(int32_t camp) {
    return BattleData()->GetBattlePlayerDataByCamp(camp);
}

Ref<BattlePlayerData> BattleDataManager::GetBattlePlayerByIndex(int32_t index) {
    return BattleData()->GetBattlePlayerByIndex(index);
}

void BattleDataManager::OnUpdateAutoFightState(LuaGameEvent& evt) {
    // A missing parameter, or a value that is not a boolean, counts as auto fight off.
    const bool autoFight = evt.luaParam && evt.luaParam.Get(1).TryAs<bool>().value_or(false);
    BattleData()->SetIsAutoFight(autoFight);
}

Ref<BattleProtoSyncBase> BattleDataManager::SyncAgent() const {
    return syncAgent;
}

void BattleDataManager::SetSyncAgent(Ref<BattleProtoSyncBase> value) {
    syncAgent = std::move(value);
}

// A type without a case, such as LOCAL, returns false and leaves the former agent in place.
// Callers therefore have to check the result before they use syncAgent for the new battle.
bool BattleDataManager::CreateSyncAgent(E_PROTOSYNCTYPE syncType) {
    switch (syncType) {
        case E_PROTOSYNCTYPE::SERVER: syncAgent = MemObjPool<BattleProtoServer>::GetObj(); return true;
        case E_PROTOSYNCTYPE::RECORD: syncAgent = MemObjPool<BattleProtoRecord>::GetObj(); return true;
        case E_PROTOSYNCTYPE::SCRIPT: syncAgent = MemObjPool<BattleProtoScript>::GetObj(); return true;
        default: return false;
    }
}

// The Client type maps to LOCAL, which CreateSyncAgent refuses, so such a stage starts no battle
// through this path. A value outside the listed ones falls through to SERVER.
BattleDataManager::E_PROTOSYNCTYPE BattleDataManager::SwitchTableType(Table::StageLogicType type) {
    switch (type) {
        case Table::StageLogicType::Server: return E_PROTOSYNCTYPE::SERVER;
        case Table::StageLogicType::Script: return E_PROTOSYNCTYPE::SCRIPT;
        case Table::StageLogicType::Record: return E_PROTOSYNCTYPE::RECORD;
        case Table::StageLogicType::Client: return E_PROTOSYNCTYPE::LOCAL;
    }
    return E_PROTOSYNCTYPE::SERVER;
}

bool BattleDataManager::createPVESyncAgent(Ref<StageData> stage) {
    if (!stage || !stage->stageInfo) return false;
    const Ref<Table::StageDefine>& info = stage->stageInfo;
    // Story and Map stages get no agent; this is an ordinary refusal and is not logged, unlike the
    // two failures below.
    if (info->stageType() == Table::StageType::Story || info->stageType() == Table::StageType::Map) return false;
    const Ref<List<int32_t>> battleIds = info->BattleIds();
    if (!battleIds || battleIds->empty()) {
        QVLog::Error("createPVEPSyncAgent Failed BattleFiledIds Count Is 0!! StageId : {0}", info->ID());
        return false;
    }
    // The first battle decides the agent for the whole stage: with ids 12 and 13, just the row of
    // 12 is read.
    const int32_t battleId = battleIds->front();
    const Ref<Table::BattleDefine> row = ZRTable::Instance()->card()->GetBattleByID(battleId);
    if (!row) {
        QVLog::Error("createPVEPSyncAgent Failed bfDef Is Null!! StageId : {0} BfId : {1}", info->ID(), battleId);
        return false;
    }
    return CreateSyncAgent(SwitchTableType(row->StageType()));
}

bool BattleDataManager::createInfiSyncAgent(int32_t infiEnemyId) {
    if (const auto row = ZRTable::Instance()->card()->GetInfiEnemyByEnemyID(infiEnemyId)) {
        return CreateSyncAgent(SwitchTableType(row->StageType()));
    }
    QVLog::Error("createInfiSyncAgent Failed Infi Enmey Is Null!! EnmeyId : {0}", infiEnemyId);
    // An unknown enemy still leaves a server agent in place, but the false result makes
    // RequestEnterInfiStage stop before it asks for a room.
    CreateSyncAgent(E_PROTOSYNCTYPE::SERVER);
    return false;
}

bool BattleDataManager::createTestSyncAgent(std::string tag1, std::string tag2) {
    if (!ParseInt(tag1)) {
        ZR::UIMessageBox::Instance()->Show("ERROR", "ChapterID错误");
        return false;
    }
    // The second tag picks the source: "3" with "7" gives the server agent, "3" with "abc" the
    // record agent.
    return CreateSyncAgent(ParseInt(tag2) ? E_PROTOSYNCTYPE::SERVER : E_PROTOSYNCTYPE::RECORD);
}

bool BattleDataManager::createRecordSyncAgent(std::string /*tag1*/) {
    return CreateSyncAgent(E_PROTOSYNCTYPE::RECORD);
}

bool BattleDataManager::IfRecordProtoType() const {
    return syncAgent && syncAgent->Type() == E_PROTOSYNCTYPE::RECORD;
}

bool BattleDataManager::IfLocalMode() const {
    // Relies on the order of E_PROTOSYNCTYPE: every type declared after SERVER counts as local,
    // including one added later. Without an agent the answer is false.
    return syncAgent && syncAgent->Type() > E_PROTOSYNCTYPE::SERVER;
}

bool BattleDataManager::IfPlayMyFormationAction() const {
    // The agent is asked first, so playing a record gives true even before a battle record exists;
    // after that the auto-fight flag decides.
    if (syncAgent && syncAgent->Type() == E_PROTOSYNCTYPE::RECORD) return true;
    return mBattleData && mBattleData->IsAutoFight();
}

bool BattleDataManager::IfNeedRequestBattleResult() const {
    return syncAgent && syncAgent->Type() != E_PROTOSYNCTYPE::RECORD && syncAgent->Type() != E_PROTOSYNCTYPE::SCRIPT;
}

BattleDataManager::E_BATTLESYNCTYPE BattleDataManager::GetBattleSyncType() const {
    // Must come before the battle type: a PVP battle played from a record has to give RECORD, not
    // SYNC.
    if (IfRecordProtoType()) return E_BATTLESYNCTYPE::RECORD;
    switch (CurrentBattleType()) {
        case BattleType::PVP:
        case BattleType::ARENA:
        case BattleType::FRIEND:
        case BattleType::COMPETITION:
        case BattleType::CHAMPIONSHIPS: return E_BATTLESYNCTYPE::SYNC;
        case BattleType::PVE:
        case BattleType::INFI:
        case BattleType::FAVOR:
        case BattleType::RPG: return E_BATTLESYNCTYPE::ASYNC;
        default: return E_BATTLESYNCTYPE::NONE;
    }
}

Ref<QVBattleStateMachineBase> BattleDataManager::BattleProcStateMachine() const {
    return battleProcStateMachine;
}

void BattleDataManager::SetBattleProcStateMachine(Ref<QVBattleStateMachineBase> value) {
    battleProcStateMachine = std::move(value);
}

// Needs the agent and battle type beforehand, since together they choose the procedure machine: a
// record agent gives QVRecordBattleSM, and otherwise PVE gives QVAsyncBattleSM and PVP gives
// QVSyncBattleSM.
void BattleDataManager::InitBattleField() {
    battleFullField = MemObjPool<Battle::BattleFullField>::GetObj();
    battleFullField->Init(nullptr, 0);
    const E_BATTLESYNCTYPE flavour = GetBattleSyncType();
    switch (flavour) {
        case E_BATTLESYNCTYPE::ASYNC: battleProcStateMachine = MemObjPool<QVAsyncBattleSM>::GetObj(); break;
        case E_BATTLESYNCTYPE::SYNC: battleProcStateMachine = MemObjPool<QVSyncBattleSM>::GetObj(); break;
        case E_BATTLESYNCTYPE::RECORD: battleProcStateMachine = MemObjPool<QVRecordBattleSM>::GetObj(); break;
        // Leaves the field in place but no procedure machine, no operation machines and no sync
        // type on the agent. Later calls cope through their null checks, and
        // getCurProcedureStateId then reports MAX.
        default: QVLog::Error("Create Battle StateMachine Failed!!! {0}", CurrentBattleType()); return;
    }
    battleProcStateMachine->InitStateMachine(BattleData());
    InitOperationSM();
    // The agent learns the flavour after both sets of machines have been set up.
    if (syncAgent) syncAgent->SetSMSyncType(flavour);
}

QVBattleStateMachineBase::E_STATEENUM BattleDataManager::getCurProcedureStateId() const {
    // MAX stands for no machine, so the state checks built on this method are false outside a
    // running battle.
    if (!battleProcStateMachine) return QVBattleStateMachineBase::E_STATEENUM::MAX;
    return static_cast<QVBattleStateMachineBase::E_STATEENUM>(battleProcStateMachine->QueryCurrentStateId());
}

bool BattleDataManager::IfChangeCardState() const {
    return getCurProcedureStateId() == QVBattleStateMachineBase::E_STATEENUM::ChangeCard;
}

bool BattleDataManager::IfEmbattleState() const {
    return getCurProcedureStateId() == QVBattleStateMachineBase::E_STATEENUM::Embattle;
}

bool BattleDataManager::IfActingState() const {
    return getCurProcedureStateId() == QVBattleStateMachineBase::E_STATEENUM::Acting;
}

bool BattleDataManager::IfEmbattleCameraState() const {
    using State = QVBattleStateMachineBase::E_STATEENUM;
    const State state = getCurProcedureStateId();
    return state == State::Pre || state == State::ChangeCard || state == State::Embattle;
}

void BattleDataManager::PostBattleStateEvent(QVBattleStateMachineBase::E_TRANSITIONEVT evt) {
    if (battleProcStateMachine) battleProcStateMachine->PostEvent(evt);
}

bool BattleDataManager::ReconnectDataFlag() const {
    // Without a procedure machine the flag reads as true; with one, the machine's own flag
    // decides.
    return !battleProcStateMachine || battleProcStateMachine->GetReconnectDataFlag();
}

Ref<QVOperationData> BattleDataManager::OperationData() const {
    return mOpData;
}

Ref<QVBattleOpSMBase> BattleDataManager::CurrentOperationSM() const {
    // Covers the time before set-up and after teardown, when the index is 0 but the list is empty.
    // Callers have to expect null.
    if (mCurOpSmIndex < 0 || mCurOpSmIndex >= static_cast<int32_t>(mListOpSM.size())) return nullptr;
    return mListOpSM[mCurOpSmIndex];
}

RoutineHandle BattleDataManager::OperationSMSwitchCo() const {
    return operationSMSwitchCo;
}

void BattleDataManager::SetOperationSMSwitchCo(RoutineHandle value) {
    operationSMSwitchCo = value;
}

void BattleDataManager::InitOperationSM() {
    mOpData = QVOperationData::CreateOpData();
    // A machine's position has to equal its E_MACHINETYPE value, because StartOperationSM compares
    // that value with the current index. The machines are appended, so the list must be empty
    // here; UnInitOperationSM sees to that.
    mListOpSM.push_back(MemObjPool<QVBattleOpSM_Browsing>::GetObj());
    mListOpSM.push_back(MemObjPool<QVBattleOpSM_Operationable>::GetObj());
    mCurOpSmIndex = 0;
    mOpData->SetCurStateOpType(static_cast<QVOperationData::E_STATEOPTYPE>(0));
    for (const Ref<QVBattleOpSMBase>& machine : mListOpSM) machine->InitStateMachine(mOpData);
    // InitOnBattleStart has usually made the scope already; this covers a call without it, and
    // reusing the existing one keeps the listeners together.
    if (!mScope) mScope = Scope::QVScope::Create(kScopePath);
    mScope->Listen<EventBattleStepStart>(Bind(this, &BattleDataManager::StopBattleStartTimeOutHandler));
    LuaEventExtesion::ListenLua(mScope, "Battle_UpdateAutoFightState",
                                Bind(this, &BattleDataManager::OnUpdateAutoFightState));
}

void BattleDataManager::UnInitOperationSM() {
    // Has to run before the list is emptied, since the current machine is looked up there. The
    // other machine is returned without this call.
    if (Ref<QVBattleOpSMBase> current = CurrentOperationSM()) current->UnInitOnBattleEnd();
    const auto machines = std::move(mListOpSM);
    // From here CurrentOperationSM gives null, so code reached while the machines go back cannot
    // pick one of them up.
    mListOpSM.clear();
    for (const Ref<QVBattleOpSMBase>& machine : machines) machine->ReturnToPool();
    if (mOpData) {
        mOpData->ReturnToPool();
        mOpData = nullptr;
    }
    mCurOpSmIndex = 0;
    // A switch left running would move the index of the next battle's machines.
    if (operationSMSwitchCo.IsRunning()) TimingMgr::StopBattleFiber(operationSMSwitchCo);
    operationSMSwitchCo = {};
    if (timeOutHandler.IsRunning()) TimingMgr::StopBattleFiber(timeOutHandler);
    timeOutHandler = {};
}

// The target is just compared with the current index; the fiber then moves to the next machine in
// the ring. With two machines that is the target: from index 0 with target 1, the next index is 1.
// A third machine would need the target passed on. An empty handle means that no switch was
// needed.
RoutineHandle BattleDataManager::StartOperationSM(QVBattleOpSMBase::E_MACHINETYPE targetType) {
    if (static_cast<int32_t>(targetType) == mCurOpSmIndex) return {};
    // Runs at once, before the fiber starts, so the machine knows it is leaving before any waiting
    // begins.
    if (Ref<QVBattleOpSMBase> current = CurrentOperationSM()) current->OnBeginSMExit();
    operationSMSwitchCo = TimingMgr::RunBattleFiber(CoStartSwitchOp(), Segment::Manual);
    return operationSMSwitchCo;
}

Routine BattleDataManager::CoStartSwitchOp() {
    // The machines and the working data may be given back while this waits: each step looks them up again.
    if (mOpData) mOpData->SetinSwitchSM(true);
    if (Ref<QVBattleOpSMBase> current = CurrentOperationSM()) {
        co_yield TimingMgr::BattleWaitUntilDone(current->CoOnSwitchSMExit(), Segment::Manual);
    }
    // Teardown may empty the list during the exit wait; going on would move the index although
    // there is no machine to enter.
    if (mListOpSM.empty()) co_return;
    // The index moves between the exit and the entry, so Update ticks the old machine while it
    // leaves and the new one while it enters.
    mCurOpSmIndex = GetNextOpIndex();
    if (Ref<QVBattleOpSMBase> next = CurrentOperationSM()) {
        // Done before the entry routine, so that routine starts from cleared working data.
        next->ResetWorkingData();
        co_yield TimingMgr::BattleWaitUntilDone(next->CoOnSwitchSMEnter(), Segment::Manual);
    }
    if (mOpData) mOpData->SetinSwitchSM(false);
}

int32_t BattleDataManager::GetNextOpIndex() const {
    // Also keeps the modulo below from dividing by zero. With two machines, index 1 wraps round:
    // (1 + 1) % 2 = 0.
    if (mListOpSM.empty()) return mCurOpSmIndex + 1;
    return (mCurOpSmIndex + 1) % static_cast<int32_t>(mListOpSM.size());
}

void BattleDataManager::UpdateCurrentOperationSM(float fDelta) {
    if (Ref<QVBattleOpSMBase> current = CurrentOperationSM()) current->Update(fDelta);
}

void BattleDataManager::StartBattleStartTimeOut() {
    // A second timed-out start in the same round replaces the running time-out: left running, nothing could stop it
    // any more, and it would reconnect a battle whose step has long arrived.
    if (timeOutHandler.IsRunning()) TimingMgr::StopBattleFiber(timeOutHandler);
    const float timeOut = QVNetManager::Ins()->GAME_MSG_TIMEOUT();
    timeOutHandler = TimingMgr::RunBattleFiber(DoBattleStartTimeOut(timeOut), Segment::RealTime);
}

// Waits out the round's penalty first, then the shorter of the connect wait and the given
// time-out. A penalty of 10, a connect wait of 5 and a time-out of 8 reconnect after 10 + 5 = 15.
Routine BattleDataManager::DoBattleStartTimeOut(float timeOut) {
    float penalty = 0;
    if (mBattleData) {
        if (Ref<QVNormalBattleRound> round = mBattleData->CurrentNormalRound())
            penalty = static_cast<float>(round->PenalySecs);
    }
    if (penalty > 0) co_yield TimingMgr::BattleWaitTime(penalty, true);
    co_yield TimingMgr::BattleWaitTime(std::min(QVNetManager::Ins()->CONNECT_WAITTIME(), timeOut), true);
    // Reached if no EventBattleStepStart has stopped this fiber during the waits.
    QVNetManager::Ins()->StartReconnect("Recon_BattleStartTimeOut");
}

// The arrival of a battle step proves that the start went through, so the pending reconnect is
// called off.
void BattleDataManager::StopBattleStartTimeOutHandler(EventBattleStepStart& /*evt*/) {
    if (timeOutHandler.IsRunning()) TimingMgr::StopBattleFiber(timeOutHandler);
    timeOutHandler = {};
}

bool BattleDataManager::RequestEnterPVEStage(int32_t chapterId, int32_t sectionID, int32_t stageId, int32_t deckId,
                                             int32_t heroId) {
    const Ref<StageData> stage = QVGamePVEDataMgr::Ins()->GetStageByStageID(stageId);
    if (!stage || !stage->stageInfo) {
        QVLog::Error("RequestEnterPVEStage Failed Stage Is Null!! ChapterId : {0}, StageId : {1}", chapterId, stageId);
        return false;
    }
    // Stage types that create no battle go straight to the net client, without an agent. True then
    // means that the request was sent, not that the room exists.
    if (!QVGamePVEDataMgr::IfCreateBattle(stage->stageInfo->stageType())) {
        ZR::ZRNetClient::Instance()->CreatePVERoom(chapterId, sectionID, stageId, deckId);
        return true;
    }
    if (!createPVESyncAgent(stage)) return false;
    // Has to be read before the room is created: a record agent may change the current record
    // during that call, and the comparison would then see no difference.
    const Lease<BattleRecordInfo> before = PlayingRecord();
    // A hero id other than 0 asks for a challenge room, which takes the hero and deck and ignores
    // chapter, section and stage. Those three still matter above, where the stage is looked up and
    // failures are logged.
    if (heroId != 0) {
        syncAgent->CreateChallengeRoom(heroId, deckId);
    } else {
        syncAgent->CreatePVERoom(chapterId, sectionID, stageId, deckId);
    }
    return RecordStarted(before);
}

bool BattleDataManager::RequestEnterInfiStage(int32_t infiEnemyId) {
    // Stops on a false result even though a server agent may have been set for an unknown enemy.
    if (!createInfiSyncAgent(infiEnemyId)) return false;
    const Lease<BattleRecordInfo> before = PlayingRecord();
    syncAgent->CreateInfiRoom(infiEnemyId);
    return RecordStarted(before);
}

bool BattleDataManager::RequestEnterTestStage(std::string tag1, std::string tag2) {
    if (!createTestSyncAgent(tag1, tag2)) return false;
    const Lease<BattleRecordInfo> before = PlayingRecord();
    // The tags are moved here because this is their last use; createTestSyncAgent was given
    // copies.
    syncAgent->CreateTestRoom(std::move(tag1), std::move(tag2));
    return RecordStarted(before);
}

bool BattleDataManager::RequestEnterPlayRecordState(Ref<Protocol::BattleRecord> br, int32_t index) {
    createRecordSyncAgent({});
    syncAgent->CreateRecordRoom(std::move(br), index);
    // The caller supplies the record itself, so there is no loading step to check and
    // RecordStarted is not asked.
    return true;
}

bool BattleDataManager::RequestEnterRecordStage(std::string tag1) {
    createRecordSyncAgent(tag1);
    const Lease<BattleRecordInfo> before = PlayingRecord();
    // The tag goes in second place. Since createTestSyncAgent is not involved, the agent stays a
    // record agent even when the tag is a number, which there would have chosen the server.
    syncAgent->CreateTestRoom("2", std::move(tag1));
    return RecordStarted(before);
}

// Resuming needs both tokens. With one missing there is no battle to go back to, and a result
// above 0 is kept for later reading; a result of 0 or less leaves the stored one untouched.
bool BattleDataManager::HandleLastBattleWhenEnter(std::string battleToken, std::string roomToken, BattleType battleType,
                                                  int32_t battleResult) {
    if (battleToken.empty() || roomToken.empty()) {
        if (battleResult > 0) {
            lastResult = battleResult;
            lastType = battleType;
        }
        return false;
    }
    CreateSyncAgent(E_PROTOSYNCTYPE::SERVER);
    // Stored before the procedure switch, so the battle being entered finds its tokens.
    // BattleData() creates the record if there is none yet.
    BattleData()->SaveBattleTokenInfo(std::move(battleToken), std::move(roomToken), battleType, true);
    QVSceneLoadManager::SwitchBattleProcedure(battleType);
    if (battleType == BattleType::INFI) {
        QVLuaManager::FireEventToLua("Infi_ReqEnter");
        QVLuaManager::FireEventToLua("Infi_ReqStatic");
    }
    return true;
}

void BattleDataManager::RequestSurrender() {
    // There may be no agent yet when the player gives up. CreateSyncAgent has a case for SERVER,
    // so syncAgent is set for the next line.
    if (!syncAgent) CreateSyncAgent(E_PROTOSYNCTYPE::SERVER);
    syncAgent->SendSurrender();
}

int32_t BattleDataManager::LastResult() const {
    return lastResult;
}

void BattleDataManager::SetLastResult(int32_t value) {
    lastResult = value;
}

BattleType BattleDataManager::LastType() const {
    return lastType;
}

void BattleDataManager::SetLastType(BattleType value) {
    lastType = value;
}

void BattleDataManager::ClearLastBattleResult() {
    // 0 means no result, in line with HandleLastBattleWhenEnter, which stores just results above
    // 0.
    lastResult = 0;
    lastType = BattleType::None;
}

std::string BattleDataManager::MatchWaitingToken() const {
    return matchWaitingToken;
}

void BattleDataManager::SetMatchWaitingToken(std::string value) {
    matchWaitingToken = std::move(value);
}

int32_t BattleDataManager::BattleInfoIndex() const {
    return battleInfoIndex;
}

void BattleDataManager::SetBattleInfoIndex(int32_t value) {
    battleInfoIndex = value;
}

void BattleDataManager::SetGameSpeed(float speed) {
    gameSpeed = speed;
    // The sequence service gets the game speed alone; the playable factor reaches just the
    // engine's time scale through UpdateSpeed.
    ActionSequenceService::SetGlobalPlaySpeed(speed);
    UpdateSpeed();
}

void BattleDataManager::SetGamePlayableSpeed(float val) {
    playableSpeed = val;
    UpdateSpeed();
}

void BattleDataManager::UpdateSpeed() {
    // The two factors are kept apart so that setting one does not lose the other: a game speed of
    // 2 with a playable speed of 0.5 gives a scale of 1. Either factor at 0 stops scaled time.
    engine::Clock::SetTimeScale(gameSpeed * playableSpeed);
}

float BattleDataManager::GamePlayableSpeed() const {
    return playableSpeed;
}

bool BattleDataManager::IsGameSpeedUp() const {
    // An exact float comparison: it holds when the speed was set from this same constant, while a
    // nearby value, even a higher one, does not count as sped up.
    return gameSpeed == GlobalDataDefine::BATTLE_SPEEDUP_SPEED;
}

}  // namespace QVClient::Battle
