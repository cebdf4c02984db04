// A battle as a player plays it, by pointer alone: from the home screen's battle button through the versus show, the
// change of the opening hand, a unit dragged to a slot and the fight, to the result and back home; a fight sped up
// and a battle given up; a battle won; and, in windows of seven shapes, both heroes with their lives and every place
// of the board in view, clear of the hands, from the swap to the result, the own hand whole above the lower edge, the
// hero skill's card clear of the rest and below the board, and the numbers under a full board's units clear of both
// heroes' lives; in a window taller than wide the board is large enough to read, and a unit dropped on it lands where
// it is drawn.

#include <gmock/gmock.h>

#include "battle/hud/hand/hand_card.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/hud/widgets/battle_hud_chess_info.h"
#include "battle/hud/widgets/battle_hud_hero_hp.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "engine/os/screen.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/ui_transform.h"
#include "support/game/battle_driver.h"

namespace testing_support {
namespace {

using engine::Rect, engine::Vec2, engine::Vec3;

/// The part of the screen, from its bottom left, that the corners of the points cover as the camera sees them.
Rect SeenAround(const std::vector<Vec3>& points, const engine::Ref<engine::Camera>& camera) {
    constexpr float kFar = std::numeric_limits<float>::max();
    Vec2 low(kFar, kFar), high(-kFar, -kFar);
    for (Vec3 point : points) {
        const Vec2 seen = engine::UiTransform::WorldToScreen(point, camera);
        low = Vec2::Min(low, seen);
        high = Vec2::Max(high, seen);
    }
    return Rect::FromMinMax(low, high);
}

/// The part of the screen that a widget's rectangle covers, through its canvas's camera.
Rect SeenWidget(const engine::Ref<engine::SceneObject>& widget) {
    engine::Canvas::UpdateAll();
    const engine::Ref<engine::UiTransform> rect = engine::Cast<engine::UiTransform>(widget->GetTransform());
    const Rect area = rect ? rect->GetRect() : Rect();
    std::vector<Vec3> corners;
    for (Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)})
        corners.push_back(widget->GetTransform()->LocalToWorldPoint(Vec3(area.PointAt(corner))));
    const engine::Ref<engine::Canvas> canvas = engine::Canvas::Around(widget);
    return SeenAround(corners, canvas ? canvas->EventCamera() : engine::Camera::Main());
}

/// The part of the screen that a box on the board covers, its base's middle at `base`.
Rect SeenBox(Vec3 base, Vec3 size) {
    std::vector<Vec3> corners;
    for (float x : {-0.5f, 0.5f})
        for (float y : {0.0f, 1.0f})
            for (float z : {-0.5f, 0.5f}) corners.push_back(base + Vec3(x, y, z) * size);
    return SeenAround(corners, engine::Camera::Main());
}

class BattleTest : public BattleDriver {
protected:
    using BattleDriver::BattleDriver;

    /// The unique and type ids of the shown cards of the own hand, for a failure's message.
    static std::string ShownHand() {
        std::string shown;
        for (const Ref<ZR::HandCard>& card : SceneObject::FindComponents<ZR::HandCard>()) {
            if (card->BattleSide != kOwnSide || !card->GetCard()) continue;
            shown += engine::Format("{0}/{1} ", card->GetCard()->CardUID, card->GetCard()->CardTypeID);
        }
        return shown;
    }

