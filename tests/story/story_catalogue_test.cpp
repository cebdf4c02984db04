// The story catalogue's lookups, the part records' copies, the story texts with the player's name and gender forms,
// and the dialogue manager's registries and checks that need no dialogue on screen.

#include <gmock/gmock.h>

#include "battle/flow/battle_type.h"
#include "core/app/zr_loader.h"
#include "engine/codec/ascii.h"
#include "engine/codec/json.h"
#include "engine/fields/json_fields.h"
#include "engine/io/memory_stream.h"
#include "engine/scene/scene_object.h"
#include "net/login/qv_game_account_mgr.h"
#include "story/cg_manager.h"
#include "story/clips/dialogue/story_playable_switch_dialog.h"
#include "story/clips/story_playable_asset.h"
#include "story/dialog_manager.h"
#include "story/story_bg_group_data.h"
#include "story/story_time_line.h"
#include "story/table_string_manager.h"
#include "support/game/script_fixture.h"

namespace ZR::Framework {
namespace {

using Position = TimeLineStep::RolePosition;

class StoryCatalogueTest : public testing_support::ScriptFixture {
protected:
    void SetUp() override {
        // The script and its tables are started first, because the catalogue is then taken from
        // the loader and filled by hand. The value 300 names a story that is added below.
        BootScript({{"Cn", R"(
                        { Cn = "line", Text = "$Name$ meets $Sex:him/her$" },
                        { Cn = "naming", Text = "Name yourself" })"},
                    {"GlobalDefines", R"(
                        { Key = "ShowNameSetDialog", Value = "300" })"}},
                   "");
        catalogue = ZRLoader::Instance()->storyData;
        // A main story has 0 as its mainId. Branch 8 belongs to 200, which is not among the main
        // stories, so branch lookups can be seen not to depend on the main list.
        for (int32_t id : {100, 102, 300}) catalogue->infoList->push_back(Story(id, 0));
        catalogue->subInfoList->push_back(Story(7, 100));
        catalogue->subInfoList->push_back(Story(8, 200));
    }

    static Ref<ZRStoryInfo> Story(int32_t id, int32_t mainId) {
        auto info = Make<ZRStoryInfo>();
        info->ID = id;
        info->mainId = mainId;
        return info;
    }

    // Gender 0 selects the first form of a text and 1 the second. The value also decides which
    // variant of a story is looked up.
    static void SetPlayer(int32_t gender, std::string name) {
        QVClient::QVGameAccountMgr::Ins()->SyncGenderAndName(gender, std::move(name));
    }

    Ref<StoryTimeLine> catalogue;
};

TEST_F(StoryCatalogueTest, GenderVariantsAndFallbacksSetTheIdTriedLast) {
    struct Case {
        int32_t gender;
        std::vector<int32_t> present;
        int32_t asked;
        bool byGender;
        int32_t found;  // 0 for none
        int32_t tried;
    };
    // Asked by gender, a player of gender 1 who wants 100 is given 102, two above. An id that is
    // not there is tried again two lower: 102 falls back to 100, and 5 ends at 3 with nothing
    // found. Without the gender flag, 100 stays 100.
    for (const Case& c : {Case{1, {100, 102}, 100, true, 102, 102}, Case{1, {100}, 100, true, 100, 100},
                          Case{0, {100, 102}, 102, true, 102, 102}, Case{0, {100}, 102, true, 100, 100},
                          Case{1, {100, 102}, 100, false, 100, 100}, Case{0, {}, 5, false, 0, 3}}) {
        SCOPED_TRACE(testing::Message() << c.gender << " " << c.asked);
        SetPlayer(c.gender, "Ann");
        // SetUp has already added 100, 102 and 300; left in place, they would hide the cases where
        // a variant is absent.
        catalogue->infoList->clear();
        for (int32_t id : c.present) catalogue->infoList->push_back(Story(id, 0));
        Ref<ZRStoryInfo> found = catalogue->GetStoryInfo(c.asked, c.byGender);
        EXPECT_EQ(found ? found->ID : 0, c.found);
        EXPECT_EQ(catalogue->curMainStoryID, c.tried);
    }
}

TEST_F(StoryCatalogueTest, BranchesMatchOnBothIdsAndIgnoreMainStories) {
    EXPECT_EQ(catalogue->GetSubStoryInfo(100, 7)->ID, 7);
    // Branch 7 exists but belongs to 100, so the id alone is not enough for a match.
    EXPECT_FALSE(catalogue->GetSubStoryInfo(200, 7));
    // Main story 100 has the mainId 0 and would match this pair if the main list were searched
    // too.
    EXPECT_FALSE(catalogue->GetSubStoryInfo(0, 100));
    EXPECT_EQ(catalogue->GetStoryInfo(100)->ID, 100);
    EXPECT_FALSE(catalogue->GetStoryInfo(7));
    // The id is reported although nothing was found. This call with one argument leaves 7 as
    // asked, while the two-argument call for 5 in the test above ends at 3.
    EXPECT_EQ(catalogue->curMainStoryID, 7);
}

TEST_F(StoryCatalogueTest, NodesAnimationNamesAndPaths) {
    // The story type chooses the parent path and the position the node below it. A position
    // outside the known ones gives an empty text, but an unknown type still gives the bare node
    // name.
    EXPECT_EQ(StoryTimeLine::GetRoleNodeByPosition(Position::NodeMid2, ZRStoryType::Story3D),
              "Character/Hero/NodeMid2");
    EXPECT_EQ(StoryTimeLine::GetRoleNodeByPosition(Position::NodeLeft, ZRStoryType::Story2D),
              "Character/2DHero/NodeLeft");
    EXPECT_EQ(StoryTimeLine::GetRoleNodeByPosition(Position::None, ZRStoryType::Story3D), "");
    EXPECT_EQ(StoryTimeLine::GetRoleNodeByPosition(static_cast<Position>(16), ZRStoryType::Story3D), "");
    EXPECT_EQ(StoryTimeLine::GetRoleNodeByPosition(Position::NodeRight, static_cast<ZRStoryType>(5)), "NodeRight");
    // Only the side counts here, so NodeLeftFar2 becomes Left and NodeMid3 becomes Mid; the flag
    // chooses between in and out.
    EXPECT_EQ(StoryTimeLine::GetFadeAnimationNameByPosition(Position::NodeLeftFar2, false), "FadeOutLeft");
    EXPECT_EQ(StoryTimeLine::GetFadeAnimationNameByPosition(Position::NodeRightFar, true), "FadeInRight");
    EXPECT_EQ(StoryTimeLine::GetFadeAnimationNameByPosition(Position::NodeMid3, true), "FadeInMid");
    EXPECT_EQ(StoryTimeLine::GetFadeAnimationNameByPosition(Position::None, true), "");
    using Move = TimeLineStep::RoleMoveDirection;
    // The name comes from the direction even when the position is None. A direction without a
    // name, such as 37, gives an empty text.
    EXPECT_EQ(StoryTimeLine::GetRoleMoveAnim(Position::None, Move::NodeLeftLTM), "NodeLeftLTM");
    EXPECT_EQ(StoryTimeLine::GetRoleMoveAnim(Position::NodeMid, Move::NodeMidMTR), "NodeMidMTR");
    EXPECT_EQ(StoryTimeLine::GetRoleMoveAnim(Position::None, Move::NodeRight3RTM), "NodeRight3RTM");
    EXPECT_EQ(StoryTimeLine::GetRoleMoveAnim(Position::None, Move::None), "");
    EXPECT_EQ(StoryTimeLine::GetRoleMoveAnim(Position::None, static_cast<Move>(37)), "");
    // Both the leading "Assets/GameResource/" and the extension are taken off. A text too short to
    // hold that prefix gives an empty result instead of being cut out of range.
    EXPECT_EQ(StoryTimeLine::GetPathWithoutAsset("Assets/GameResource/Story/Main/S1.playable"), "Story/Main/S1");
    EXPECT_EQ(StoryTimeLine::GetPathWithoutAsset("short"), "");
    EXPECT_FALSE(ZRLoader::Instance()->storyBGData->GetInfo(1));
}

TEST_F(StoryCatalogueTest, CopiesKeepValuesAndShareOrRenewTheirListsAsEachKindDoes) {
    auto effect = Make<TimeLineStep::EffectPart>();
    effect->is2D = true;
    effect->EndStepIndex = 4;
    // Copy returns the base type, so the cast also checks that the copy is of the same kind as its
    // source.
    auto effectCopy = Cast<TimeLineStep::EffectPart>(effect->Copy());
    ASSERT_TRUE(effectCopy);
    EXPECT_TRUE(effectCopy->is2D);
    EXPECT_EQ(effectCopy->EndStepIndex, 4);

    auto scene = Make<TimeLineStep::SceneLinkPart>();
    scene->sceneNames->push_back("Cove");
    auto sceneCopy = Cast<TimeLineStep::SceneLinkPart>(scene->Copy());
    // This flag is not carried over: the copy has false whether the source holds its first value,
    // as here, or the changed one in the test of every kind.
    EXPECT_FALSE(sceneCopy->destoryAfterPlay);
    // Compares the references, not the contents: both records hold one list, so a name added
    // through one is seen through the other.
    EXPECT_EQ(sceneCopy->sceneNames, scene->sceneNames);

    auto line = Make<TimeLineStep::TextPart>();
    line->phaseList->push_back(Make<StoryPlayableAsset>());
    auto lineCopy = Cast<TimeLineStep::TextPart>(line->Copy());
    // Here the list is a new one but its entries are the same clips. Adding to the copy's list
    // leaves the source alone, while changing a clip shows in both.
    EXPECT_NE(lineCopy->phaseList, line->phaseList);
    ASSERT_EQ(lineCopy->phaseList->size(), 1u);
    EXPECT_EQ(lineCopy->phaseList->at(0), line->phaseList->at(0));

    auto option = Make<TimeLineStep::OptionPart>();
    EXPECT_EQ(Cast<TimeLineStep::OptionPart>(option->Copy())->optionTexts, option->optionTexts);
    // A depth record starts at -1, not at 0, and Create has to give that starting value.
    EXPECT_EQ(Cast<TimeLineStep::DepthPart>(Make<TimeLineStep::DepthPart>()->Create())->depthOf2D, -1);
}

/// A new record of each kind of part.
template <class... Kinds>
std::vector<Ref<TimeLineStep::Part>> EveryKind() {
    return {Make<Kinds>()...};
}

/// The value with every number, flag and text in it changed: texts to `text`, which an enumerator takes as its number.
engine::Json Changed(const engine::Json& value, int32_t& seed, std::string_view text) {
    using engine::Json;
    if (value.IsBool()) return !value.AsBool();
    // The seed grows with each number, so fields that start equal end up different: two zeros
    // become 1 and 2. A Copy that mixed up two such fields would then be noticed.
    if (value.IsNumber()) return value.AsDouble() + ++seed;
    // Text that already equals the wanted one becomes "2", so the result differs from what went
    // in.
    if (value.IsText()) return value.AsText() == text ? Json("2") : Json(text);
    // Null and empty containers come back as they are. For the rest the work is done on a copy,
    // which leaves the caller's value untouched.
    Json changed = value;
    if (value.IsArray()) {
        for (Json& item : changed.Items()) item = Changed(item, seed, text);
    } else if (value.IsObject()) {
        for (engine::JsonMember& member : changed.Members()) member.value = Changed(member.value, seed, text);
    }
    return changed;
}

TEST_F(StoryCatalogueTest, EveryKindOfPartCopiesEachOfItsValuesAndCreatesANewRecord) {
    using namespace engine;
    using Step = TimeLineStep;
    // A kind that is not named here is not tested, so a new kind of part has to be added by hand.
    const auto kinds =
        EveryKind<Step::Part, Step::TextPart, Step::OptionPart, Step::ShakeScreenPart, Step::RoleInPart,
                  Step::RoleOutPart, Step::RoleAnimationPart, Step::RoleMovePart, Step::EffectPart, Step::AudioPart,
                  Step::PicturePart, Step::BackgroundPart, Step::BGMPart, Step::StopBGMPart, Step::OpenWindowPart,
                  Step::InsertTimeLinePart, Step::FadePart, Step::RoleGrayPart, Step::StopEffectPart,
                  Step::BackgroundMovePart, Step::BlackScreenPart, Step::PlayMovTimeLinePart, Step::SceneLinkPart,
                  Step::BlushPart, Step::BGComponentVolumePart, Step::SwitchDialogPart, Step::DepthPart>();
    for (const Ref<Step::Part>& part : kinds) {
        // What a new record holds. It serves twice: to prove that the fields were really changed,
        // and as the result expected from Create.
        const Json fresh = ToJson(*part);
        SCOPED_TRACE(part->GetType().Name());
        int32_t seed = 0;
        ReadJson(Changed(fresh, seed, "1"), FieldValue::Of(*part));
        // An enumerator that was already 1 is made 2.
        Json again = ToJson(*part);
        // A field that still has its starting value would look right in the copy even if Copy
        // forgot it, so just those fields are changed a second time.
        for (JsonMember& member : again.Members()) {
            if (member.value == fresh[member.key]) member.value = Changed(member.value, seed, "1");
        }
        ReadJson(again, FieldValue::Of(*part));
        const Json filled = ToJson(*part);
        for (const JsonMember& member : filled.Members()) {
            // The lists of clips and of names are empty, and their sharing is told above.
            const bool emptyList = member.value.IsArray() && member.value.Size() == 0;
            // Guards the test itself: a field that could not be changed fails here instead of
            // passing unnoticed in the comparison of the copies.
            if (!emptyList) EXPECT_NE(member.value, fresh[member.key]) << member.key;
        }

        const Ref<Step::Part> copy = part->Copy();
        // A kind that inherited its parent's Copy would return a record of the parent's type, and
        // the names would differ.
        ASSERT_EQ(copy->GetType().Name(), part->GetType().Name());
        Json expected = filled;
        // The one field that differs from the source on purpose; the other fields have to come
        // through the copy as they were set.
        if (const auto scene = Cast<Step::SceneLinkPart>(part)) expected.Set("destoryAfterPlay", false);
        EXPECT_EQ(ToJson(*copy), expected) << ToJson(*copy).ToString();

        // Called on the filled record, so a match with the fresh values shows that Create takes
        // nothing over from the record it is called on.
        const Ref<Step::Part> created = part->Create();
        ASSERT_EQ(created->GetType().Name(), part->GetType().Name());
        EXPECT_EQ(ToJson(*created), fresh);
    }
}

TEST_F(StoryCatalogueTest, TheScriptsCgHolderLivesOnItsOwnObjectAndItsPlayCallsNothingBack) {
    Lua("called = false ZR.Framework.CGManager.Instance:Play(function() called = true end)");
    // Leaves two frames for a callback that might come late, not just during the call to Play.
    Step(2);
    EXPECT_FALSE(Lua<bool>("return called"));
    const Ref<SceneObject> holder = SceneObject::Find("CGManager");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->GetComponent<CGManager>(), CGManager::Instance());
}

TEST_F(StoryCatalogueTest, TheJsonFormLeavesNullMembersOutAndReadsBack) {
    // Set to null on purpose, so that the saved text can show that a null member is left out
    // altogether, not written as null.
    catalogue->openedList = nullptr;
    catalogue->infoList->at(0)->storyName = "晨雾";
    auto stream = Make<engine::MemoryStream>();
    ZRStoryTimeLineLoader::SaveJson(catalogue, stream);
    const std::string text(engine::AsText(stream->Contents()));
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("openedList")));
    EXPECT_THAT(text, testing::HasSubstr("\n  \"infoList\""));
    // Saving leaves the position behind the written text, so without this the reader would start
    // at the end.
    stream->SetPosition(0);
    Ref<StoryTimeLine> read = ZRStoryTimeLineLoader::LoadJson(stream);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->infoList->size(), 3u);
    // The name was set through storyName and has characters outside ASCII, so this also checks
    // that they survive being written and read.
    EXPECT_EQ(read->infoList->at(0)->Name(), "晨雾");
    EXPECT_EQ(read->GetSubStoryInfo(200, 8)->ID, 8);
}

