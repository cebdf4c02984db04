// Tweens, fades and animations that the scripts start on UI objects by handle.

#include <gmock/gmock.h>

#include "assets/qv_asset_mgr.h"
#include "assets/video/qv_media_player_mgr.h"
#include "battle/scene/builders/action_seq_builder.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "core/runtime/timing_mgr.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/clip_player.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/transform.h"
#include "engine/sequence/director.h"
#include "engine/time/clock.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/ui_transform.h"
#include "engine/video/video_display.h"
#include "engine/video/video_range.h"
#include "events/qv_scope.h"
#include "lua/facades/ui_interface.h"
#include "support/game/script_fixture.h"
#include "support/game/ui_root_fixture.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/qv_ui_panel_info_reg.h"
#include "ui/widgets/layout/layout_group_enter_anim.h"
#include "ui/widgets/model_show/model_show_register_model_event.h"
#include "ui/widgets/model_show/ui_model_show_touch_listener.h"
#include "ui/widgets/tween/ui_tween_manager.h"

namespace QVClient {
namespace {

// The panel that all the tests share. In the registration "@" is the panel itself, "@Coin" its
// child of that name, and "@Coin:Image" a component on that child; the keys are what GetChild
// looks up later. Everything that could play by itself is switched off, so that a test sees just
// what its own script started. Gem starts at (5, 5) to make an unmoved position recognisable.
constexpr auto kHud = R"({
    "components": {
        "UiTransform": {"sizeDelta": [200, 100]},
        "CanvasGroup": {},
        "TweenAnimation": {"kind": "Scale", "value": [2, 2, 2], "duration": 0.5, "delay": 0.25, "autoPlay": false},
        "TweenAnimation#2": {"kind": "MoveLocal", "value": [0, 0, 0], "duration": 1, "delay": 0, "autoPlay": false},
        "StatePlayer": {"playAutomatically": false, "states": [
            {"name": "Once", "clip": "ui/pulse.clip.json"}, {"name": "Loop", "clip": "ui/pulse.clip.json"}]},
        "QVUIPanelInfoReg": {"Panelname": "Hud", "panelRegInfo": {"key": "HudPanel", "sourceGo": "@",
            "m_comRegInfo": ["@:CanvasGroup", "@:StatePlayer", "@:TweenAnimation"],
            "m_childCtlRegInfo": [
                {"key": "Coin", "sourceGo": "@Coin", "m_comRegInfo": ["@Coin:Image"]},
                {"key": "Gem", "sourceGo": "@Gem"},
                {"key": "Movie", "sourceGo": "@Movie", "m_comRegInfo": ["@Movie:VideoDisplay", "@Movie:VideoRange"]},
                {"key": "Sparks", "sourceGo": "@Sparks"},
                {"key": "Clip", "sourceGo": "@Clip", "m_comRegInfo": ["@Clip:Director"]}]}}
    },
    "children": [
        {"name": "Coin", "components": {"UiTransform": {}, "Image": {}}},
        {"name": "Gem", "components": {"UiTransform": {"anchoredPosition": [5, 5]}}},
        {"name": "Movie", "components": {"UiTransform": {}, "VideoDisplay": {}, "VideoRange": {}}},
        {"name": "Sparks", "components": {"ParticleSystem": {"playAutomatically": false}},
         "children": [{"name": "Inner", "components": {"ParticleSystem": {"playAutomatically": false}}},
                      {"name": "Off", "active": false, "components": {"ParticleSystem": {"playAutomatically": false}}}]},
        {"name": "Clip", "components": {"Director": {"playAutomatically": false}}}
    ]})";

// Runs for one second and takes the panel's alpha from 1 to 0. Both states of the panel's
// StatePlayer use it.
constexpr auto kPulse =
    R"({"length": 1, "curves": [{"component": "CanvasGroup", "property": "alpha", "keys": [[0, 1], [1, 0]]}]})";