    /// From the home screen through the versus show and the swap, which keeps the opening hand, to the first
    /// deployment.
    void StartABattle() {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
        ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleChangeCard"));
        ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
        ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; })) << Standing();
        StepSeconds(1);
    }

    /// Drags the shown card of the unit to the own slot.
    void Deploy(int32_t unit, int32_t slot) {
        const Ref<ZR::HandCard> card = HandCardOf(unit);
        ASSERT_TRUE(card) << "the hand shows no card " << unit << "; it shows " << ShownHand();
        ASSERT_NO_FATAL_FAILURE(DragToTheBoard(unit, slot));
    }

    /// Presses the start button and steps until the fight plays.
    void Fight() {
        ASSERT_NO_FATAL_FAILURE(PressStart());
        ASSERT_TRUE(StepUntil([] { return QVClient::Battle::BattleDataManager::Ins()->IfActingState(); }))
            << Standing();
    }

    /// Steps until the result is up and takes its title, then leads on to the home screen.
    void ResultAndHome(std::string_view picture, std::string& title) {
        ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", 60000));
        StepSeconds(1);
        Screenshot(picture);
        EXPECT_FALSE(Shown("Start") || Shown("Return")) << "the deployment's buttons show over the result";
        title = Text("UIPanelBattleResult", "Title");
        // The heroes' boxes show the life that the final blow left, though no synchronisation follows it.
        for (const auto& [side, box] : {std::pair{kOwnSide, "MyLife"}, std::pair{kEnemySide, "EnemyLife"}}) {
            const auto player = QVClient::Battle::BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
            ASSERT_TRUE(player);
            EXPECT_EQ(Text("UIPanelBattle", box), engine::Format("生命 {0}/{1}", player->HP(), player->MaxHp())) << box;
        }
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    }

    int32_t ServerResult() {
        const Json result = Servers().BattleState("wren")["result"];
        return result.Has("1") ? result["1"].AsInt() : 0;
    }

    static float PlaySpeed() { return QVClient::Battle::ActionSequenceService::GlobalPlaySpeed(); }

    /// Whether the battle screen shows its widget.
    static bool Shown(std::string_view key) {
        const Ref<SceneObject> widget = Widget("UIPanelBattle", key);
        return widget && widget->IsActiveInHierarchy();
    }

    /// What a player must see of the board is wholly on the screen and clear of the cards of both hands and of the
    /// swap: each hero, its life and every place of the board. At a result reached by giving up, the close-up frames
    /// the own, beaten hero alone: `closeUp` checks that hero only.
    static void ExpectTheBoardInView(std::string_view phase, bool closeUp = false) {
        SCOPED_TRACE(phase);
        using QVClient::Battle::GoCacheMgr;
        const Rect screen(0, 0, static_cast<float>(engine::Screen::Width()),
                          static_cast<float>(engine::Screen::Height()));
        // The own fan's cards stand whole above the window's lower edge; the enemy's, face down, show at least their
        // middle. They, and the opening cards of the swap, cover the board.
        for (int32_t side : {kOwnSide, kEnemySide}) {
            const auto fan = GoCacheMgr::Ins()->GetHandCardList(side);
            ASSERT_TRUE(fan) << side;
            for (const Ref<ZR::HandCard>& card : fan->GetHandCardList()) {
                if (!card->GetSceneObject()->IsActiveInHierarchy()) continue;
                const Rect seen = SeenWidget(card->GetSceneObject());
                const bool shown = side == kOwnSide ? screen.Contains(seen.Min()) && screen.Contains(seen.Max())
                                                    : screen.Contains(seen.Center());
                EXPECT_TRUE(shown) << "a card of side " << side << " at " << seen.ToString() << " is cut off by the "
                                   << "screen " << screen.ToString();
            }
        }
        std::vector<Rect> cards;
        for (const Ref<ZR::HandCard>& card : SceneObject::FindComponents<ZR::HandCard>()) {
            if (!card->GetSceneObject()->IsActiveInHierarchy()) continue;
            const Rect seen = SeenWidget(card->GetSceneObject());
            if (screen.Overlaps(seen)) cards.push_back(seen);
        }
        const auto seen = [&](Rect spot, const std::string& what) {
            EXPECT_TRUE(screen.Contains(spot.Min()) && screen.Contains(spot.Max()))
                << what << " at " << spot.ToString() << " is not wholly on the screen " << screen.ToString();
            for (Rect card : cards) {
                EXPECT_FALSE(card.Overlaps(spot))
                    << what << " at " << spot.ToString() << " lies under a card at " << card.ToString();
            }
        };
        const int32_t hero = QVClient::Battle::BattleDataManager::Ins()->HERO_NODE_INDEX;
        constexpr int32_t kPlaces = 6;
        Rect board;
        std::map<int32_t, Rect> lives;
        for (const auto& life : SceneObject::FindComponents<QVClient::Battle::BattleHUDHeroHP>()) {
            if (life->hpRoot && life->GetSceneObject()->IsActiveInHierarchy())
                lives[life->pointer.ClientSide()] = SeenWidget(life->hpRoot->GetSceneObject());
        }
        for (int32_t side : {kOwnSide, kEnemySide}) {
            const auto stand = GoCacheMgr::Ins()->GetSlotCharInitTrans(side, hero);
            ASSERT_TRUE(stand) << side;
            seen(SeenBox(stand->Position(), kHeroSize), engine::Format("the hero of side {0}", side));
            if (closeUp) return;
            ASSERT_TRUE(lives.contains(side)) << "the board shows no life of side " << side;
            seen(lives[side], engine::Format("the life of side {0}", side));
            for (int32_t place = 0; place < kPlaces; ++place) {
                const auto tile = GoCacheMgr::Ins()->GetSlotFanBanInitTrans(side, place);
                ASSERT_TRUE(tile) << side << "/" << place;
                const Rect spot = SeenBox(tile->Position(), kTileSize);
                seen(spot, engine::Format("place {0} of side {1}", place, side));
                board = board.width > 0
                            ? Rect::FromMinMax(Vec2::Min(board.Min(), spot.Min()), Vec2::Max(board.Max(), spot.Max()))
                            : spot;
            }
        }
        // A window taller than it is wide shows the board as large as a square window of its height does, some
        // quarter of that height across, large enough to read and to drop on; a lens that took in as much across
        // as a 4:3 window's would leave it half that.
        if (!closeUp && screen.height > screen.width) {
            EXPECT_GE(board.width, kTallBoardShare * screen.height)
                << "the board " << board.ToString() << " is small in the window " << screen.ToString();
        }
    }

    /// The own hero-skill card is wholly on the screen, clear of the own hand and of the battle screen's boxes and
    /// buttons, and lies below the board's nearest own place, so that a drag from it there goes upward and lifts it.
    static void ExpectTheHeroSkillCardClear(std::string_view phase) {
        SCOPED_TRACE(phase);
        using QVClient::Battle::GoCacheMgr;
        const Rect screen(0, 0, static_cast<float>(engine::Screen::Width()),
                          static_cast<float>(engine::Screen::Height()));
        const auto root = GoCacheMgr::Ins()->GetHeroSkillHandCardRootTrans(kOwnSide);
        ASSERT_TRUE(root && root->ChildCount() > 0) << "no hero skill's card shows";
        const Ref<ZR::HandCard> skill = root->Child(0)->GetSceneObject()->GetComponentInChildren<ZR::HandCard>();
        ASSERT_TRUE(skill);
        const Rect card = SeenWidget(skill->GetSceneObject());
        EXPECT_TRUE(screen.Contains(card.Min()) && screen.Contains(card.Max()))
            << "the hero skill's card at " << card.ToString() << " is not wholly on the screen";
        const auto fan = GoCacheMgr::Ins()->GetHandCardList(kOwnSide);
        ASSERT_TRUE(fan);
        for (const Ref<ZR::HandCard>& held : fan->GetHandCardList()) {
            if (held == skill || !held->GetSceneObject()->IsActiveInHierarchy()) continue;
            const Rect seen = SeenWidget(held->GetSceneObject());
            EXPECT_FALSE(card.Overlaps(seen)) << "the hero skill's card at " << card.ToString()
                                              << " lies under a card of the hand at " << seen.ToString();
        }
        for (const char* key : {"MyName", "MyLife", "MyMana", "MyDeck", "Start", "CountDown", "Return", "Auto", "Speed",
                                "Surrender", "Round"}) {
            const Ref<SceneObject> widget = Widget("UIPanelBattle", key);
            if (!widget || !widget->IsActiveInHierarchy()) continue;
            EXPECT_FALSE(card.Overlaps(SeenWidget(widget))) << "the hero skill's card covers " << key;
        }
        const auto place = GoCacheMgr::Ins()->GetSlotFanBanInitTrans(kOwnSide, 0);
        ASSERT_TRUE(place);
        const Vec2 way = SeenBox(place->Position(), kTileSize).Center() - card.Center();
        EXPECT_GE(way.y, 0.5f * way.Length()) << "the way from the hero skill's card to the first own place, " << way.x
                                              << ", " << way.y << ", is not within 60 degrees of up";
    }

    /// The part of the screen that a sprite of the board's head-up display covers.
    static Rect SeenSprite(const Ref<SceneObject>& holder) {
        const Ref<engine::SpriteRenderer> sprite = holder ? holder->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!sprite) return Rect();
        const engine::Bounds bounds = sprite->WorldBounds();
        std::vector<Vec3> corners;
        for (float x : {0.0f, 1.0f})
            for (float y : {0.0f, 1.0f})
                for (float z : {0.0f, 1.0f}) corners.push_back(bounds.Min() + Vec3(x, y, z) * bounds.size);
        return SeenAround(corners, engine::Camera::Main());
    }

    /// The numbers under each unit of either side, and each hero's life, lie clear of one another.
    static void ExpectTheNumbersApart(std::string_view phase) {
        SCOPED_TRACE(phase);
        std::vector<std::pair<std::string, Rect>> lives;
        for (const auto& life : SceneObject::FindComponents<QVClient::Battle::BattleHUDHeroHP>()) {
            if (!life->hpRoot || !life->GetSceneObject()->IsActiveInHierarchy()) continue;
            const Ref<SceneObject> disc = life->hpRoot->GetSceneObject()->FindChild("Disc");
            lives.emplace_back(engine::Format("the life of side {0}", life->pointer.ClientSide()), SeenSprite(disc));
        }
        ASSERT_EQ(lives.size(), 2u) << "both heroes' lives show";
        int32_t units = 0;
        for (const auto& info : SceneObject::FindComponents<QVClient::Battle::BattleHUDChessInfo>()) {
            if (!info->root || !info->root->IsActiveInHierarchy() || !info->GetSceneObject()->IsActiveInHierarchy())
                continue;
            ++units;
            for (const char* badge : {"Attack/Pulse", "Life/Pulse"}) {
                const Rect seen = SeenSprite(info->root->FindChild(badge));
                ASSERT_GT(seen.width * seen.height, 0.0f) << badge;
                for (const auto& [what, life] : lives) {
                    EXPECT_FALSE(seen.Overlaps(life))
                        << "the badge " << badge << " of entity " << info->FollowEntityId << " at " << seen.ToString()
                        << " covers " << what << " at " << life.ToString();
                }
            }
        }
        EXPECT_GT(units, 0) << "no unit shows its numbers";
    }

    /// What a hero and a place of the board take up, in the board's units.
    static constexpr Vec3 kHeroSize{0.9f, 1.6f, 0.9f}, kTileSize{1.5f, 0.1f, 1.2f};
    /// The least width of the board's places, as a share of the height of a window taller than wide.
    static constexpr float kTallBoardShare = 0.22f;
    static constexpr int32_t kWin = 1, kLoss = 2;
    /// The mana grows by one each round; by the third every deck can pay for a unit.
    static constexpr int32_t kRoundsToDeploy = 3;
    /// Above this in each of red, green and blue, a pixel is the blank white of an image with no picture.
    static constexpr float kBlank = 0.95f;
};