TEST_F(StoryCatalogueTest, AnAssetWithoutBehaviourEndsNothingAndMayEnd) {
    auto asset = Make<StoryPlayableAsset>();
    // Nothing has called CreateBehaviour yet, so there is no behaviour to end, and the call must
    // cope with that.
    asset->DoEnd();
    EXPECT_TRUE(asset->PreProcessEnd());
    EXPECT_TRUE(Cast<StoryPlayableAssetBehaviour>(asset->CreateBehaviour(nullptr, nullptr)));
    EXPECT_FALSE(asset->GetPart());
}

TEST_F(StoryCatalogueTest, AnAssetEndsOnlyTheBehaviourItMadeLast) {
    auto asset = Make<StoryPlayableSwitchDialog>();
    asset->part = Make<TimeLineStep::SwitchDialogPart>();
    const auto older = Cast<StoryPlayableAssetBehaviour>(asset->CreateBehaviour(nullptr, nullptr));
    // The asset keeps track of a single behaviour, and this second one takes the place of the
    // first. DoEnd then reaches the newer one, while the older stays unended.
    const auto newer = Cast<StoryPlayableAssetBehaviour>(asset->CreateBehaviour(nullptr, nullptr));
    ASSERT_TRUE(older && newer);
    EXPECT_EQ(asset->GetPart(), asset->part);
    EXPECT_TRUE(asset->PreProcessEnd());
    asset->DoEnd();
    EXPECT_FALSE(older->isEnd);
    EXPECT_TRUE(newer->isEnd);
}