// Builds the panel under the normal canvas, registers it, and gives the scripts the handles hud,
// coin and gem as globals. Lua calls then name objects by handle, while the C++ side reads the
// same objects through the cache to see what really changed.
class UIInterfaceAnimationTest : public testing_support::ScriptFixture {
protected:
    UIInterfaceAnimationTest() {
        BootSample();
        ui = testing_support::StartUiRoot(
            {{"hud.dat", {{"UI/Hud", "ui/Hud.template.json", kHud}, {"", "ui/pulse.clip.json", kPulse}}}});
        root = QVAssetMgr::CreateUIGo("UI/Hud", ui->GetRootCanvas(E_UICanvasType::Noraml));
        // Has to come before the child lookups below, which find Coin and Gem by the keys listed
        // in this registration.
        EXPECT_TRUE(root->GetComponent<QVUIPanelInfoReg>()->Register("UI/Hud", false, E_UICanvasType::Noraml, "", 0));
        // A handle is the object's instance id, so one that was never given out, such as 424242 in
        // the tests below, can stand for an unknown object.
        hud = root->InstanceId();
        coin = QVUIGoCacheMgr::Ins()->GetChild(hud, "Coin");
        gem = QVUIGoCacheMgr::Ins()->GetChild(hud, "Gem");
        Lua(Format("UI = QVClient.LuaInterface.UIInterface hud, coin, gem = {0}, {1}, {2}", hud, coin, gem));
    }

    // Asks the cache on each call, so it follows the same path from handle to object as the
    // facade's users.
    Ref<Transform> TransformOf(int32_t handle) const { return QVUIGoCacheMgr::Ins()->GetTransform(handle); }

    Ref<QVUIManager> ui;
    Ref<SceneObject> root;
    int32_t hud = 0, coin = 0, gem = 0;
};

TEST_F(UIInterfaceAnimationTest, ImageFadeLastsTheGivenDuration) {
    const Ref<engine::Image> image = QVUIGoCacheMgr::Ins()->GetComponent<engine::Image>(coin);
    // The alpha is spread over two values: the image's own colour takes 0.5 at once, while the
    // tint fades from 1 to 0 over four seconds. That is why the next check reads GetColor and the
    // later ones read Tint.
    Lua("UI.TweenImageFade(coin, 0.5, 0, 4)");
    EXPECT_EQ(image->GetColor().a, 0.5f);
    StepSeconds(1);
    EXPECT_NEAR(image->Tint().a, 0.75f, 0.05f);  // a quarter of the way after one of four seconds
    engine::Clock::SetTimeScale(0.5f);
    // Two seconds at half speed add one second of tween time, which makes two of four and a tint
    // of 0.5.
    StepSeconds(2);
    EXPECT_NEAR(image->Tint().a, 0.5f, 0.05f);  // on scaled time
    engine::Clock::SetTimeScale(1);
    // Two seconds of the fade are left; the extra 0.2 makes sure that its last frame is reached.
    StepSeconds(2.2);
    EXPECT_NEAR(image->Tint().a, 0, 1e-3);
}

TEST_F(UIInterfaceAnimationTest, AnEndCallbackMayDestroyItsOwnObject) {
    // The callback destroys the whole panel, the moved object included, while a second tween of
    // equal length still runs on that panel. It stores the handle after the Destroy, so the value
    // read below proves that the callback ran to its end and still got the right handle.
    Lua(R"(heard = 0
        UI.DoLocalMove(gem, 10, 0, 0, 0.2, function(h) QVClient.QVUIGoCacheMgr.Ins:Destroy(hud, 1) heard = h end)
        UI.DoAnchorPos(hud, 3, 3, 0, 0.2, nil))");
    StepSeconds(0.5);
    EXPECT_EQ(Lua<int32_t>("return heard"), gem);
    EXPECT_FALSE(QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(hud));
}