TEST_F(BattleTest, TheFirstVersusShowAfterAStartDrawsEachPortraitOnlyOnceItsPictureHasCome) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    // In every frame of the show, a portrait that is drawn shows its picture: no point of its middle is the blank
    // white of a picture that has not come yet. Its place is watched on to the swap, since the show's last frame,
    // after the scripts have closed it and before its objects are gone, is drawn too.
    std::map<std::string, Rect> placeOf;
    std::map<std::string, int32_t> framesLookedAt;
    const auto lookAtThePortraits = [&] {
        if (Open("UIPanelBattleStartVs")) {
            for (const char* key : {"MyPortrait", "TheirPortrait"}) {
                const Ref<SceneObject> widget = Widget("UIPanelBattleStartVs", key);
                const Ref<engine::RawImage> image = widget ? widget->GetComponent<engine::RawImage>() : nullptr;
                if (!image || !image->IsActiveAndEnabled() || image->GetColor().a <= 0) continue;
                EXPECT_TRUE(image->GetTexture()) << key << " is drawn without a picture";
                placeOf[key] = SeenWidget(widget);
            }
        }
        if (placeOf.empty()) return;
        const engine::Bitmap picture = ScreenPixels();
        for (const auto& [key, seen] : placeOf) {
            SCOPED_TRACE(key);
            int32_t blank = 0, looked = 0;
            for (const float x : {0.4f, 0.5f, 0.6f}) {
                for (const float y : {0.4f, 0.5f, 0.6f}) {
                    const Vec2 point = seen.PointAt({x, y});
                    if (!Rect(Vec2::Zero(), engine::Screen::Size()).Contains(point)) continue;
                    const engine::Color colour =
                        picture.Pixel(static_cast<int32_t>(point.x), static_cast<int32_t>(point.y));
                    ++looked;
                    blank += colour.r > kBlank && colour.g > kBlank && colour.b > kBlank;
                }
            }
            EXPECT_LT(blank, looked) << "the portrait at " << seen.Min().ToString() << " shows blank white"
                                     << (Open("UIPanelBattleStartVs") ? "" : " as the show closes");
            framesLookedAt[key] += looked > 0;
        }
    };
    ASSERT_TRUE(StepUntil(
        [&] {
            lookAtThePortraits();
            return Open("UIPanelBattleChangeCard");
        },
        3000))
        << Standing();
    for (const char* key : {"MyPortrait", "TheirPortrait"})
        EXPECT_GT(framesLookedAt[key], 0) << key << " was never seen drawn";
}