TEST_F(StoryCatalogueTest, TextsFillNamesAndGenderFormsAndLeaveTheRestAsItIs) {
    struct Case {
        int32_t gender;
        std::string name;
        std::string text;
        std::string shown;
    };
    // Names inside a gender form are filled as well: for gender 0 the form "$Name$ the lad/$Name$
    // the lass" yields "$Name$ the lad", shown as "X the lad". The "$" signs around the inner name
    // therefore do not close the form.
    for (const Case& c : {
             Case{0, "X", "$Name$ meets $Sex:him/her$", "X meets him"},
             Case{1, "X", "$Name$ meets $Sex:him/her$", "X meets her"},
             Case{1, "X", "$Sex:a/b$ and $Sex:c/d$, $Name$ and $Name$", "b and d, X and X"},
             Case{0, "X", "$Sex:$Name$ the lad/$Name$ the lass$!", "X the lad!"},
             // A name is never read as a placeholder.
             Case{0, "$Sex:oops", "$Name$ sees $Sex:him/her$", "$Sex:oops sees him"},
             Case{0, "$Sex:a/b$", "Hi $Name$", "Hi $Sex:a/b$"},
             // Malformed placeholders stand as they are.
             Case{0, "X", "$Sex:him/her", "$Sex:him/her"},
             Case{0, "X", "$Sexhim$ $Sex:x/y$", "$Sexhim$ x"},
             Case{1, "X", "$Sex:only$", "$Sex:only$"},
             Case{0, "", "[$Name$] plain", "[] plain"},
             // A name's closing "$" does not open a placeholder.
             Case{0, "X", "$Name$Sex:a/b$", "XSex:a/b$"},
         }) {
        SCOPED_TRACE(c.text);
        // Must come before TextFormat, which is given only the text and takes name and gender from
        // the account.
        SetPlayer(c.gender, c.name);
        EXPECT_EQ(TableStringManager::TextFormat(c.text), c.shown);
    }
}

