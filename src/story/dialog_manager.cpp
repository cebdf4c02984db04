/*
 * Opens, stacks and takes down story dialogues, each an instantiated template whose director plays
 * a clip sequence. The Show methods find a root and pass through ShowDialog, which files the
 * director in dialogList, oldest first, with its end callback, and in mainDialogList if it is a
 * main one. DestoryDialog reverses this and runs the callback midway, so the lists may change
 * under it. Effects, blush colours, background components and resource records are shared by all
 * open dialogues, not kept for each one.
 */
#include "story/dialog_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "assets/asset_manager.h"
#include "assets/paths/resource_manager.h"
#include "assets/paths/use_records.h"
#include "assets/sound/qv_audio_mgr.h"
#include "battle/flow/battle_type.h"
#include "battle/hud/battle_api.h"
#include "core/app/zr_loader.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/runtime/framework/game_event_system.h"
#include "core/runtime/timing_mgr.h"
#include "engine/animation/animator.h"
#include "engine/object/log.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_values.h"
#include "engine/render/texture.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/sequence/clip_sequence.h"
#include "engine/sequence/director.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/ui_transform.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "player/pve/chapter_data.h"
#include "player/pve/qv_game_pve_base_data_mgr.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "story/clips/story_playable_asset.h"
#include "story/dialog_log_manager.h"
#include "story/story_events.h"
#include "story/story_time_line.h"
#include "story/ui_talk_option.h"
#include "tables/rows/pve.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_manager.h"
#include "ui/windows/ui_util.h"