TEST_F(BattleTest, FromTheHomeScreenThroughTheSwapADeploymentAndTheFightToTheResultAndHome) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    Screenshot("battle-home");

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleStartVs"));
    // The player's side bears the player's own name, as in every other battle.
    EXPECT_EQ(Text("UIPanelBattleStartVs", "MyName"), "wren");
    StepSeconds(0.5f);
    Screenshot("battle-versus");

    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleChangeCard"));
    ASSERT_TRUE(StepUntil([] { return SwapShown(); })) << Standing();
    StepSeconds(0.5f);
    Screenshot("battle-swap");
    EXPECT_FALSE(Shown("Start")) << "the start button shows before the first deployment";
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleChangeCard", "Confirm"));
    ASSERT_TRUE(StepUntil([] { return !Open("UIPanelBattleChangeCard"); })) << Standing();

    // Round after round the start button ends the deployment, until the mana pays for a unit: that one is dragged
    // from the hand to the first own slot. The start and undo buttons show only while the deployment lasts.
    int32_t unit = 0;
    for (int32_t round = 1; round <= kRoundsToDeploy && unit == 0; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(StepUntil([round] { return InDeployment() && Round() == round; })) << Standing();
        StepSeconds(1);
        if (round == 1) Screenshot("battle-deployment");
        EXPECT_TRUE(Shown("Start"));
        EXPECT_FALSE(Shown("Return")) << "the undo button shows with nothing to take back";
        unit = AffordableUnit();
        if (unit != 0) {
            const Ref<ZR::HandCard> card = HandCardOf(unit);
            ASSERT_TRUE(card) << "the hand shows no card " << unit << "; it shows " << ShownHand();
            const std::optional<ScreenSpot> slot = TileSpot(kOwnSide, 0);
            ASSERT_TRUE(slot);
            PointerDriver mouse = Mouse();
            mouse.Press(card->GetSceneObject());
            mouse.SlideTo(*slot, 20);
            Screenshot("battle-dragging");
            mouse.Release();
            StepSeconds(1);
            Screenshot("battle-deployed");
            const Ref<ZR::HandCard> left = HandCardOf(unit);
            EXPECT_FALSE(left && left->GetSceneObject()->IsActiveInHierarchy()) << "the card stayed in the hand";
            EXPECT_TRUE(Shown("Return")) << "the unit put cannot be taken back";
        }
        ASSERT_NO_FATAL_FAILURE(PressStart());
        ASSERT_TRUE(StepUntil([] { return QVClient::Battle::BattleDataManager::Ins()->IfActingState(); }))
            << Standing();
        Step();
        EXPECT_FALSE(Shown("Start")) << "the start button stays in the fight";
        EXPECT_FALSE(Shown("Return")) << "the undo button stays in the fight";
    }
    ASSERT_NE(unit, 0) << "no unit could be paid for in " << kRoundsToDeploy << " rounds";
    StepSeconds(1.5f);
    Screenshot("battle-fight");
    EXPECT_FALSE(Shown("Start") || Shown("Return")) << "the deployment's buttons came back in the fight";
    // Whatever the fight shows, the server holds the placed unit, or has seen it die.
    const Json own = Servers().BattleState("wren")["sides"][engine::Format("{0}", kOwnSide)];
    bool placed = false;
    for (const Json& standing : own["board"].Items()) placed = placed || standing["uid"].AsInt() == unit;
    EXPECT_TRUE(placed || !own["cemetery"].Items().empty()) << "the server has no unit " << unit;

    // The battle fights by itself from here, round after round, until it ends.
    // The server deploys for the player from here, and the hand does not fill up.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Auto"));
    // The first blow that lands on the enemy hero.
    const auto enemy = QVClient::Battle::BattleDataManager::Ins()->GetBattlePlayerDataByCamp(kEnemySide);
    ASSERT_TRUE(enemy);
    ASSERT_TRUE(StepUntil([&enemy] { return enemy->HP() < enemy->MaxHp(); }, 20000)) << Standing();
    Screenshot("battle-struck");
    std::string title;
    ASSERT_NO_FATAL_FAILURE(ResultAndHome("battle-result", title));
    Screenshot("battle-home-again");
    EXPECT_EQ(ServerResult(), kWin);
    EXPECT_EQ(title, "胜利");
    const Json left = Servers().BattleState("wren")["sides"][engine::Format("{0}", kOwnSide)]["hand"];
    EXPECT_LT(left.Items().size(), 5u) << "the automatic fight left the hand full";
}

