// What the scripts see of the UI: integer handles, the registry's lookups and the UI root's scaling.

#include "assets/qv_asset_mgr.h"
#include "engine/scene/scene_object.h"
#include "support/game/script_fixture.h"
#include "support/game/ui_root_fixture.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/qv_ui_panel_info_reg.h"

namespace QVClient {
namespace {

// A smallest possible panel. "@" names the object that holds the component and "@Title" its child
// of that name. The keys, not the object names or `Panelname`, are what the scripts look things up
// by: the panel is found as "MailPanel" although its name is "Mail".
constexpr auto kMail = R"({
    "components": {
        "UiTransform": {},
        "QVUIPanelInfoReg": {"Panelname": "Mail", "panelRegInfo": {"key": "MailPanel", "sourceGo": "@",
            "m_childCtlRegInfo": [{"key": "Title", "sourceGo": "@Title"}]}}
    },
    "children": [{"name": "Title", "components": {"UiTransform": {}}}]})";

class UiHandlesScriptTest : public testing_support::ScriptFixture {
protected:
    UiHandlesScriptTest() {
        BootSample();
        // The UI root starts with one extra bundle, which makes the template loadable as
        // "UI/Mail".
        ui = testing_support::StartUiRoot({{"mail.dat", {{"UI/Mail", "ui/Mail.template.json", kMail}}}});
    }

    Ref<QVUIManager> ui;
};

TEST_F(UiHandlesScriptTest, ScriptsReachObjectsByHandleOnly) {
    const Ref<SceneObject> mail = QVAssetMgr::CreateUIGo("UI/Mail", ui->GetRootCanvas(E_UICanvasType::Noraml));
    // The lookups below work on what this call registers, so the test stops here if it fails.
    ASSERT_TRUE(mail->GetComponent<QVUIPanelInfoReg>()->Register("UI/Mail", false, E_UICanvasType::Noraml, "", 0));
    // The script gets only the number. As a global it outlives this call and is used again after
    // the panel is gone.
    Lua(Format("mail = {0}", mail->InstanceId()));
    EXPECT_EQ(Lua<std::string>(R"(
        local cache = QVClient.QVUIGoCacheMgr.Ins
        local title = cache:GetChild(mail, "Title")
        local entry = cache:GetPanelGoCache("MailPanel")
        return cache:GetSceneNodeName(title) .. " " .. entry.GoKey .. " " .. entry:GetChildrenGoCount())"),
              "Title MailPanel 1");
    EXPECT_EQ(Lua<std::string>("return QVClient.QVUIManager.Ins.MatchWidthHeight .. ' ' .. "
                               "tostring(QVClient.QVUIManager.Ins.IfMatchWidth)"),
              "1.0 false");
    EXPECT_EQ(Lua<std::string>("return QVClient.QVUIManager.CommonCardPath"), "UI/Common/CommonCard");
    // `and canvas` hands back the enum's value, 1, only if the lookup gave something other than
    // nil or false.
    EXPECT_EQ(Lua<int32_t>("local canvas = QVClient.QVUIManager.E_UICanvasType.Foreground "
                           "return QVClient.QVUIManager.Ins:GetRootCanvas(canvas) and canvas"),
              1);
    EXPECT_TRUE(Lua<bool>("return QVClient.QVUIGoCacheMgr.Ins:Destroy(mail, 1)"));
    EXPECT_EQ(QVUIGoCacheMgr::Ins()->Count(), 0);
    // The handle is stale now. A lookup through it answers 0 instead of raising an error.
    EXPECT_EQ(Lua<int32_t>("return QVClient.QVUIGoCacheMgr.Ins:GetChild(mail, 'Title')"), 0);
}

}  // namespace
}  // namespace QVClient