TEST_F(StoryCatalogueTest, KeysAreLookedUpAndAMissingOneIsEmptyAndLogged) {
    SetPlayer(1, "Ann");
    // Get also fills the placeholders: the table holds "$Name$ meets $Sex:him/her$", and gender 1
    // picks "her". The script sees the same filled text.
    EXPECT_EQ(TableStringManager::Instance()->Get("line"), "Ann meets her");
    EXPECT_EQ(Lua<std::string>("return ZR.Framework.TableStringManager.Instance:Get('line')"), "Ann meets her");
    EXPECT_EQ(TableStringManager::Instance()->Get("absent"), "");
    EXPECT_EQ(TimesLogged("can not find key=absent"), 1);
    // The logged error is expected, so it is cleared once it has been counted.
    TakeErrors();
}

TEST_F(StoryCatalogueTest, TheNamingCheckLeavesTheReportedStoryIdAlone) {
    const Ref<DialogManager> dialogs = DialogManager::Ins();
    // Story lookups write the id they try into this field. A check that looked up story 300 in
    // that way would leave another id here and mislead whoever reads it next.
    catalogue->curMainStoryID = 100;
    EXPECT_FALSE(dialogs->CheckShowNameSet());
    EXPECT_EQ(catalogue->curMainStoryID, 100);
}