TEST_F(BattleTest, AFightSpedUpPlaysFasterAndABattleGivenUpIsLost) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(StartABattle());
    EXPECT_FLOAT_EQ(PlaySpeed(), 1.5f);
    EXPECT_EQ(Text("UIPanelBattle", "SpeedText"), "加速");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Speed"));
    EXPECT_FLOAT_EQ(PlaySpeed(), 1.8f);
    EXPECT_EQ(Text("UIPanelBattle", "SpeedText"), "1.2 倍速");
    ASSERT_NO_FATAL_FAILURE(Fight());
    StepSeconds(1);
    Screenshot("battle-fast");
    EXPECT_FLOAT_EQ(PlaySpeed(), 1.8f) << "the fight plays at the speed chosen";
    ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 2; })) << Standing();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Speed"));
    EXPECT_FLOAT_EQ(PlaySpeed(), 1.5f);
    EXPECT_EQ(Text("UIPanelBattle", "SpeedText"), "加速");

    // Giving up asks first; the server then ends the battle as lost.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Surrender"));
    ASSERT_EQ(BoxText(), "要投降吗？这一战将判负。");
    Screenshot("battle-surrender");
    EXPECT_EQ(Received(25009), 0u) << "sent before the answer";
    ASSERT_NO_FATAL_FAILURE(AnswerBox());
    std::string title;
    ASSERT_NO_FATAL_FAILURE(ResultAndHome("battle-given-up", title));
    EXPECT_EQ(title, "失败");
    EXPECT_EQ(ServerResult(), kLoss);
    EXPECT_EQ(Received(25009), 1u);
}

