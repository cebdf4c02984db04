// The sound components that UI templates carry: none of them makes a sound.

#include "assets/sound/sound_players.h"

#include <gmock/gmock.h>

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "support/game/game_fixture.h"
#include "support/game/table_data.h"
#include "tables/card.h"
#include "tables/logger.h"
#include "tables/zr_table.h"

namespace ZR {
namespace {

using testing::ElementsAre;

class SoundPlayersTest : public testing_support::GameFixture {};

// The table knows reed_flute but not bagpipe. The single expected line therefore also proves that
// the player without a sound and the one with a known sound logged nothing.
TEST_F(SoundPlayersTest, ThePlayerLooksItsSoundUpAndAnUnknownOneReachesTheTablesLog) {
    testing_support::InstallTables({{"SoundRes", "{ ID = 'reed_flute' }"}});
    // Loading comes after the table has been installed and before the log target is attached to
    // the card table's logger.
    testing_support::LoadTables();
    std::vector<std::string> lines;
    ZRTable::Instance()->card()->TableLogger->AddTarget(
        [&lines](Table::Logger::Level, std::string line) { lines.push_back(std::move(line)); });

    const Ref<SoundPlayer> player = Spawn<SoundPlayer>();
    player->Play();  // no sound named: nothing is looked up
    player->soundID = "reed_flute";
    player->Play();
    player->soundID = "bagpipe";
    player->Play();
    EXPECT_THAT(lines, ElementsAre("GetSoundResByID failed, ID: bagpipe"));
}

// The object stays inactive while it is put together, so onEnable is already set when the
// component is first enabled.
TEST_F(SoundPlayersTest, TheClipPlayerStartsOnItsFirstFrameAndPlaysNothing) {
    const Ref<SceneObject> node = SceneObject::Create("Tap");
    node->SetActive(false);
    const Ref<SoundPlayerClip> clip = node->AddComponent<SoundPlayerClip>();
    clip->onEnable = true;
    const Ref<engine::AudioSource> source = node->AddComponent<engine::AudioSource>();
    node->SetActive(true);
    // Activating the object is not enough: started turns true during the frame that follows.
    EXPECT_FALSE(clip->started);
    Step();
    EXPECT_TRUE(clip->started);
    // Called directly, both entry points still leave the source beside the clip silent.
    clip->DoEnable();
    clip->Play();
    EXPECT_FALSE(source->IsPlaying());
}

// The component finds the audio source on its own object when it is enabled and disables it. Until
// then the source stays enabled, which is why the object is built inactive and checked before it
// is switched on.
TEST_F(SoundPlayersTest, TheVolumeSwitchesItsObjectsSourceOffWhenEnabled) {
    const Ref<SceneObject> node = SceneObject::Create("Ambience");
    node->SetActive(false);
    const Ref<engine::AudioSource> source = node->AddComponent<engine::AudioSource>();
    const Ref<SoundVolume> volume = node->AddComponent<SoundVolume>();
    EXPECT_TRUE(source->Enabled());
    node->SetActive(true);
    EXPECT_EQ(volume->audioSource, source);
    EXPECT_FALSE(source->Enabled());
    EXPECT_EQ(volume->initVolume, 1);

    // Without a source it has nothing to switch off.
    EXPECT_FALSE(Spawn<SoundVolume>()->audioSource);
}

}  // namespace
}  // namespace ZR