namespace ZR::Framework {

namespace {

// The first frame, so that clips at time 0 start on the first evaluation.
constexpr double kFirstFrameTime = 0.001;
// ShowDialog puts this suffix after the sequence's name, and CheckShowNameSet strips it again to
// compare names.
constexpr std::string_view kCloneSuffix = "(Clone)";

// An empty path means no node and is not looked up.
Ref<SceneObject> FindNode(const std::string& path) {
    return path.empty() ? nullptr : Framework::UIUtil::FindSceneNodeByPath(path);
}

// The root of a main dialogue: the path, else the configured root; none puts it at the scene root.
Ref<SceneObject> FindMainRoot(const std::string& path) {
    if (Ref<SceneObject> root = FindNode(path)) return root;
    return FindNode(::ZRTable::Instance()->GetGlobalStringValue("DefultTimeLineRoot"));
}

Ref<SceneObject> ChildOf(const Ref<engine::Director>& director, std::string_view name) {
    if (!director) return nullptr;
    return director->GetSceneObject()->FindChild(name);
}

// Walks the tree from the node down and keeps the ids that the asset layer maps back to the very
// same object; other nodes are left out. It only collects, because destroying during the walk
// could change the child lists being read.
void CollectMadeObjects(const Ref<SceneObject>& node, std::vector<int32_t>& made) {
    if (Framework::AssetManager::GetSceneNodeByID(node->InstanceId()) == node) made.push_back(node->InstanceId());
    for (const Ref<SceneObject>& child : node->Children()) CollectMadeObjects(child, made);
}

}  // namespace

DialogManager::DialogManager() : dialogLogManager(Make<DialogLogManager>()) {}

Ref<DialogManager> DialogManager::Ins() {
    return Instance();
}

// Starts a fresh log, which ShowGirlTouchDialog does not, although it opens a main dialogue as
// well. If ShowDialog fails with no other main dialogue open, UndoFailedShow turns off the bang
// screen enabled here.
Ref<engine::Director> DialogManager::ShowMainDialog(std::string path, std::string rootPath, std::string blueprintPath,
                                                    bool useCamera, bool useLight, EndPlay endPlay,
                                                    Framework::ZRStoryType type, bool needSkip) {
    QVClient::QVAudioMgr::StopAllBGMWithFade(false);
    QVClient::QVUIManager::Ins()->EnableBangScreen();
    Ref<SceneObject> root = FindMainRoot(formatPath(std::move(rootPath)));
    dialogLogManager->Init();
    return ShowDialog(std::move(path), root ? root->GetTransform() : nullptr, std::move(blueprintPath), nullptr,
                      useCamera, useLight, std::move(endPlay), true, type, needSkip);
}

Ref<engine::Director> DialogManager::ShowGirlTouchDialog(std::string path, std::string rootPath,
                                                         std::string blueprintPath, bool useCamera, bool useLight,
                                                         EndPlay endPlay, bool needSkip) {
    Ref<SceneObject> root = FindMainRoot(formatPath(std::move(rootPath)));
    Ref<engine::Director> director =
        ShowDialog(std::move(path), root ? root->GetTransform() : nullptr, std::move(blueprintPath), nullptr, useCamera,
                   useLight, std::move(endPlay), true, Framework::ZRStoryType::Story3D, needSkip);
    // Has to follow ShowDialog, which opens the black screen for a main dialogue; called earlier,
    // it would be overridden.
    SwitchAVGBackground(false);
    return director;
}

// Opens a branch over the current dialogue. It is not filed as a main one, so auto mode, the log
// and the black screen stay as they are, and the skip bar is opened if the template has one.
Ref<engine::Director> DialogManager::ShowSubDialog(Ref<SceneObject> ownerObj, std::string path, std::string rootPath,
                                                   std::string blueprintPath, bool useCamera, bool useLight,
                                                   EndPlay endPlay, Framework::ZRStoryType type) {
    Ref<SceneObject> root = FindNode(formatPath(std::move(rootPath)));
    if (!root) root = FindNode(::ZRTable::Instance()->GetGlobalStringValue("DefultTimeLineRoot"));
    if (!root) {
        // A branch without a root would cover nothing; the option that asked for it goes on without it.
        QVClient::QVLog::Warning("can not find root");
        return {};
    }
    this->ownerObj = std::move(ownerObj);
    return ShowDialog(std::move(path), root->GetTransform(), std::move(blueprintPath), nullptr, useCamera, useLight,
                      std::move(endPlay), false, type, true);
}

// Builds the dialogue first and files it last: a failure on the way destroys what was made, calls
// UndoFailedShow and returns an empty Ref, with no entry in the lists and without running endPlay.
Ref<engine::Director> DialogManager::ShowDialog(std::string path, Ref<Transform> rootTrans, std::string blueprintPath,
                                                StartPlay /*startPlay*/, bool /*useCamera*/, bool useLight,
                                                EndPlay endPlay, bool isMainTimeline, Framework::ZRStoryType type,
                                                bool needSkip) {
    const Ref<QVClient::QVUIManager> ui = QVClient::QVUIManager::Ins();
    ui->SwitchCamera(false, false);
    // The talk frame's state is shared by all dialogues, so what the previous one left is cleared
    // before the new one's clips can read it.
    isFramIn = false;
    outAnimName.clear();
    inAnimName.clear();
    nameFramType = Framework::TimeLineStep::TextPartAnimType::None;
    // A main dialogue starts with auto mode off and any pending automatic advance stopped; a
    // branch goes on in the mode its parent was in.
    if (isMainTimeline) ExitAutoMode();

    if (blueprintPath.empty()) blueprintPath = ::ZRTable::Instance()->GetGlobalStringValue("DefultTimeLinePath");
    auto blueprint = Cast<SceneObject>(Framework::ResourceManager::Load(blueprintPath));
    // Null both when the load fails and when the asset is not a SceneObject.
    if (!blueprint) {
        QVClient::QVLog::Error("The dialogue template \"{0}\" cannot be loaded", blueprintPath);
        UndoFailedShow(isMainTimeline);
        return {};
    }
    Ref<SceneObject> dialog = engine::Instantiate(blueprint, Vec3{0, 0, 0}, Quat::Identity(),
                                                  rootTrans ? rootTrans->GetSceneObject() : nullptr);
    if (!dialog) {
        UndoFailedShow(isMainTimeline);
        return {};
    }
    if (auto rect = dialog->GetComponent<engine::UiTransform>()) {
        ui->TryModifyRectWhenMatchWidth(rect);
        ui->TryModifyAVG(rect);
    }
    // Set after the two adjustments above, so the local position ends at zero whatever they did.
    dialog->GetTransform()->SetLocalPosition({0, 0, 0});
    Ref<engine::Director> director = dialog->GetComponent<engine::Director>();
    if (!director) {
        QVClient::QVLog::Error("The dialogue template \"{0}\" has no director", blueprintPath);
        dialog->Destroy();
        UndoFailedShow(isMainTimeline);
        return {};
    }
    director->SetTime(kFirstFrameTime);
    // Recorded so that ReleaseDialogResource can give the template back when the last main
    // dialogue closes.
    RegisterResourceLoad(blueprintPath);
    // Comes only after the template has proved usable; if the sequence then fails to load,
    // UndoFailedShow closes the screen again unless another main dialogue is open.
    if (isMainTimeline) SwitchAVGBackground(true);
    if (Ref<SceneObject> light = dialog->FindChild("Character light")) {
        // Both conditions are needed: asking for light in any type but Story3D still turns the
        // node off.
        light->SetActive(useLight && type == Framework::ZRStoryType::Story3D);
    }

    auto sequence = Cast<engine::ClipSequence>(Framework::ResourceManager::Load(path));
    if (!sequence) {
        // Nothing to play: the dialogue object would wait for ever, so none is filed.
        QVClient::QVLog::Error("The story sequence \"{0}\" cannot be loaded", path);
        dialog->Destroy();
        UndoFailedShow(isMainTimeline);
        return {};
    }
    RegisterResourceLoad(path);
    dialog->SetName(fmt::format("{}(Clone)", sequence->Name()));
    // A branch saves the sequence it covers, which DestoryDialog puts back when the branch ends.
    // This must come before the next line overwrites it.
    if (!isMainTimeline) cachePrePlayableAsset = curPlayableAsset;
    curPlayableAsset = sequence;
    // curPlayableAsset is set before this, so a clip that calls CanShowTalkFramIn once playing is
    // judged against its own sequence.
    director->Play(sequence);

    if (Ref<UITalkOption> bar = dialog->GetComponentInChildren<UITalkOption>(true)) {
        QVClient::Battle::BattleAPI::FireEventHideOptionBtn();
        if (needSkip) {
            bar->Open();
        } else {
            bar->Close();
        }
    }
    // Runs before the new director is pushed, so back() is still the dialogue being covered. A
    // branch leaves its parent's talk box showing.
    if (isMainTimeline && !dialogList.empty()) {
        if (Ref<SceneObject> talk = ChildOf(dialogList.back(), "Talk")) talk->SetActive(false);
    }
    // Only the older dialogues move down; the new one keeps its template's order. With a template
    // order of 10, three dialogues opened in turn stand at 8, 9 and 10.
    ShiftSortingOrders(dialogList, -1);
    dialogList.push_back(director);
    dicEndPlay[director] = std::move(endPlay);
    if (isMainTimeline) mainDialogList.push_back(director);
    return director;
}

// Ends one dialogue: clears the shared effects, runs the end callback, restores the dialogue
// beneath, then destroys the object and drops the entries. A director that is not in dialogList
// only has its object destroyed, with no callback.
void DialogManager::DestoryDialog(Ref<engine::Director> director) {
    // The end callback may ask to end this same dialogue again; the second call stops here, so the
    // callback runs once.
    if (std::ranges::find(tearingDown, director) != tearingDown.end()) return;
    if (std::ranges::find(dialogList, director) == dialogList.end()) {
        DestroyDialogObject(director);
        return;
    }
    tearingDown.push_back(director);
    // The music goes on while another dialogue remains beneath.
    if (dialogList.size() == 1) QVClient::QVAudioMgr::StopAllBGMWithFade(false);
    // Done while the dialogue's object still exists, so that its renderers can take their colours
    // back. These three calls clear everything registered, even when only a branch ends.
    RestoreBlushColours();
    ClearEffect();
    RemoveAllBGComponent();

    // Copies, because the callback may open or close dialogues; comparing with them afterwards
    // shows which ones are new.
    const std::vector<Ref<engine::Director>> listedBefore = dialogList;
    const std::vector<Ref<engine::Director>> mainBefore = mainDialogList;
    if (auto found = dicEndPlay.find(director); found != dicEndPlay.end() && found->second) {
        // Copied out of the map: a callback that calls ClearAllDialog would otherwise destroy the
        // function while it runs.
        EndPlay endPlay = found->second;
        // A callback that fails is logged, and the dialogue still goes: else it would stay on screen for good.
        engine::Guarded([&] { endPlay(); });
    }
    // A main dialogue that the callback opened keeps its black screen, cameras and assets.
    const bool openedInCallback = std::ranges::any_of(mainDialogList, [&](const Ref<engine::Director>& d) {
        return std::ranges::find(mainBefore, d) == mainBefore.end();
    });

    // The ended director is still listed, so the one beneath is second from the end: with A and B
    // open and B ending, size() - 2 is 0 and A's talk box returns.
    if (dialogList.size() >= 2) {
        if (Ref<SceneObject> talk = ChildOf(dialogList.at(dialogList.size() - 2), "Talk")) talk->SetActive(true);
    }
    // Only those listed before the callback ran: one that it opened was placed above them already.
    std::vector<Ref<engine::Director>> raised;
    for (const Ref<engine::Director>& listed : dialogList) {
        if (std::ranges::find(listedBefore, listed) != listedBefore.end()) raised.push_back(listed);
    }
    // Undoes the shift made when this dialogue opened. With A, B and C at 8, 9 and 10, C ending
    // leaves A at 9 and B at 10. If C's callback opens D, they drop to 7 and 8 first and come back
    // to 8 and 9, under D at 10.
    ShiftSortingOrders(raised, 1);

    if (auto main = std::ranges::find(mainDialogList, director); main != mainDialogList.end()) {
        // Erased first, so that the empty() test below counts only the other main dialogues.
        mainDialogList.erase(main);
        if (!openedInCallback) {
            SwitchAVGBackground(false);
            QVClient::QVUIManager::Ins()->SetAllBoardGirlCam(false);
            QVClient::QVUIManager::Ins()->DisableBangScreen();
        }
        // The resource records cover all dialogues together, so they are released only when no
        // main dialogue is left, one opened by the callback included.
        if (mainDialogList.empty()) {
            cachePrePlayableAsset = nullptr;
            curPlayableAsset = nullptr;
            ReleaseDialogResource();
        } else {
            // An inserted main dialogue leaves the records of the one still open, and hands the sequence back to
            // the newest dialogue that remains.
            curPlayableAsset = NewestSequenceBut(director);
        }
    } else {
        // The branch hands back the sequence that ShowDialog saved when it opened.
        curPlayableAsset = cachePrePlayableAsset;
        cachePrePlayableAsset = nullptr;
    }

    if (director) {
        // It goes at the end of the frame; a clip that started before then would act on a story already down.
        director->Pause();
        DestroyDialogObject(director);
    }
    // The entries go last, since the steps above still need the director's place in dialogList;
    // leaving tearingDown ends the guard against a second call.
    std::erase(dialogList, director);
    dicEndPlay.erase(director);
    std::erase(tearingDown, director);
    if (dialogList.empty()) ownerObj = nullptr;
}

// Ends only the newest main dialogue; one that it was opened over stays. Does nothing when there
// is none.
void DialogManager::DestroyCurMainDialog() {
    if (Ref<engine::Director> main = GetCurMainDialog()) DestoryDialog(main);
}

// Ends dialogues newest first, each with its callback. The list is searched afresh on each pass
// because a callback may have changed it.
void DialogManager::DestoryAllDialog() {
    while (true) {
        // Those already being taken down are skipped, so that a callback that asks for this ends too.
        auto newest = std::ranges::find_if(dialogList.rbegin(), dialogList.rend(), [&](const Ref<engine::Director>& d) {
            return std::ranges::find(tearingDown, d) == tearingDown.end();
        });
        if (newest == dialogList.rend()) return;
        Ref<engine::Director> director = *newest;
        const size_t before = dialogList.size();
        DestoryDialog(director);
        // A dialogue destroyed elsewhere may leave its entry behind; it is dropped so that the loop ends.
        if (dialogList.size() >= before && std::ranges::find(dialogList, director) != dialogList.end()) {
            std::erase(dialogList, director);
            std::erase(mainDialogList, director);
            dicEndPlay.erase(director);
            if (dialogList.empty()) ownerObj = nullptr;
        }
    }
}

// Drops everything at once. Unlike DestoryAllDialog it runs no end callbacks and leaves the music,
// effects, blush colours, current sequence and resource records as they are.
void DialogManager::ClearAllDialog() {
    ownerObj = nullptr;
    // Walks a copy, so a change to dialogList during the destruction cannot break the loop.
    for (const Ref<engine::Director>& director : std::vector(dialogList)) DestroyDialogObject(director);
    dialogList.clear();
    mainDialogList.clear();
    dicEndPlay.clear();
}

// Lets late callers tell a dialogue that has been destroyed from one still open while its director
// object is alive. Null gives false.
bool DialogManager::IsTakenDown(const Ref<engine::Director>& director) const {
    return director && std::ranges::find(takenDown, director) != takenDown.end();
}

// The roles' models and pictures, made by the asset layer, go back to it, which destroys them and releases their
// templates: destroyed with the dialogue alone, they would stay in its registry for good.
void DialogManager::DestroyDialogObject(const Ref<engine::Director>& director) {
    if (!director) return;
    const Ref<SceneObject> dialog = director->GetSceneObject();
    std::vector<int32_t> made;
    CollectMadeObjects(dialog, made);
    // The ids were gathered beforehand, so removing nodes here does not disturb the walk.
    for (int32_t id : made) AssetManager::DestroySceneNode(id);
    dialog->Destroy();
    // The list holds weak references; those whose director is gone are dropped on each call, which
    // keeps it from growing with every story.
    std::erase_if(takenDown, [](const Weak<engine::Director>& gone) { return !gone; });
    takenDown.emplace_back(director);
}

Ref<engine::Director> DialogManager::GetCurMainDialog() {
    return mainDialogList.empty() ? nullptr : mainDialogList.back();
}

// Resumes the newest main dialogue with the sequence it already has, for instance after a pause;
// with none open it does nothing.
void DialogManager::ContinuePreDialog() {
    if (Ref<engine::Director> main = GetCurMainDialog()) main->Play();
}

// Tells whether the naming story is among the open dialogues. A dialogue matches when its object's
// name, without the clone suffix, occurs anywhere in the story's name: an object "NameSet(Clone)"
// matches a story named "Main_NameSet".
bool DialogManager::CheckShowNameSet() {
    const Ref<Framework::StoryTimeLine> catalogue = ZRLoader::Instance()->storyData;
    if (!catalogue) return false;
    // The lookup writes the current story id, which a skip that follows must still report.
    const int32_t storyId = catalogue->curMainStoryID;
    Ref<Framework::ZRStoryInfo> naming =
        catalogue->GetStoryInfo(::ZRTable::Instance()->GetGlobalIntValue("ShowNameSetDialog"), true);
    // Put back before the null check, so a failed lookup leaves the id unchanged as well.
    catalogue->curMainStoryID = storyId;
    if (!naming) return false;
    const std::string name = naming->Name();
    for (const Ref<engine::Director>& director : dialogList) {
        if (!director) continue;
        std::string shown = director->GetSceneObject()->Name();
        // Removes every occurrence, so "A(Clone)(Clone)" also becomes "A".
        for (size_t at = shown.find(kCloneSuffix); at != std::string::npos; at = shown.find(kCloneSuffix)) {
            shown.erase(at, kCloneSuffix.size());
        }
        if (name.find(shown) != std::string::npos) return true;
    }
    return false;
}

// Says whether the talk frame may animate in at step `index`. The answer is no without a current
// sequence, when a track is not a CustomTrack, when an option at that step is the lowest step, or
// when the next option follows directly. With options at steps 3 and 4, step 3 gives false and
// step 4 true; a step without an option gives true.
bool DialogManager::CanShowTalkFramIn(int32_t index) {
    if (!curPlayableAsset) return false;
    std::vector<Ref<Framework::TimeLineStep::OptionPart>> options;
    // Starts at 0 and can only go down, so it stays 0 unless a text or option part has a negative
    // step.
    int32_t first = 0;
    for (const Ref<engine::SequenceTrack>& track : curPlayableAsset->Tracks()) {
        if (!Cast<engine::CustomTrack>(track)) return false;
        for (const engine::SequenceClip& clip : track->Clips()) {
            auto asset = Cast<Framework::StoryPlayableAsset>(clip.asset);
            if (!asset) continue;
            Ref<Framework::TimeLineStep::Part> part = asset->GetPart();
            if (!part) continue;
            auto option = Cast<Framework::TimeLineStep::OptionPart>(part);
            if (option) options.push_back(option);
            if (option || Cast<Framework::TimeLineStep::TextPart>(part)) first = std::min(first, part->EndStepIndex);
        }
    }
    for (size_t i = 0; i < options.size(); ++i) {
        const int32_t step = options[i]->EndStepIndex;
        if (step != index) continue;
        if (step == first) return false;
        // "Next" means next in the order gathered, track by track and clip by clip; the options
        // are not sorted by step.
        if (i + 1 < options.size() && options[i + 1]->EndStepIndex == step + 1) return false;
    }
    return true;
}

// On true the callback has been handed to the "AVG" procedure. On false it has not been run or
// kept, so the caller must go on to the battle itself.
bool DialogManager::TryPlayDialogBeforeBattle(QVClient::BattleType battleType, EndPlay callBack) {
    if (battleType != QVClient::BattleType::PVE) return false;
    const Ref<QVClient::QVGamePVEDataMgr> progress = QVClient::QVGamePVEDataMgr::Ins();
    Ref<QVClient::StageData> stage = QVClient::QVGamePVEBaseDataMgr::Ins()->GetStage(progress->CurPVESelectChapterId(),
                                                                                     progress->CurPVESelectStageID());
    if (!stage || !stage->stageInfo) return false;
    const int32_t talkId = stage->stageInfo->BeginTalkId();
    // 0 names no story: looked up by gender it would find the one kept two above it.
    if (talkId == 0 || !ZRLoader::Instance()->storyData->GetStoryInfo(talkId, true)) return false;
    QVClient::QVLuaManager::ChangeProcedure("AVG", talkId, std::move(callBack));
    return true;
}

void DialogManager::Update() {}

// Maps the canvas name used in authored paths to its place in the scene: "CGCanvas/Root" becomes
// "UIRoot/Canvas/Root". An empty path stays empty, which makes the callers fall back to the
// configured root.
std::string DialogManager::formatPath(std::string path) {
    constexpr std::string_view from = "CGCanvas";
    constexpr std::string_view to = "UIRoot/Canvas";
    // The search resumes behind the inserted text, so that text is not scanned again.
    for (size_t at = path.find(from); at != std::string::npos; at = path.find(from, at + to.size())) {
        path.replace(at, from.size(), to);
    }
    return path;
}

void DialogManager::SwitchAVGBackground(bool open) {
    if (open) {
        QVClient::LuaInterface::UIInterface::OpenBlackScreen();
    } else {
        QVClient::LuaInterface::UIInterface::CloseBlackScreen();
    }
}

// Binds the animator to the first track named "ActorAnimator", with the track's name as the key.
// The director must already have its sequence; without one nothing is bound.
void DialogManager::PrepareDialogActorAnimator(Ref<engine::Director> pd, Ref<engine::Animator> animator) {
    if (!pd || !pd->sequence) return;
    for (const Ref<engine::SequenceTrack>& track : pd->sequence->Tracks()) {
        if (track && track->Name() == "ActorAnimator") {
            pd->SetBinding(track->Name(), animator);
            return;
        }
    }
}

bool DialogManager::IsAutoMode() {
    return inAutoMode;
}

void DialogManager::EnterAutoMode() {
    inAutoMode = true;
    SendAutoMode(true);
}

// The flag changes before the event goes out, so a listener that asks IsAutoMode gets the new
// state. The pending advance is stopped too, or it would still move the story on after the mode
// was left.
void DialogManager::ExitAutoMode() {
    inAutoMode = false;
    StopGoNextIenumerator();
    SendAutoMode(false);
}

void DialogManager::StopGoNextIenumerator() {
    if (delayGoNextHandler.IsRunning()) QVClient::TimingMgr::StopProcedureFiber(delayGoNextHandler);
}

void DialogManager::AddEffect(Ref<SceneObject> effect) {
    effectList.push_back(std::move(effect));
}

// Only forgets the effect, for one that is destroyed elsewhere; ClearEffect then leaves it alone.
void DialogManager::RemoveEffect(Ref<SceneObject> effect) {
    if (auto found = std::ranges::find(effectList, effect); found != effectList.end()) effectList.erase(found);
}

void DialogManager::ClearEffect() {
    // The list is emptied before the first effect is destroyed, so a RemoveEffect call during the
    // loop finds nothing and cannot disturb it.
    for (const Ref<SceneObject>& effect : std::exchange(effectList, {})) {
        if (effect) effect->Destroy();
    }
}

void DialogManager::AddBlushMaterial(Ref<engine::Renderer> r, Color c) {
    // The first colour stays: if a renderer is added again after being tinted, the later colour
    // must not replace the one to restore.
    if (!blushRendererDic.contains(r)) blushRendererDic.emplace(std::move(r), c);
}

void DialogManager::ResetBlushMaterial(Ref<engine::Renderer> r) {
    auto found = blushRendererDic.find(r);
    if (found == blushRendererDic.end()) return;
    // Copied, because erasing the entry makes `found` invalid. The entry goes even when the
    // renderer is null.
    const Color colour = found->second;
    blushRendererDic.erase(found);
    if (!r) return;
    auto block = Make<engine::PropertyBlock>();
    // Reads the present block first, so writing it back changes only the tint and keeps the other
    // properties.
    r->GetPropertyBlock(block);
    block->SetColor("_TintColor", colour);
    r->SetPropertyBlock(block);
}

// Keeps one object for each name. A different object under a name already taken destroys the old
// one; registering the same object again is harmless, and null is ignored.
void DialogManager::RegisterBGComponent(Ref<SceneObject> go) {
    if (!go) return;
    const std::string name = go->Name();
    if (auto found = bgComponentList.find(name); found != bgComponentList.end()) {
        if (found->second && found->second != go) found->second->Destroy();
        bgComponentList[name] = go;
        return;
    }
    bgComponentList.emplace(name, std::move(go));
}

void DialogManager::RemoveBGComponent(std::string name) {
    bgComponentList.erase(name);
}

Ref<SceneObject> DialogManager::GetBGComponent(std::string name) {
    auto found = bgComponentList.find(name);
    return found == bgComponentList.end() ? nullptr : found->second;
}

// Only the register is emptied; the objects themselves are not destroyed here.
void DialogManager::RemoveAllBGComponent() {
    bgComponentList.clear();
}

void DialogManager::RegisterRawImageResourceLoad(Ref<engine::RawImage> rawImage, std::string path) {
    // Made on first use, since ReleaseDialogResource returns the record to its pool and leaves the
    // member null. The two methods below work the same way.
    if (!mRawImageResRefInfo) mRawImageResRefInfo = QVClient::RawImageRefInfo::Create();
    mRawImageResRefInfo->RecordRawImageResPath(std::move(rawImage), path);
}

void DialogManager::RegisterImageResourceLoad(Ref<engine::Image> image, std::string path) {
    if (!mImageResRefInfo) mImageResRefInfo = QVClient::ImageRefInfo::Create();
    mImageResRefInfo->RecordImageResPath(std::move(image), path);
}

void DialogManager::RegisterResourceLoad(std::string path) {
    if (!mResRefInfo) mResRefInfo = QVClient::ResourceRefInfo::Create();
    mResRefInfo->RecordResPath(path);
}

void DialogManager::ReleaseDialogResource() {
    // The member is cleared before the release, so a load registered from then on starts a new
    // record and cannot write into one that went back to the pool.
    if (Ref<QVClient::RawImageRefInfo> images = std::exchange(mRawImageResRefInfo, nullptr)) {
        images->ReleaseAllRawImageRes();
        images->ReturnToPool();
    }
    if (Ref<QVClient::ImageRefInfo> images = std::exchange(mImageResRefInfo, nullptr)) {
        images->ReleaseAllImageRes();
        images->ReturnToPool();
    }
    if (Ref<QVClient::ResourceRefInfo> resources = std::exchange(mResRefInfo, nullptr)) {
        resources->ReleaseAllRes();
        resources->ReturnToPool();
    }
}

void DialogManager::RegisterUnControlTimeline(Ref<engine::Director> director) {
    unControlTimelines.push_back(std::move(director));
}

void DialogManager::RemoveUnControlTimeline(Ref<engine::Director> director) {
    if (auto found = std::ranges::find(unControlTimelines, director); found != unControlTimelines.end()) {
        unControlTimelines.erase(found);
    }
}

// Pauses the registered directors but keeps them registered; RemoveUnControlTimeline is what takes
// one off the list.
void DialogManager::StopUnControlTimeline() {
    for (const Ref<engine::Director>& director : std::vector(unControlTimelines)) {
        if (director) director->Pause();
    }
}

void DialogManager::RestoreBlushColours() {
    // The keys are copied first because ResetBlushMaterial erases from the map, which would
    // invalidate the iterator of a loop over it.
    std::vector<Ref<engine::Renderer>> renderers;
    for (const auto& [renderer, colour] : blushRendererDic) renderers.push_back(renderer);
    for (const Ref<engine::Renderer>& renderer : renderers) ResetBlushMaterial(renderer);
    blushRendererDic.clear();
}

void DialogManager::ShiftSortingOrders(std::vector<Ref<engine::Director>> dialogs, int32_t by) {
    for (const Ref<engine::Director>& director : dialogs) {
        if (!director) continue;
        // A dialogue without a canvas on its root object is passed over.
        if (auto canvas = director->GetSceneObject()->GetComponent<engine::Canvas>()) {
            canvas->SetSortingOrder(canvas->SortingOrder() + by);
        }
    }
}

// Needed because the ended director is still listed when DestoryDialog asks. Null entries are
// skipped, and null comes back when no other dialogue is left.
Ref<engine::ClipSequence> DialogManager::NewestSequenceBut(const Ref<engine::Director>& ended) const {
    for (auto it = dialogList.rbegin(); it != dialogList.rend(); ++it) {
        if (*it != ended && *it) return (*it)->sequence;
    }
    return nullptr;
}

void DialogManager::UndoFailedShow(bool isMainTimeline) {
    // With no main dialogue open, nothing is left to cover the screen or to look through the story cameras.
    if (!isMainTimeline || !mainDialogList.empty()) return;
    SwitchAVGBackground(false);
    QVClient::QVUIManager::Ins()->SetAllBoardGirlCam(false);
    QVClient::QVUIManager::Ins()->DisableBangScreen();
}

void DialogManager::SendAutoMode(bool entered) {
    auto event = Make<ZRGE_DialogSwitchAutoMode>();
    event->enterAutoMode = entered;
    ZRRoot::Instance()->gameEventSystem->SendMessage(event);
}

}  // namespace ZR::Framework