TEST_F(BattleTest, TheMoorAskedForWhileTheBattlefieldLoadsComesOnceThatLoadHasEnded) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_TRUE(StepUntil([] {
        return Lua<bool>("return Procedure.loading ~= nil and Procedure.loading.name == 'Battle'");
    })) << Standing();
    // The battle is left before its scene is there, as a result or a logout would.
    Lua("Eventer.Fire('TryEnterMain', Table.LoadingType.BattleToMain)");
    ASSERT_TRUE(StepUntil([] { return ActiveScene() != "Main"; })) << "the battlefield is not loaded";
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    EXPECT_EQ(Lua<std::string>("return Procedure.current"), "Login");
    EXPECT_FALSE(Open("UIPanelBattleStartVs")) << Standing();
}

TEST_F(BattleTest, AUnitPutInTheFirstRoundWinsTheShortBattle) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    Servers().PickBattleScenario("short");
    ASSERT_NO_FATAL_FAILURE(StartABattle());
    const int32_t unit = AffordableUnit();
    ASSERT_NE(unit, 0) << "the short battle's opening hand has a unit for its mana";
    ASSERT_NO_FATAL_FAILURE(Deploy(unit, 0));
    ASSERT_NO_FATAL_FAILURE(Fight());
    // A unit with haste strikes in the round it comes; any other in the next.
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelBattleResult") || (InDeployment() && Round() == 2); }))
        << Standing();
    if (!Open("UIPanelBattleResult")) ASSERT_NO_FATAL_FAILURE(Fight());
    std::string title;
    ASSERT_NO_FATAL_FAILURE(ResultAndHome("battle-won", title));
    EXPECT_EQ(title, "胜利");
    EXPECT_EQ(ServerResult(), kWin);

    // A second battle in the same run asks for a room of its own and begins as the first did.
    constexpr int32_t kRoomRequest = 10009;
    ASSERT_NO_FATAL_FAILURE(StartABattle());
    EXPECT_EQ(Received(kRoomRequest), 2u);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Surrender"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox());
    ASSERT_NO_FATAL_FAILURE(ResultAndHome("battle-second-given-up", title));
    EXPECT_EQ(title, "失败");
}