TEST_F(StoryCatalogueTest, RegistriesOfTheDialogueManager) {
    const Ref<DialogManager> dialogs = DialogManager::Ins();
    Ref<SceneObject> first = SceneObject::Create("Rain");
    Ref<SceneObject> second = SceneObject::Create("Rain");
    dialogs->RegisterBGComponent(first);
    // Same name as the first, so it takes over the entry and the earlier object is destroyed. The
    // step is needed before the check because the removal shows only after a frame.
    dialogs->RegisterBGComponent(second);
    Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(dialogs->GetBGComponent("Rain"), second);
    dialogs->RemoveAllBGComponent();
    EXPECT_FALSE(dialogs->GetBGComponent("Rain"));
    EXPECT_TRUE(second);

    Ref<SceneObject> spark = SceneObject::Create("Spark");
    dialogs->AddEffect(spark);
    // The list does not filter duplicates: two additions and one removal leave one entry. Clearing
    // then destroys the object itself as well as emptying the list.
    dialogs->AddEffect(spark);
    dialogs->RemoveEffect(spark);
    EXPECT_EQ(dialogs->effectList.size(), 1u);
    dialogs->ClearEffect();
    Step();
    EXPECT_FALSE(spark);
    EXPECT_TRUE(dialogs->effectList.empty());

    // Both occurrences of "CGCanvas" are replaced, not just the leading one.
    EXPECT_EQ(dialogs->formatPath("CGCanvas/Top/CGCanvas"), "UIRoot/Canvas/Top/UIRoot/Canvas");
    // With no dialogue on screen these calls answer false or null, even when the battle argument
    // is null, and destroying all dialogues has to cope with there being none.
    EXPECT_FALSE(dialogs->TryPlayDialogBeforeBattle(QVClient::BattleType::PVP, nullptr));
    EXPECT_FALSE(dialogs->CanShowTalkFramIn(0));
    EXPECT_FALSE(dialogs->GetCurMainDialog());
    dialogs->DestoryAllDialog();
}

}  // namespace
}  // namespace ZR::Framework
