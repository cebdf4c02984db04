// The list-based updater's screen in the sample's own scene, with its windows, as a player sees them: it runs against
// the stand-in web server once the client has started as far as its login, so that its tables and bundles are known.

#include <gmock/gmock.h>

#include "boot/update/patcher/game_patcher.h"
#include "boot/update/updater/ui_auto_updating.h"
#include "boot/update/updater/ui_confirm_box_before_updated.h"
#include "boot/update/updater/ui_message_box_before_updated.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "net/login/platform_config.h"
#include "support/game/client_driver.h"
#include "tables/table_string.h"
#include "ui/qv_ui_manager.h"

namespace testing_support {
namespace {

using ZR::UIAutoUpdating, ZR::UIConfirmBoxBeforeUpdated, ZR::UIMessageBoxBeforeUpdated;

class ListUpdateScreenTest : public ClientFixture {};

TEST_F(ListUpdateScreenTest, TheScreenAndItsWindowsDraw) {
    ASSERT_NO_FATAL_FAILURE(StartToTheLoginProcedure());
    // The list-based updater runs before the game's own windows exist: they go, so that its windows find the scene's
    // canvas.
    QVClient::QVUIManager::Ins()->UIRoot()->SetActive(false);
    ASSERT_TRUE(engine::Scenes::Load("ListUpdating"));
    ASSERT_TRUE(StepUntilScene("ListUpdating", 10));
    Step();
    const engine::Ref<engine::SceneObject> node = engine::SceneObject::Find("Canvas/Updater");
    ASSERT_TRUE(node);
    const engine::Ref<UIAutoUpdating> screen = node->GetComponent<UIAutoUpdating>();
    ASSERT_TRUE(screen);

    const std::string web = Servers().WebUrl();
    ZR::PlatformConfig::Instance()->Config = {"TEST", {{"TEST", {web, web + "/bak/"}}}};
    engine::File::Write(ZR::Framework::GamePatcher::clientVersionSavePath(), std::string_view("1.00,1"));
    screen->InitUI();
    UIAutoUpdating::InitVersion();
    screen->StartDownload();
    const engine::Ref<UIConfirmBoxBeforeUpdated> question = UIConfirmBoxBeforeUpdated::Instance();
    StepStillUntil([&] { return question->window && question->window->IsActive(); });
    Step();
    Screenshot("list-update-question");
    EXPECT_THAT(question->contentText->Text(), testing::HasSubstr("1 个文件"));

    Mouse().Click(question->yesBtn);
    StepStillUntil([&] { return screen->tip->Text() == TableString::Get(436); });
    Step(2);
    StepStillUntil([&] { return screen->tip->Text() == TableString::Get(435); });
    Step();
    Screenshot("list-update-finished");
    EXPECT_TRUE(engine::File::Exists(engine::DataFolders::Persistent() + "/lantern.txt"));

    const engine::Ref<UIMessageBoxBeforeUpdated> notice = UIMessageBoxBeforeUpdated::Instance();
    notice->Show(TableString::Get(431), TableString::Get(438));
    Step();
    Screenshot("list-update-notice");
    Mouse().Click(notice->yesBtn);
    Step();
    EXPECT_FALSE(notice->window->IsActive());
}

}  // namespace
}  // namespace testing_support