/// A window's size, and a name for it.
struct WindowSize {
    int32_t width, height;
    const char* name;
};

class BattleInViewTest : public BattleTest, public testing::WithParamInterface<WindowSize> {
protected:
    BattleInViewTest() : BattleTest(GetParam().width, GetParam().height) {}
};

TEST_P(BattleInViewTest, BothHeroesTheirLifeEveryPlaceAndTheHandsAreInViewInEveryPhase) {
    const WindowSize size = GetParam();
    // A tall window's row drops a unit in the first round: its hand has one for the round's mana.
    if (size.height > size.width)
        Servers().Order("battle_cards", R"({"cards": [1001, 1001, 1001, 2001, 2001, 1101, 1001, 1001, 1001, 1001]})");
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_EQ(engine::Screen::Size(), Vec2(static_cast<float>(size.width), static_cast<float>(size.height)));
    const auto picture = [&size](std::string_view phase) {
        Screenshot(engine::Format("battle-{0}-{1}", size.name, phase));
    };

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleChangeCard"));
    ASSERT_TRUE(StepUntil([] { return SwapShown(); })) << Standing();
    StepSeconds(0.5f);
    picture("swap");
    ASSERT_NO_FATAL_FAILURE(ExpectTheBoardInView("the swap"));

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleChangeCard", "Confirm"));
    ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; })) << Standing();
    StepSeconds(1);
    picture("deployment");
    ASSERT_NO_FATAL_FAILURE(ExpectTheBoardInView("the deployment"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheHeroSkillCardClear("the deployment"));
    if (size.height > size.width) {
        // In a tall window a unit dragged from the hand lands on the place where the board shows it.
        const int32_t unit = AffordableUnit();
        ASSERT_NE(unit, 0) << "the opening hand has no unit for its mana";
        ASSERT_NO_FATAL_FAILURE(Deploy(unit, 0));
        ASSERT_TRUE(StepUntil([] { return UnitAt(kOwnSide, 0) != nullptr; }))
            << "the unit did not land on place 0; " << Standing();
    }

    ASSERT_NO_FATAL_FAILURE(Fight());
    StepSeconds(1.5f);
    picture("fight");
    ASSERT_NO_FATAL_FAILURE(ExpectTheBoardInView("the fight"));

    ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 2; })) << Standing();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Surrender"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox());
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", 60000));
    StepSeconds(1);
    picture("result");
    ASSERT_NO_FATAL_FAILURE(ExpectTheBoardInView("the result", true));
}

TEST_P(BattleInViewTest, TheNumbersUnderEveryUnitLeaveBothHeroesLivesInView) {
    const WindowSize size = GetParam();
    // Both sides begin with a unit on each of their places, the own front line's first one beside the own hero's
    // life among them.
    Servers().PickBattleScenario("full");
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(StartABattle());
    StepSeconds(1);
    Screenshot(engine::Format("battle-{0}-units", size.name));
    for (int32_t side : {kOwnSide, kEnemySide}) {
        for (int32_t place = 0; place < kSlots; ++place) EXPECT_TRUE(UnitAt(side, place)) << side << "/" << place;
    }
    ASSERT_NO_FATAL_FAILURE(ExpectTheNumbersApart("the deployment"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheBoardInView("the deployment"));

    ASSERT_NO_FATAL_FAILURE(Fight());
    StepSeconds(1);
    Screenshot(engine::Format("battle-{0}-units-fight", size.name));
    ASSERT_NO_FATAL_FAILURE(ExpectTheNumbersApart("the fight"));
}

// The default window's shape, a phone's wider one, an old monitor's narrower one, the default's at twice its size, and
// a phone held upright, a 3:4 window and a square, as high as the test's display lets them.
INSTANTIATE_TEST_SUITE_P(Windows, BattleInViewTest,
                         testing::Values(WindowSize{640, 360, "wide"}, WindowSize{800, 360, "wider"},
                                         WindowSize{480, 360, "narrow"}, WindowSize{1280, 720, "large"},
                                         WindowSize{405, 720, "tall"}, WindowSize{540, 720, "upright"},
                                         WindowSize{720, 720, "even"}),
                         [](const testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support