TEST_F(UIInterfaceAnimationTest, AnimatorParametersAndClipLengthsByName) {
    // Gives the clip no explicit length: it lasts until its last key, so clip(3) is three seconds
    // long. The lengths 1, 2 and 3 tell the clips apart in the results.
    const auto clip = [](int length) {
        return R"({"curves": [{"path": "", "property": "position.x", "keys": [[0, 0], [)" + std::to_string(length) +
               ", 0]]}]}";
    };
    WriteContent("Girl_Idle.clip.json", clip(1));
    WriteContent("Attack_idle.clip.json", clip(3));
    WriteContent("wave.clip.json", clip(2));
    WriteContent("girl.controller.json", R"({"parameters": [["happy", "Bool"], ["mood", "Int"]],
        "layers": [{"name": "Base", "states": [
        {"name": "Idle", "clip": "Girl_Idle.clip.json"}, {"name": "Attack", "clip": "Attack_idle.clip.json"},
        {"name": "Wave", "clip": "wave.clip.json"}]}]})");
    const Ref<SceneObject> gemObject = QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(gem)->sourceObj();
    const Ref<engine::Animator> animator = gemObject->AddComponent<engine::Animator>();
    animator->controller = Content()->Load<engine::AnimatorController>("girl.controller.json");
    Step(2);

    // The name is lower-cased, the clips' names are not: "IDLE" finds Attack_idle but not Girl_Idle.
    EXPECT_EQ(Lua<float>("return UI.GetAnimatorAnimLengtn(gem, 'IDLE')"), 3);
    // "Wave" becomes "wave", which matches the clip's own lower-case name.
    EXPECT_EQ(Lua<float>("return UI.GetAnimatorAnimLengtn(gem, 'Wave')"), 2);
    // "Girl" becomes "girl", which does not occur in "Girl_Idle", so the length is 0.
    EXPECT_EQ(Lua<float>("return UI.GetAnimatorAnimLengtn(gem, 'Girl')"), 0);
    Lua("UI.SetAnimatorSetBool(gem, 'happy', true) UI.SetAnimatorSetInt(gem, 'mood', 3) UI.SrtAnimatorEnabled(gem, "
        "false)");
    EXPECT_TRUE(animator->GetBool("happy"));
    EXPECT_EQ(animator->GetInt("mood"), 3);
    EXPECT_FALSE(animator->Enabled());
    // Takes whatever was logged on the way without judging it.
    TakeErrors();
}

TEST_F(UIInterfaceAnimationTest, ParticlesOfTheActiveChildrenPlayAndStop) {
    const int32_t sparks = QVUIGoCacheMgr::Ins()->GetChild(hud, "Sparks");
    const Ref<SceneObject> object = QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(sparks)->sourceObj();
    const Ref<engine::ParticleSystem> outer = object->GetComponent<engine::ParticleSystem>();
    const Ref<engine::ParticleSystem> inner = object->FindChild("Inner")->GetComponent<engine::ParticleSystem>();
    // This child is inactive in the template and must be passed over when its parent's handle is
    // played.
    const Ref<engine::ParticleSystem> off = object->FindChild("Off")->GetComponent<engine::ParticleSystem>();
    Lua(Format("UI.PlayParticleSystems({0})", sparks));
    EXPECT_TRUE(outer->IsEmitting());
    EXPECT_TRUE(inner->IsEmitting());
    EXPECT_FALSE(off->IsEmitting());
    Step(3);
    // Stopping reaches down from the parent's handle in the same way as playing, so the inner
    // system ends with the outer one.
    Lua(Format("UI.StopParticleSystems({0})", sparks));
    EXPECT_FALSE(outer->IsEmitting());
    EXPECT_FALSE(inner->IsEmitting());
}

TEST_F(UIInterfaceAnimationTest, TheInitialTimeIsWhereEveryLaterRunStarts) {
    const int32_t clip = QVUIGoCacheMgr::Ins()->GetChild(hud, "Clip");
    const Ref<engine::Director> director = QVUIGoCacheMgr::Ins()->GetComponent<engine::Director>(clip);
    // The director does not play by itself, so its current time stays at 0 and shows whether the
    // call moved more than the starting point.
    Lua(Format("UI.SetClipDirectorInitialTime({0}, 1.5)", clip));
    EXPECT_EQ(director->initialTime, 1.5);
    EXPECT_EQ(director->Time(), 0);  // a run that starts later, not a seek now
}

TEST_F(UIInterfaceAnimationTest, VideoRangeFollowsTheDisplayAndTheLoop) {
    const int32_t movie = QVUIGoCacheMgr::Ins()->GetChild(hud, "Movie");
    const Ref<engine::VideoRange> range = QVUIGoCacheMgr::Ins()->GetComponent<engine::VideoRange>(movie);
    Lua(Format("movie = {0}", movie));
    EXPECT_FALSE(Lua<bool>("return UI.MovPlayerDoPlay(movie, {movPath = 'Video/None.mp4'})"));  // no player yet
    QVMediaPlayerMgr::Ins()->Init();
    // With the manager ready the call still reports false, since there is no such file. The player
    // is attached all the same, and the next expectations depend on that.
    EXPECT_FALSE(Lua<bool>("return UI.MovPlayerDoPlay(movie, {movPath = 'Video/None.mp4', loop = true})"));
    TakeErrors();
    // The range has to watch the very player that the display shows, or it would follow another
    // film's time.
    EXPECT_EQ(range->player, QVUIGoCacheMgr::Ins()->GetComponent<engine::VideoDisplay>(movie)->player);
    Lua("UI.MovPlayerSetLoop(movie, false)");
    // The range is active only as long as the film loops, so switching the loop off disables it
    // and switching it on brings it back.
    EXPECT_FALSE(range->Enabled());
    Lua("UI.MovPlayerSetLoop(movie, true)");
    EXPECT_TRUE(range->Enabled());
    Lua("UI.MovPlayerStop(movie, '')");
    // Stopping also lets go of the player, not just of the playback.
    EXPECT_FALSE(range->player);
}

TEST_F(UIInterfaceAnimationTest, FlashTurnsTheObjectOffForAFrame) {
    const Ref<SceneObject> gemObject = QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(gem)->sourceObj();
    // The coroutine runs up to its first wait inside this call, so the object is already off
    // before any frame has passed.
    TimingMgr::RunProcedureCorountine(LuaInterface::UIInterface::Flash(gemObject));
    EXPECT_FALSE(gemObject->IsActive());
    StepSeconds(0.1);
    EXPECT_TRUE(gemObject->IsActive());
    // A missing object must end the coroutine quietly; there is nothing further to compare.
    TimingMgr::RunProcedureCorountine(LuaInterface::UIInterface::Flash(nullptr));
}

TEST_F(UIInterfaceAnimationTest, AnchoredMovesAreKilledByTheirOwnId) {
    Lua("done = {}");
    // Starts two moves, kills the first before any frame has run, and asks for a third on an
    // unknown handle. The ids come back as one text, so that a single call can carry all three.
    const auto ids = Lua<std::string>(R"(
        local a = UI.DoAnchorPos(gem, 100, 0, 0, 1, function(h) done[#done + 1] = h end)
        local b = UI.DoAnchorPos(hud, 0, 50, 0, 1, function(h) done[#done + 1] = h end)
        UI.KillTweener(a)
        return a .. " " .. b .. " " .. UI.DoAnchorPos(424242, 0, 0, 0, 1, nil))");
    EXPECT_NE(ids.substr(0, ids.find(' ')), "0");
    // An unknown handle gives 0, which the check above proves is not the id of a real tween.
    EXPECT_TRUE(ids.ends_with(" 0")) << ids;
    StepSeconds(1.2);
    const Ref<engine::UiTransform> gemRect = QVUIGoCacheMgr::Ins()->GetRectTransform(gem);
    // Still the position from the template: the kill neither moved the object to its target nor
    // left it part of the way.
    EXPECT_EQ(gemRect->AnchoredPosition(), (Vec2{5, 5}));
    EXPECT_EQ(QVUIGoCacheMgr::Ins()->GetRectTransform(hud)->AnchoredPosition().y, 50);
    // The killed move does not call back, and the other one passes its own object's handle.
    EXPECT_EQ(Lua<std::string>("return table.concat(done, ',')"), std::to_string(hud));
}

TEST_F(UIInterfaceAnimationTest, TweensDieQuietlyWithTheirObjects) {
    // The callbacks add different amounts, 1 and 10, so a wrong total would tell which of them had
    // run. The other tweens have no callback and are there for the check that nothing is left
    // running.
    Lua(R"(heard = 0
        UI.DoLocalMove(gem, 10, 0, 0, 1, function() heard = heard + 1 end)
        UI.TweenCanvasGroupFade(hud, 0, 1, function(zero) heard = heard + 10 + zero end)
        UI.TweenScale(gem, 2, 3, 1) UI.TweenRotate(gem, 0, 0, 90, 1) UI.TweenMove(coin, 1, 1, 1, 1, 0.5))");
    // All the one-second tweens are under way at this point, so the destruction hits them in the
    // middle.
    StepSeconds(0.3);
    root->Destroy();
    // Long enough for every one of them to have reached its end, had it lived on.
    StepSeconds(2);
    EXPECT_EQ(Lua<int32_t>("return heard"), 0);
    EXPECT_TRUE(engine::Tweens::All().empty()) << "no tween runs on for a destroyed object";
}

TEST_F(UIInterfaceAnimationTest, CanvasFadeAndLocalMoveCallBack) {
    // The two callbacks get different arguments: a move passes the object's handle, a canvas fade
    // passes 0.
    Lua(R"(heard = {}
        UI.DoLocalMove(gem, 10, 0, 0, 0.5, function(h) heard[#heard + 1] = 'move ' .. h end)
        UI.TweenCanvasGroupFade(hud, 0.25, 0.5, function(zero) heard[#heard + 1] = 'fade ' .. zero end))");
    // A callback that raises an error is reported once and must not keep the other two from being
    // heard.
    Lua("UI.DoLocalMove(coin, 1, 0, 0, 0.5, function() error('broken') end)");
    StepSeconds(0.7);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("broken")));
    // Both tweens last half a second and may end in either order, so the list is sorted before it
    // is compared.
    EXPECT_EQ(Lua<std::string>("table.sort(heard) return table.concat(heard, ',')"),
              "fade 0,move " + std::to_string(gem));
    EXPECT_EQ(root->GetComponent<engine::CanvasGroup>()->Alpha(), 0.25f);
    EXPECT_EQ(TransformOf(gem)->LocalPosition().x, 10);
}

TEST_F(UIInterfaceAnimationTest, NumberPopRunsOnceAtATime) {
    const Ref<Transform> transform = TransformOf(coin);
    // Starting from 2 and not from 1 shows that the pop is relative: it jumps to four times the
    // current scale, 8, and shrinks back to 2.
    transform->SetLocalScale({2, 2, 2});
    Lua("UI.PlayNumChangeEffect(coin)");
    EXPECT_EQ(transform->LocalScale(), (Vec3{8, 8, 8}));
    StepSeconds(0.1);
    Lua("UI.PlayNumChangeEffect(coin)");  // still running: nothing
    // Had the second call started a new pop, it would have taken a scale in between as its resting
    // size, and the object would not be back at 2.
    StepSeconds(0.6);
    EXPECT_EQ(transform->LocalScale(), (Vec3{2, 2, 2}));

    // A pop that was cut short lets the next start from where the object is.
    Lua("UI.PlayNumChangeEffect(coin)");
    StepSeconds(0.1);
    // Kills the tweens directly, behind the facade's back, so the pop never gets to finish in the
    // normal way.
    for (const Ref<engine::Tween>& tween : engine::Tweens::Of(transform)) tween->Kill();
    const Vec3 cut = transform->LocalScale();
    Lua("UI.PlayNumChangeEffect(coin)");
    // The new pop takes the cut scale as its resting size: it starts at four times that and ends
    // on it, not on the earlier 2.
    EXPECT_EQ(transform->LocalScale(), cut * 4.f);
    StepSeconds(0.6);
    EXPECT_EQ(transform->LocalScale(), cut);

    // An object destroyed in the middle of its pop leaves nothing behind for the objects after it.
    Lua("UI.PlayNumChangeEffect(gem)");
    root->Destroy();
    StepSeconds(0.6);
    // The handle now belongs to a destroyed object; the call just has to return.
    Lua("UI.PlayNumChangeEffect(gem)");
}

TEST_F(UIInterfaceAnimationTest, GlidesAndSimpleAnimations) {
    // The panel carries two tween animations, ending at 0.25 + 0.5 = 0.75 and at 0 + 1 = 1 second.
    // The call returns their number and the later of the two ends, hence 2 and 1.0.
    EXPECT_EQ(Lua<std::string>("local n, delay = UI.PlayAllGlide(hud) return n .. ' ' .. delay"), "2 1.0");
    EXPECT_EQ(Lua<std::string>("local n, delay = UI.PlayAllGlide(424242) return n .. ' ' .. delay"), "0 0.0");
    StepSeconds(1.2);
    // The 1.2 seconds cover the longer animation, so the scaling one has reached its target as
    // well.
    EXPECT_EQ(TransformOf(hud)->LocalScale(), (Vec3{2, 2, 2}));

    const Ref<engine::StatePlayer> player = root->GetComponent<engine::StatePlayer>();
    // Mode 2 picks the state named "Loop", as the next check shows.
    Lua("UI.PlaySimpleAnimationWithWrapMode(hud, 2)");
    EXPECT_TRUE(Lua<bool>("return UI.IsSimpleAnimationPlaying(hud, 'Loop')"));
    Lua("UI.PlaySimpleAnimationWithWrapMode(hud, 4)");  // no such mode: stopped and rewound
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(Lua<bool>("return UI.IsSimpleAnimationPlaying(424242, 'Loop')"));
    // The length is that of the clip behind the state, one second, and can be asked while nothing
    // plays.
    EXPECT_EQ(Lua<float>("return UI.GetSimpleAnimationLength(hud, 'Once')"), 1);
    Lua("UI.PlaySimpleAnimation(hud, 'Once')");
    EXPECT_TRUE(player->IsPlaying("Once"));
    Lua("UI.StopSimpleAnimation(hud)");
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(UIInterfaceAnimationTest, AnEnterAnimationReplaysItsStepsFromAFreshEnable) {
    const Ref<SceneObject> gemObject = QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(gem)->sourceObj();
    // The enter animation works on the children of its object, so it needs one that can play a
    // clip.
    const Ref<SceneObject> child = SceneObject::Create("Item", gemObject);
    child->AddComponent<engine::ClipPlayer>();
    auto content = std::make_shared<engine::ClipContent>();
    content->length = 0.5f;
    const Ref<LayoutGroupEnterAnim> enter = gemObject->AddComponent<LayoutGroupEnterAnim>();
    enter->播放类型 = LayoutGroupEnterAnimBase::PlayType::仅首次启动;
    enter->要播放的动画 = engine::Make<engine::AnimationClip>("Enter", std::move(content));
    // A single step that starts after 0.3 seconds; until then its child stays hidden.
    enter->animInfos = std::vector<LayoutGroupEnterAnimBase::AnimInfo>{{.order = 1, .delay = 0.3f}};
    // Lets a second go by first, so that the child is visible and any hiding seen later comes from
    // the replay.
    StepSeconds(1);
    // Hidden means fully transparent, not inactive. The test itself adds no CanvasGroup to the
    // child; the enter animation has to have seen to that before this is called.
    const auto hidden = [&] { return child->GetComponent<engine::CanvasGroup>()->Alpha() == 0; };
    ASSERT_FALSE(hidden());

    // The replay switches the component off and back on a frame later, which then hides the step's child.
    Lua("UI.PlayLayoutGroupEnterAnimation(gem)");
    EXPECT_FALSE(enter->Enabled());
    EXPECT_FALSE(hidden());
    Step(2);
    EXPECT_TRUE(enter->Enabled());
    EXPECT_TRUE(hidden());
    // Past the step's delay of 0.3 but short of the 0.8 at which its half-second clip would end,
    // so the child is visible and still playing.
    StepSeconds(0.4);
    EXPECT_FALSE(hidden());
    EXPECT_TRUE(child->GetComponent<engine::ClipPlayer>()->IsPlaying());

    // Changes a flag on the component and does not start or stop a run.
    Lua("UI.SetPlayLayoutGroupEnterIsEnablePlay(gem, false)");
    EXPECT_FALSE(enter->IsEnablePlay);
}

TEST_F(UIInterfaceAnimationTest, CirclePointsAndUnknownHandles) {
    // An unknown handle and a count of zero both give the origin. Six results of 0.0 are joined
    // without a separator, which makes the long text below.
    const auto point = Lua<std::string>(
        "local x, y, z = UI.ArenaGetRewardPosByIndex(4, 424242, 1) local a, b, c = UI.ArenaGetRewardPosByIndex(0, "
        "hud, 0) return x .. y .. z .. a .. b .. c");
    EXPECT_EQ(point, "0.00.00.00.00.00.0");
    // Of four points on the circle, the first lies above the third, which is opposite to it.
    EXPECT_TRUE(
        Lua<bool>("local x, y = UI.ArenaGetRewardPosByIndex(4, hud, 0) "
                  "local x2, y2 = UI.ArenaGetRewardPosByIndex(4, hud, 2) return y > y2 and x == x"));
    // Recording starts before the calls below, so an event sent by any of them would show up next
    // to the one that is expected.
    RecordEvents();
    // Runs the calls with 0, a negative handle, an unknown one, and gem, which exists but lacks
    // most of the components they look for. A failed assert inside the script would name the call
    // that answered wrongly; model ids and tween ids without an owner are tried after the loop.
    Lua(R"(
        for _, h in ipairs({0, -1, 424242, gem}) do
            UI.SetAnimatorTrigger(h, nil) UI.SetAnimatorSetBool(h, 'a', true) UI.SetAnimatorSetInt(h, 'a', 1)
            UI.SrtAnimatorEnabled(h, false) UI.PlayAnimator(h, 'x') UI.StopPlayback(h)
            assert(UI.GetAnimatorAnimLengtn(h, 'x') == 0 and UI.GetAnimLengthByName(h, nil) == 0)
            UI.PlayAnimationClip(h, 'x') UI.RewindAnimationClip(h, 'x') UI.PlaySimpleAnimation(h, nil)
            UI.PlayParticleSystems(h) UI.StopParticleSystems(h) UI.PlayClipDirector(h) UI.StopClipDirector(h)
            UI.SetClipDirectorInitialTime(h, 1) assert(UI.GetClipDirectorDuration(h) == 0)
            UI.PlaySinewAnimation(h, 'a', 'b') UI.PlaySinewIdelAnimation(h, nil) UI.PlaySinewSkeletonAnimation(h, 'a', 'b')
            assert(not UI.MovPlayerDoPlay(h, {movPath = 'm.mp4', loop = true}) and not UI.MovPlayerDoPlay(h, nil))
            UI.MovPlayerSetLoop(h, true) UI.MovPlayerStop(h, nil)
            assert(not UI.PlayEditDeckAnim(h, 1, 1))
            UI.RestartTweenAnimation(h) UI.StopTweenAnimation(h) UI.PlayLayoutGroupEnterAnimation(h)
            UI.SetPlayLayoutGroupEnterIsEnablePlay(h, false) UI.PlayEffectScale(h)
            UI.ArenaSelCardFlyEff(h, h, h, 1, 2, 3) UI.TweenImageFade(h, 1, 0, 1) UI.TweenScaleTo(h, 1, 1)
            UI.ArenaPlayTimeLineByType(h, 1) UI.PlayNumChangeEffect(h)
        end
        assert(UI.ModelShowPlayAnim(7, 1) == -1 and UI.GetAnimLength(7) == 0)
        UI.RemoveEntity(7) UI.PlayNumChangeTip(true, false, 3)
        UI.KillTweener(-1) UI.KillTweener(0)
        UI.ModelShowPlayClickAnim())");
    // Just the last call of the script speaks to the scripts' event system; the others stay
    // silent.
    EXPECT_EQ(TakeEvents(), "ModelShowPlayClickAnim()");
    EXPECT_FALSE(Lua<bool>("return UI.IsHomeAnimaEnd()"));
}

TEST_F(UIInterfaceAnimationTest, AShownModelGoesToTheScriptsByIdAndToTheViewerAsItsObject) {
    // Wraps a fresh scene object in an entity, so that the object can be recognised by its name
    // when it comes back through the event.
    const auto entityOver = [](const char* name) {
        return Battle::EntityManager::Ins()->CreateEntity(Make<ActionSeqBuilder>(), SceneObject::Create(name));
    };
    const Ref<Battle::Entity> model = entityOver("Model");
    const Ref<Battle::Entity> koupai = entityOver("Back");
    // Both are dereferenced from here on, so the test stops if either could not be made.
    ASSERT_TRUE(model && koupai);
    Ref<SceneObject> registered;
    const Ref<Scope::QVScope> scope = Scope::QVScope::Create("globe.test");
    // Runs inside ModelShowFinish. Taking the recorded events at this moment proves the order: the
    // scripts' event, with both entity ids, must already be there when the viewer's event arrives.
    scope->Listen<ZR::ModelShowRegisterModelEvent>([&](ZR::ModelShowRegisterModelEvent& evt) {
        EXPECT_EQ(TakeEvents(), Format("ModelShowFinish({0},{1})", model->EntityId(), koupai->EntityId()))
            << "the scripts hear first";
        registered = evt.model;
    });
    RecordEvents();
    LuaInterface::UIInterface::ModelShowFinish(model, koupai);
    // The viewer gets the scene object of the first entity, while the scripts were given ids only.
    EXPECT_EQ(registered, model->EntityGo());
    EXPECT_EQ(registered->Name(), "Model");
    // The listener refers to local variables of this test, so it must not outlive them.
    scope->Clear(false);
    // The entities live in a manager shared by the whole process and would otherwise remain after
    // this test.
    Battle::EntityManager::Ins()->RemoveEntity(model->EntityId(), true);
    Battle::EntityManager::Ins()->RemoveEntity(koupai->EntityId(), true);
}

TEST_F(UIInterfaceAnimationTest, AClickOnTheModelViewerTellsTheScripts) {
    const Ref<ZR::UIModelShowTouchListener> viewer = Spawn<ZR::UIModelShowTouchListener>();
    RecordEvents();
    viewer->OnPointerClick(Make<engine::PointerEvent>());
    viewer->isDrag = true;  // the end of a drag is no click
    viewer->OnPointerClick(Make<engine::PointerEvent>());
    // One event for two clicks: the first was reported, the one during a drag was not.
    EXPECT_EQ(TakeEvents(), "ModelShowPlayClickAnim()");
}

}  // namespace
}  // namespace QVClient
