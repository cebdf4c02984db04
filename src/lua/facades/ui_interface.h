// The static interface by which the Lua scripts drive the screens: UI objects by integer handle (0 means none),
// their input, lists, texts, pictures, panels, animations and settings. Every operation runs inside the Lua call and
// answers an unknown, stale or destroyed handle, or an object without the component it needs, with its default:
// a setter does nothing, a getter gives 0, -1, false, the empty text, nil or a zero vector, as each says.
//
//   local UI = QVClient.LuaInterface.UIInterface
//   local icon = UI.GetChild(panel, "Icon")
//   UI.SetImage(icon, "Icons/Coin", "")
//
// One source file for each topic: ui_interface_<topic>.cpp.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "battle/flow/battle_type.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/scene/builders/qv_card_builder_res_infos.h"
#include "binding/lua_handle.h"
#include "binding/lua_value.h"
#include "core/runtime/prelude.h"
#include "engine/animation/animation_clip.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/object/delegate.h"
#include "engine/object/list.h"
#include "engine/object/object.h"
#include "engine/routine/routine.h"
#include "player/qv_game_deck_mgr.h"
#include "protocol/records/common.h"
#include "protocol/records/settings.h"
#include "story/clips/scene/fade_picture.h"
#include "tables/row_index.h"

namespace engine {
class Canvas;
class Image;
class PointerEvent;
class SceneObject;
class UiTransform;
}  // namespace engine

namespace QVClient::Battle {
class Entity;
class ZRCard;
}  // namespace QVClient::Battle

namespace Table {
class InfiDifficultyDefine;
class InfiScoreDefine;
class RewardPoolDefine;
}  // namespace Table

namespace ZR {
class PanelInfiTowerBase;
class UIBattleResult;
class UIPVPEntrance;
class UISectionSelectWindow;
}  // namespace ZR

namespace QVClient {
class ChapterData;
class QVUIEventToggle;
class ZRPrize;
namespace Battle {
class BattlePlayerData;
}  // namespace Battle

/// What the equipment panel is opened for.
enum class EquipPanelShowType : int32_t { PVE, Equip, PVP, Friend };
}  // namespace QVClient

namespace QVClient::LuaInterface {

class UIInterface {
public:
    UIInterface() = delete;

    // ---------------------------------------------------------------------------------------------------------------
    // Handles, creation, visibility and layout (ui_interface_objects.cpp).

    // `cfg` bits: 1 no template cache, 4 under `parentGoId` (or, for 0, a canvas root) unless 2 is set too, 8 that
    // root on the foreground canvas, 16 Foreground, 32 ScreenShot, 64 GirlTouchCanvas. With `isAsync` 1 the result
    // is a request id, and "UIAsyncLoadFinished" (request id, handle, 0, 0) follows; otherwise it is the handle.
    static int32_t CreateUISceneNode(int32_t isAsync, std::string blueprintName, int32_t parentGoId, int32_t cfg,
                                     std::string layerName, int32_t layerOrder);
    static int32_t CreateUISceneNodeGoId(int32_t isAsync, int32_t strId, int32_t parentGoId, int32_t cfg,
                                         std::string layerName, int32_t layerOrder);
    static void Destroy(int32_t gameObjId, int32_t noCache);
    static int32_t IsObjectLoaded(std::string assetName);
    static void CacheLuaUINode(int32_t goId, std::string nodeName);

    static void SetVisible(int32_t gameObjId, int32_t active);
    /// Shows or hides through the registered canvas group, keeping the object active; false without one.
    static bool SetCActive(int32_t gameObjId, bool state);
    static bool GameObjIsActive(int32_t goId);
    /// Off for one frame's time, then on again.
    static void ActiveAgain(int32_t gId);
    static int32_t GetChildByNameKey(int32_t gameObjId, std::string key);
    static std::string GetSceneNodeNameById(int32_t gameObjId);
    /// The section map window on the object; none without one.
    static Ref<ZR::UISectionSelectWindow> GetPanel(int32_t panelID);
    static Ref<engine::Canvas> GetUIRoot();

    static void SetLocalPosition(int32_t gameObjId, float x, float y, float z);
    static void SetPosition(int32_t gameObjId, float x, float y, float z);
    static void SetAnchoredPosition(int32_t gameObjId, float x, float y, float z);
    static void SetOffsetMin(int32_t gameObjId, float x, float y);
    static void SetOffsetMax(int32_t gameObjId, float x, float y);
    static void GetLocalPosition(int32_t gameObjId, float& x, float& y, float& z);
    static void GetPosition(int32_t gameObjId, float& x, float& y, float& z);
    static void GetAnchoredPosition(int32_t gameObjId, float& x, float& y, float& z);
    /// The world position with x moved by 6 and y set to 0.
    static void GetEquipTipsPosition(int32_t gameObjId, float& x, float& y, float& z);
    static void SetLocalScale(int32_t gameObjId, float x, float y, float z);
    static void GetLocalScale(int32_t gameObjId, float& x, float& y, float& z);
    static void SetLocalRotation(int32_t gameObjId, float x, float y, float z);
    /// The x, y and z parts of the rotation's quaternion, not angles.
    static void GetLocalRotation(int32_t gameObjId, float& x, float& y, float& z);
    static void SetLocalEulerAngles(int32_t gameObjId, float x, float y, float z);
    static void GetLocalEulerAngles(int32_t gameObjId, float& x, float& y, float& z);
    /// Under the parent, or at the top of the scene for a handle without an object, with a fresh local pose.
    static void SetParent(int32_t gameObjId, int32_t parentObjId);
    static void SnapToUI(int32_t gameObjId, int32_t targetGOID, float offsetX, float offsetY);
    static void SetAsLastSibling(int32_t gId);
    static void SetAsFirstSibling(int32_t gId);
    static void SetSiblingIndex(int32_t gId, int32_t index);
    static int32_t GetSiblingIndex(int32_t gId);
    static void SetSiblingIndexLast(int32_t gId);

    static void SetRectWidthAndHeight(int32_t gameObjId, float width, float height);
    static void SetSizeDelta(int32_t gameObjId, float x, float y);
    static void SetRectTransformRect(int32_t gameObjId, float width, float height);
    static void GetSizeDelta(int32_t gameObjId, float& w, float& h);
    static float GetWidth(int32_t gameObjId);
    static float GetHeight(int32_t gameObjId);
    static void SetAnchorMLeft(int32_t goid);
    static void SetAnchorMRight(int32_t goid);
    static void SetPreferSizeOfElement(int32_t gameOjbId, int32_t axis, float val);
    /// Sizes the image to the label's preferred size (its width at most `maxWidth`) plus the offsets; -1 without
    /// either, else 0 with the image's new size.
    static int32_t SetImageSizeByTextLabel(int32_t gameOjbId, int32_t textGoid, float maxWidth, float xoffset,
                                           float yoffset, float& imgX, float& imgY);
    /// Sizes the image to the scaled rect of `goid` plus the offsets; `maxWidth` is not used.
    static int32_t SetImageSizeByGO(int32_t gameOjbId, int32_t goid, float maxWidth, float xoffset, float yoffset,
                                    float& imgX, float& imgY);

    static void SetCanvasSortingOrder(int32_t gameObjId, int32_t value);
    static int32_t GetCanvasSortingOrder(int32_t gameObjId);
    static void SetCanvasGroupAlpha(int32_t gameObjId, float alpha);
    static void SetCanvasGroupBlocksRaycasts(int32_t gameObjId, bool isBlock);
    static void EnableCanvasBang();
    static void DisableCanvasBang();
    static float GetMatchWidthOrHeight();
    static void SetGirlBGCanvas(std::string rawImagePath);
    static void ReleaseGirlBGCanvas(std::string rawImagePath);
    static void SetSwitchCamera(bool state);
    static void SetUICamera(bool state);

    static void SetLayoutGroupEnabled(int32_t gameObjId, bool value);
    static void SetLayoutGroupAndContentSizeEnabled(int32_t gameObjId, bool value);
    static void SetLayoutElementIgnore(int32_t gameObjId, bool value);
    static void ForceRebuildLayoutImmediate(int32_t gId);
    /// `type` 1 left, 2 right, 3 top, 4 bottom; the value is rounded up.
    static void SetLayoutGroupPadding(int32_t gId, int32_t type, float value);

    static void SetRaycastTarget(int32_t gId, bool isBlock);
    static void SetGraphicRaycastTarget(int32_t gameObjId, bool isEnable);
    static void SetImageRayPenetrateAlpha(int32_t gId, float a);
    static void SetUIColliderAreaEnable(int32_t goid, bool isEnable);
    /// A press of a quarter of a second on the image opens the item's tip.
    static void AddItemTip(Ref<engine::Image> icon, int32_t itemId, int32_t count);

    /// What the trigger `comId` on the object heard last; none before it fires.
    static Ref<engine::PointerEvent> GetOpeartionEventData(int32_t gameObjId, int32_t comId);
    static bool CheckPointerInCollider2D(int32_t gameObjId);
    static bool DeckBuildCheckPointerInCollider2D(int32_t gameObjId, int32_t opEventGameObjId, int32_t opEventComId);
    static bool DeckBuildCheckPointer(int32_t gameObjId, int32_t opEventGameObjId, int32_t opEventComId);
    static bool CheckPointerInRectTransform(int32_t gameObjId, int32_t triggerEventGameObjId,
                                            int32_t triggerEventComId);
    static void MoveWithPointer(int32_t gameObjId);
    static void MoveWithPointerForeground(int32_t gameObjId);
    static void SetPosByPointer(int32_t gameObjId, Vec3 pos);
    /// Where a tip of that rect goes beside a screen point: left of it and above, unless the canvas ends there.
    static Vec3 GetPosition(Ref<engine::UiTransform> rect, Vec2 position);
    static void SetItemTipPos(int32_t gameObjId);

    /// -1 left of the screen, 1 right of it, else 0.
    static int32_t CheckUIInScreen(int32_t goid);
    static void GetPositionOnFrontCanvas(int32_t targetGOID, int32_t parentGOID, float& x, float& y, float& z);
    /// `goid` is not used.
    static void GetPointsByGOID(int32_t goid, int32_t startControlID, int32_t endCtlID, int32_t parentID, Vec2& start,
                                Vec2& end, bool needHorizental);
    static Ref<List<Vec3>> CalculateAroundPos(int32_t gameObjId, int32_t count);

    // ---------------------------------------------------------------------------------------------------------------
    // Input: triggers that tell the scripts what the player does (ui_interface_input.cpp).
    //
    // Each binding gives the trigger's id, 0 for a handle that names no registered object; the trigger then reports
    // as "TriggerUIOpEvents" with its id and a play-sound flag. Binding a kind again reuses the trigger.

    static int32_t BindPointerClick(int32_t gameObjId, int32_t clickTh, float actionTh, int32_t passEvtCnt);
    static int32_t BindPointerDown(int32_t gameObjId);
    static int32_t BindPointerUp(int32_t gameObjId);
    static int32_t BindPointerPress(int32_t gameObjId);
    static int32_t BindBeginDrag(int32_t gameObjId, bool exclusiveWithSwipe);
    static int32_t BindDrag(int32_t gameObjId, bool exclusiveWithSwipe);
    static int32_t BindEndDrag(int32_t gameObjId, bool exclusiveWithSwipe);
    static int32_t BindBeginSwipe(int32_t gameObjId, bool exclusiveWithSwipe);
    static int32_t BindSwipe(int32_t gameObjId, bool exclusiveWithSwipe);
    static int32_t BindEndSwipe(int32_t gameObjId, bool exclusiveWithSwipe);
    static int32_t BindPinchIn(int32_t gameObjId);
    static int32_t BindPinchOut(int32_t gameObjId);
    static int32_t BindPinchEnd(int32_t gameObjId);
    static int32_t BindTwoFingersPointerDown(int32_t gameObjId);
    static int32_t BindTwoFingersPointerUp(int32_t gameObjId);
    static int32_t BindTwoFingersPointerClick(int32_t gameObjId);

    /// The registered toggle switches off and reports each change, with the flag 1 only when it turned on.
    static int32_t BindToggleValueChanged(int32_t gameObjId);
    static int32_t BindTmpDropdownValueChange(int32_t gameObjId);
    /// None without a registered toggle.
    static engine::Ref<QVUIEventToggle> getOrCreateQVToggle(int32_t gameObjId);
    /// Puts the child's bound toggle into the parent's registered group, for as long as the toggle stays bound.
    static void RegisterToggle(int32_t parentGoId, int32_t childGoId);
    /// The same with the group on the parent object of the registered toggle.
    static void RegisterParentToggleGroup(int32_t gameObjId);

    // Widgets without a trigger report under their own id; each binding replaces every listener before it.
    static int32_t BindScrollValueChanged(int32_t gameObjId);
    /// Calls `lf(selfCtl, text)` on each change of the text.
    static int32_t BindInputValueChanged(int32_t gameObjId, binding::LuaFunction lf, binding::LuaTable selfCtl);
    static int32_t BindInputOnSelect(int32_t gameObjId);
    static int32_t BindSliderValueChanged(int32_t gameObjId);
    /// `cb(selfCtl, childCtl, page)` once a page move has ended, pages from 0.
    static void OnPageMoveEnd(int32_t gameObjId, binding::LuaFunction cb, binding::LuaTable selfCtl,
                              binding::LuaTable childCtl);
    /// `cb(selfCtl, childCtl, page)` whenever a page is shown.
    static void OnPageChange(int32_t gameObjId, binding::LuaFunction cb, binding::LuaTable selfCtl,
                             binding::LuaTable childCtl);

    /// Fires "TriggerUIOpEvents" with (comInsId, ifPlaySound, 0, 0); nothing before the scripts bind their events.
    static void TriggerUIEvent(int32_t comInsId, int32_t ifPlaySound);
    static int32_t QueryPointerClickComId(int32_t gameObjId);
    /// Where trigger `eventCom` of the object last fired, as (x, y, 0); the zero vector before any firing.
    static engine::Vec3 QueryOperationPosition(int32_t evetGameObj, int32_t eventCom);
    static void QueryOperationDelta(int32_t evetGameObj, int32_t eventCom, float& x, float& y);
    static float QueryOperationDeltaMagnitude(int32_t evetGameObj, int32_t eventCom);

    // ---------------------------------------------------------------------------------------------------------------
    // Lists, pages and scrolling (ui_interface_lists.cpp).

    // The pooled list: data indexes from 0; its pick function gets an index from 1 and gives a template from 1.
    static void InitBetterScrollV2(int32_t gameOjbId, int32_t dataCnt, int32_t cfg,
                                   binding::LuaFunction itemKeyPickLogic);
    /// A nil `pickFunc` keeps the old one, and `startAtIndex` 0 the first shown index.
    static void RefreshBetterScrollV2(int32_t gameOjbId, int32_t dataCnt, binding::LuaFunction pickFunc,
                                      int32_t startAtIndex, int32_t fillViewRectInt);
    static void ScrollToCell(int32_t gameOjbId, int32_t index, float speed);

    // The list of items that the scripts make: InitRendererList, AddLuaBaseScrollItem for each slot from 0,
    // InitRendererListEnd, then SetStaticLuaRenderListDataCount.
    static void InitRendererList(int32_t gameObjId);
    /// Raises an error for an item without a `BetterScrollItem`.
    static void AddLuaBaseScrollItem(int32_t gameObjId, int32_t ctlGameObjId, int32_t ctlIndex);
    static void InitRendererListEnd(int32_t gameObjId);
    static void InitStaticLuaRenderList(int32_t gameObjId);
    static void SetStaticLuaRenderListDataCount(int32_t gameObjId, int32_t dataCount, int32_t asyncUpdate);
    static void InsertStaticLuaRenderListDataCount(int32_t gameObjId, int32_t startIndex, int32_t insertCount,
                                                   bool isAdd);
    static void RefreshStaticLuaRenderListDataCount(int32_t gameObjId);
    static int32_t GetRenderCount(int32_t gameObjId);
    static void ResetPosition(int32_t gameObjId);
    static void ResetBetterScrollContainer(int32_t gameObjId);
    static void SetBetterScrollRectEnabled(int32_t gameObjId, bool state);
    static void SetHorizontal(int32_t gameObjId, bool isHorizontal);
    /// Locates the data index from 1 after `delay` seconds, then calls `endFunc(0)`.
    static void LocateRenderItemAtTarget(int32_t gameObjId, int32_t luaDataIndex, float delay,
                                         binding::LuaFunction endFunc);

    // Pages, counted from 0.
    /// `dir` 1 the previous page, any other the next.
    static void OnPageChanged(int32_t gameObjId, int32_t dir);
    static void InitPageByData(int32_t gameObjId, int32_t luaDataIndex, bool isSkip);
    static void SetMoveEndCallBack(int32_t gameObjId, binding::LuaFunction cb);
    /// -1 without a registered paged list.
    static int32_t GetPageIndexByDataIndex(int32_t gameObjId, int32_t index);
    static int32_t GetItemPerPage(int32_t gameObjId);
    static void ResetPageItemsCount(int32_t goid, int32_t count);

    // Normalized positions, 0 to 1.
    static float GetScrollHorizontalNormalizedPosition(int32_t gameObjId);
    static float GetNormalScrollHorizontalNormalizedPosition(int32_t gameObjId);
    static void SetHorizontalNormalizedPosition(int32_t gameObjId, float rate);
    static float GetScrollVerticalNormalizedPosition(int32_t gameObjId);
    static void SetVerticalNormalizedPosition(int32_t gameObjId, float rate);

    // A trigger's drag handed on to the scroll view under it.
    static void ScrollOnBeginDrag(int32_t gameObjId, int32_t triggerEventGameObjId, int32_t triggerEventComId);
    static void ScrollOnDrag(int32_t gameObjId, int32_t triggerEventGameObjId, int32_t triggerEventComId);
    static void ScrollOnEndDrag(int32_t gameObjId, int32_t triggerEventGameObjId, int32_t triggerEventComId);

    // ---------------------------------------------------------------------------------------------------------------
    // Texts, input fields, toggles, drop-downs and languages (ui_interface_texts.cpp).

    // Labels.
    /// An equal text changes nothing; otherwise axis 1 lays the label out again vertically, 0 horizontally.
    static void SetUILabelText(int32_t gameObjId, std::string text, int32_t axis);
    /// By string id.
    static void SetUILabelTextById(int32_t gameObjId, int32_t textId, int32_t axis, int32_t ifFormat);
    static std::string GetTableString(int32_t id);
    /// Without leading and trailing white space.
    static std::string GetUILabelText(int32_t gameObjId);
    /// Centred vertically; 2 centres and 3 aligns right, anything else aligns left.
    static void SetUILabelAlignment(int32_t gameObjId, int32_t v);
    static void GetUILabelWidthAndHight(int32_t gameObjId, float& width, float& hight);
    static int32_t GetTextLine(int32_t gameObjId);
    static void SetTextFontSize(int32_t gameObjId, float value);
    static void SetTextColorByRBG(int32_t gameObjId, int32_t r, int32_t g, int32_t b);
    static void SetTextColorByColor(int32_t gameObjId, engine::Color c);
    /// "#" goes in front of a text that holds none.
    static void SetTextColorByHex(int32_t gameObjId, std::string hex);
    static void SetUIToggleTextColor(int32_t gameObjId, bool state);
    static void SetCardTypeTextColorByCardID(int32_t gameObjId, int32_t cardID);
    static void SetCardNameTextColorByCardID(int32_t gameObjId, int32_t cardID);
    static void SetCardDescTextColorByCardID(int32_t gameObjId, int32_t cardID);
    /// The notice of the update; logged without a label.
    static void ShowLoginText(int32_t gameObjId);
    /// Changes nothing.
    static void SetClassColor(int32_t gameObjId, int32_t classId);

    // Links in rich text.
    /// The link under the pointer: "", "" and -1 when there is none, "", "" and 0 without a label.
    static void GetTMPTextLinkInfo(int32_t gameObjId, std::string& linkID, std::string& linkText, int32_t& linkIndex);
    /// Asks the system to open the id of the link under the pointer as an address.
    static void TMPOpenWab(int32_t gameObjId);

    // Input fields.
    static void SetInPutReadOnly(int32_t gameObjId, bool isRead);
    static void SetInputContentType(int32_t gameObjId, int32_t typeIndex);
    static void SetUIInputText(int32_t gameObjId, std::string text);
    static void SetInputTextPlaceholderText(int32_t gameObjId, std::string text);
    /// By string id.
    static void SetInputTextPlaceholderText(int32_t gameObjId, int32_t text);
    static std::string GetUIInputText(int32_t gameObjId);
    static void SetUIInputLimit(int32_t gameObjId, int32_t max);
    static void UIInputCallOnSelect(int32_t gameObjId);
    /// -1 without a field, 0 when every character can be drawn; 1 once a text that cannot is reported and cleared.
    static int32_t ValidTMPString(int32_t goId);
    /// Puts a name of the name table's parts in the field; false, and the field empty, when it is empty or refused.
    static bool SetRandomNameText(int32_t goId, int32_t firstIndex, int32_t secondIndex, int32_t thirdIndex,
                                  int32_t type, bool isMale);
    /// True when the text holds no sensitive word.
    static bool CheckWords(std::string str);

    // Drop-downs.
    /// The options' texts by string id, in key order from 1.
    static void SetTmpDropdownOptions(int32_t gameObjId, binding::LuaTable options);
    static int32_t GetTmpDropdownValue(int32_t gameObjId);
    static void SetTmpDropdownValue(int32_t gameObjId, int32_t value, int32_t playSound);

    // Toggles and toggle groups.
    static void SetUIToggle(int32_t goId, int32_t toggleVal, int32_t playSound);
    static void SetToggleEnable(int32_t goId, bool isEnable);
    /// Takes the toggle out of its group and hides its check mark for good.
    static void DisableToggleOption(int32_t goId);
    static int32_t GetToggleState(int32_t goId);
    static void SetToggleInteractable(int32_t goId, bool val);
    static int32_t AnyTogglesOn(int32_t gameObjId);
    static int32_t GetActiveToggles(int32_t gameObjId);
    static void SetAllTogglesOff(int32_t gameObjId);

    // Buttons.
    static void SetHighlightedSprite(int32_t goId, std::string path);
    static void SetInteractable(int32_t goId, bool val);
    static void SetButtonEnable(int32_t goId, bool val);
    /// The second handle's registered image, else its raw image, else its label.
    static void SetTargetGraphic(int32_t goId, int32_t targetGraphicID);

    // Sliders, count-downs, the clipboard and Lua text.
    static float GetSliderValue(int32_t gameObjId);
    static void SetSliderValue(int32_t gameObjId, float value);
    static void SetCountdown(int32_t gameObjId, float time);
    static void StopCountdown(int32_t gameObjId);
    static void CopyToClipboard(std::string input);
    /// Runs the label's text as Lua; its error is the caller's.
    static void DoLuaString(int32_t gameObjId);
    static void DoLuaStringDirect(std::string text);

    // Languages.
    static int32_t GetLangListCount();
    static std::string GetLangTag();
    static bool CheckLangCanChangeByIndex(int32_t index);
    static void SetLangImgByIndex(int32_t goid, int32_t index);
    static void SetSelectedLangImg(int32_t goid);
    /// Switches and stores the language, then applies it.
    static void SelectedLang(int32_t index);
    /// Reloads the fonts' fallbacks and the texts, and opens the login panel again in the language.
    static void UpdateLangInfo();

    // ---------------------------------------------------------------------------------------------------------------
    // Images, raw images and icons (ui_interface_images.cpp).

    // Pictures by path or string id; what loads is recorded on the handle and released with it.
    static void SetIconByPath(int32_t goId, std::string path, std::string autoGenTag);
    static void SetIconByPathById(int32_t goldId, int32_t pathId, std::string autoGenTag);
    static void SetImageDynamicByPath(int32_t goldId, std::string path);
    static void SetImageDynamicByID(int32_t goldId, int32_t pathId);
    static void ReleaseImage(int32_t goId);
    /// async 1 loads in the background and fades the widget in when the texture arrives.
    static void SetRawImage(int32_t goId, std::string rawImagePath, int32_t async);
    static void SetRawImageById(int32_t goId, int32_t rawImagePathId, int32_t async);
    static void ReleaseRawImage(int32_t goId);

    // The registered image widget.
    static void SetFillAmount(int32_t goId, float val);
    /// Breakable; `completeFunc(selfCtl)` when it ends.
    static void DOFillAmount(int32_t id, float endValue, float duration, binding::LuaFunction completeFunc,
                             binding::LuaTable selfCtl);
    static void SetNativeSize(int32_t goid);
    static void SetImageColorByRGB(int32_t gameObjId, int32_t r, int32_t g, int32_t b);
    /// "#" always goes in front of `color`.
    static void SetImageColorByHEX(int32_t gameObjId, std::string color);
    static void SetImageAlpha(int32_t gId, float a);
    static void SetImageType(int32_t gameObjId, int32_t it);
    /// An empty path takes the material away; the loaded one is not recorded on the handle.
    static void SetImageMaterial(int32_t gameObjId, std::string path);

    // The registered raw-image widget.
    static void SetRawImageNativeSize(int32_t goid);
    static void SetRawImageAlpha(int32_t gId, float a);
    /// Of the raw image on the handle's object.
    static void SetRawImageRaycastTarget(int32_t gId, bool isBlock);
    /// The last screenshot, or no texture.
    static void SetLastCaptureScreen(int32_t goId, bool bRef);
    static void SetUIBlurRawImageColor(int32_t r, int32_t g, int32_t b);

    // Grey and gilding.
    static void SetImageGray(int32_t goID, bool isGray);
    static void SetImageGrayByPath(int32_t goID, std::string path, bool isGray);
    static void SetRawImageGray(int32_t goID, bool isGray);
    /// A `vertexColorAlpha` of 0 or more becomes the raw image's alpha.
    static void SetRawImageGrayByPath(int32_t goID, std::string path, bool isGray, float vertexColorAlpha);
    static void SetGildingMat(int32_t goID, int32_t pathStrID, bool enable, float graylerpVal);
    /// Through the `UIMaterialChange` on the handle's object, its labels too.
    static void ChangeGray(int32_t goid, bool needGray);
    static void ChangeGrayByPath(int32_t goid, std::string path, bool needGray);

    // Pictures from game data: the resources of a card's or hero's builder.
    static void SetDeckIcon(int32_t goId, int32_t heroId);
    static void SetEquipHeroIcon(int32_t goId, int32_t heroId);
    static void SetDeckHeroImage(int32_t goId, int32_t heroId);
    static void SetDeckHeroImageBySkinID(int32_t goId, int32_t SkinID);
    static void SetHeroBigIcon(int32_t goId, int32_t heroId);
    static void SetHeroIllustration(int32_t goId, int32_t heroId);
    /// The second icon for type 2 when there is one.
    static void SetHeroIconByHeroID(int32_t goId, int32_t heroId, int32_t type);
    static void SetHeroIconByHeroIdDynamic(int32_t goId, int32_t heroId, int32_t type);
    static void SetCardIconByCardID(int32_t goId, int32_t cardId);
    static void SetCardIconByCardIdDynamic(int32_t goId, int32_t cardId);
    static void SetPortrait(int32_t goId, int32_t cardId);
    static void SetCardBigPic(int32_t goid, int32_t cardID);
    static void SetLiteCard(int32_t gameObjId, int32_t typeId, int32_t showCost, int32_t needAsync);
    /// The deck texture of the player's hero, as a sprite; nothing when it has none.
    static void SetDeckTexImage(int32_t goId, Ref<Battle::BattlePlayerData> player);
    /// "" when the boss has no builder.
    static std::string GetDeckTexPathByBossId(int32_t bossId);
    static std::string GetDeckIconTexPathByBossID(int32_t bossID);
    /// The screen resources of the boss's builder (its card's, else its hero's); none without either or an entry.
    static std::optional<QVClient::QVCardBuilderResInfos::ResInfo> GetBuilderByBossID(int32_t bossID);
    /// "" when the card or its builder is missing.
    static std::string GetDeckTexPathByCardId(int32_t cardId);
    /// A small card row of the deck or graveyard lists; the card's type id, or 0.
    static int32_t SetCardViewItemInfo(int32_t iconObjId, int32_t nameObjId, int32_t costObjId, int32_t countObjId,
                                       int32_t battlSide, int32_t openType, int32_t cardId, int32_t cardCount,
                                       int32_t luaDataIndex);
    /// The card's description, in its greyed colour when `isGray`.
    static void SetCommonCardDesc(int32_t gameObjId, int32_t uid, int32_t typeId, int32_t descTextId, bool isGray);
    /// The last screenshot, shared to the platforms of the list; the share's result, or -1.
    static int32_t DoShareLastCaptureTexture(int32_t gameObjId, binding::LuaTable platforms);
    // Pictures from game data.
    static void SetEquipIcon(int32_t goId, int32_t equipId);
    static void SetItemFrame(int32_t goId, int32_t rare);
    static void SetClassItem(int32_t goId, int32_t classId, bool needColor);

    // Item pictures.
    /// "" when none.
    static std::string tryGetResPathByItemId(int32_t itemId);
    static void SetImageByItemId(int32_t goId, int32_t itemId, std::string autoGenTag);
    static void SetImageByItemIdDynamic(int32_t goId, int32_t itemId);
    /// 0 without an item row.
    static int32_t getRareLevel(int32_t itemId);
    static std::string tryGetIconFrameByItemId(int32_t itemId);
    /// 0, or -1 when there is no frame or it does not load; not recorded on any handle.
    static int32_t _SetRareImageByItemId(engine::Ref<engine::Image> r, int32_t itemId);
    /// 0, or -1 when the frame does not load or the handle is not registered.
    static int32_t SetRareImageByItemId(int32_t goId, int32_t itemId);

    // ---------------------------------------------------------------------------------------------------------------
    // Lua panels, message boxes and black screens (ui_interface_panels.cpp).
    //
    // Each asks the scripts through a named event; before they bind their events, nothing happens.

    static void OpenFriendChallengeSelection();
    /// The PVP entrance, whose host component is handed to `callback` once the panel has its objects.
    static void OpenPVPEntrance(engine::Delegate<void(engine::Ref<ZR::UIPVPEntrance>)> callback);
    /// The entrance panel's answer: hands over its component, then clears its `isChoseEnter`.
    static void OnOpenPVPEntrance(int32_t gameObjId, binding::LuaTable openParam);
    /// The result panel's answer: hands over its component.
    static void OnOpenBattleResultPanel(int32_t gameObjId, binding::LuaTable openParam);
    static void OpenBattleResultPanel(BattleType battleType, Battle::QVBattleData::E_BATTLERESULT resultType);
    static void OpenFavor();
    static void OpenHongPing();
    static void OpenBlackScreen();
    static void OpenBattleSkillReady();
    static void OpenDeckBuild();
    /// The equipment panel, for a deck or none, and a favour hero or 0.
    static void OnEquip(EquipPanelShowType type, engine::Ref<QVGameDeckMgr::DeckInfo> deck, int32_t favorHeroId);
    static void OpenGenderSelect(engine::Delegate<void()> callBack, bool isSkip);
    static void CloseBlackScreen();
    /// Shows a story by id, with its gender variant, as a main dialogue that may be skipped; `endEvent` runs when it
    /// ends. Nothing happens for an id without a story.
    static void ShowStory(int32_t talkID, engine::Delegate<void()> endEvent);

    static void ShowMessageBox(std::string title, std::string text, engine::Delegate<void()> onYes,
                               std::string btnText);
    /// An absent callback stays absent from the box's table.
    static void ShowConfirmBox(std::string title, std::string text, engine::Delegate<void()> onYes,
                               engine::Delegate<void()> onCancel, std::string okBtnText, std::string cancelBtnTxt);
    static void ShowErrorMessageBox(int32_t errorCode);
    static void ShowLoginQueueTip(int32_t queue, int32_t second, engine::Delegate<void()> cb);
    static void ShowPrizeWindow(engine::Ref<engine::List<engine::Ref<Protocol::PrizeInfoSimple::PrizeSimple>>> prize);
    static void ShowLuaCardDetai(int32_t cardID);
    /// The deck editor, on a deck and with the classes and heroes to choose from.
    static void OpenNewUiEditDeck(engine::Ref<engine::List<int32_t>> classIDs,
                                  engine::Ref<engine::List<int32_t>> heroIDs,
                                  engine::Ref<QVGameDeckMgr::DeckInfo> deckInfo, std::string dataType);
    static void ShowHongPing(engine::ClipWrap wrapMode);
    static void StopHongPing();
    /// `fadeType`: 0 from in to out, 1 in, 2 out.
    static void BlackScreenStartFade(float fadeInTime, float duration, float fadeOutTime,
                                     ZR::FadePicture::FadeType fadeType);
    /// Shows the text of `contentId`; the title is not shown.
    static void AddPopWindow(int32_t titleId, int32_t contentId);
    static void SetDeckBuildCardViewDrag(int32_t state);
    static void OpenShop(int32_t shopID);
    static void SetBlackScreenAlpha(int32_t a);

    /// Hands the component T of a panel's handle to the host callback "callBack" of the panel's open parameters, and
    /// answers with it; none, logged, without such a component. Defined in internal/ui_panel_callback.h.
    template <class T>
    NO_SCRIPT static engine::Ref<T> CommonCallBackFromLua(int32_t gameObjId, binding::LuaTable luaParam);
    /// Runs a callback that the scripts received in a box's table.
    static void InvokeMessageBoxCallBack(engine::Delegate<void()> callBack);

    static void MainBegin();
    static void MainEnd();

    // ---------------------------------------------------------------------------------------------------------------
    // The common card (ui_interface_cards.cpp).
    //
    // The scripts draw the card face and back; each operation fires the Lua event of its own name with four integers:
    // its arguments in order, booleans as 1 or 0, zeros after them. The handles are passed on without a look-up, and
    // the events are dropped while the scripts have not bound theirs.

    /// "CommonCardBackInit".
    static void InitCommonCardBack(int32_t goID, int32_t cardBackID, bool isOne);
    /// "CommonCardInit" with the card's type id and unique id.
    static void InitCommonCard(int32_t goID, int32_t typeID, int32_t uID);
    static void CommonCardShowCount(int32_t goID, int32_t count);
    static void CommonCardShowBack(int32_t goID, int32_t backId, bool isOne);
    /// Toggles the swap mark.
    static void CommonCardSwitchChange(int32_t goID);
    static void CommonCardHideChange(int32_t goID);
    /// Greys the card, or takes the grey away.
    static void CommonCardSetCardGary(int32_t goID, bool isGary);
    static void CommonCardShow(int32_t goID);
    static void CommonCardHide(int32_t goID);
    static void CommonCardShowCardCanUseEffect(int32_t goId);
    static void CommonCardHideCardCanUseEffect(int32_t goId);
    static void CommonCardShowGilding(int32_t goId, int32_t gildingID);
    static void CommonCardHideGilding(int32_t goId);
    /// The one with a table, {goId, scale}, since its scale is not whole.
    static void CommonCardSetScale(int32_t goId, float scale);

    // ---------------------------------------------------------------------------------------------------------------
    // Animation, tweens, particles and models (ui_interface_animation.cpp).

    // Tweens. They hold their objects weakly: a destroyed object ends its tween without callbacks.
    /// Registered; `cb(gameObjId)` when it completes.
    static void DoLocalMove(int32_t gameObjId, float x, float y, float z, float time, binding::LuaFunction cb);
    /// Linear, on unscaled time and kept at battle end; the tween's id for `KillTweener`, 0 without a rect transform.
    static int32_t DoAnchorPos(int32_t gameObjId, float x, float y, float z, float time, binding::LuaFunction cb);
    static void KillTweener(int32_t intId);
    static void TweenMove(int32_t goId, float x, float y, float z, float duration, float delay);
    /// Multiplies the scale by `startValue` at once, then tweens to `endValue` on every axis.
    static void TweenScale(int32_t goId, float startValue, float endValue, float duration);
    static void TweenRotate(int32_t goId, float x, float y, float z, float duration);
    static void TweenScaleTo(int32_t goId, float endVal, float duration);
    /// The image's alpha jumps to `fromAlpha` and cross-fades to `toAlpha` over `duration` seconds of scaled time.
    static void TweenImageFade(int32_t goId, float fromAlpha, float toAlpha, float duration);
    /// `endFunc(0)` when it completes.
    static void TweenCanvasGroupFade(int32_t goId, float endValue, float duration, binding::LuaFunction endFunc);

    // Authored tween animations, enter animations and scale effects.
    /// The number of tween animations restarted; `maxDelay` is the largest duration plus delay among them.
    static int32_t PlayAllGlide(int32_t gameObjId, float& maxDelay);
    static void RestartTweenAnimation(int32_t gameObjId);
    static void StopTweenAnimation(int32_t gameObjId);
    static void PlayLayoutGroupEnterAnimation(int32_t gameObjId);
    static void SetPlayLayoutGroupEnterIsEnablePlay(int32_t gameObjId, bool value);
    static void PlayEffectScale(int32_t gameObjId);

    // Animators.
    static void SetAnimatorTrigger(int32_t gameObjId, std::string name);
    static void SetAnimatorSetBool(int32_t gameObjId, std::string name, bool state);
    static void SetAnimatorSetInt(int32_t gameObjId, std::string name, int32_t value);
    static void SrtAnimatorEnabled(int32_t gameObjId, bool state);
    static void PlayAnimator(int32_t gameObjId, std::string name);
    /// The last clip whose name holds the lower-cased `name`; 0 when none.
    static float GetAnimatorAnimLengtn(int32_t gameObjId, std::string name);
    static void StopPlayback(int32_t gameObjId);

    // Clips of the registered clip player, and simple animations.
    static void PlayAnimationClip(int32_t gameObjId, std::string clipName);
    static void RewindAnimationClip(int32_t gameObjId, std::string clipName);
    static float GetAnimLengthByName(int32_t gameObjId, std::string clipName);
    static void PlaySimpleAnimation(int32_t gameObjId, std::string name);
    static float GetSimpleAnimationLength(int32_t gameObjId, std::string name);
    /// 1 "Once", 2 "Loop", 8 "ClampForever"; any other mode only stops and rewinds.
    static void PlaySimpleAnimationWithWrapMode(int32_t gId, int32_t wrapMode);
    static void StopSimpleAnimation(int32_t gId);
    static bool IsSimpleAnimationPlaying(int32_t gId, std::string stateName);

    // Particles and clip sequences.
    static void PlayParticleSystems(int32_t gameObjId);
    static void StopParticleSystems(int32_t gameObjId);
    static void PlayClipDirector(int32_t gId);
    static void SetClipDirectorInitialTime(int32_t gId, double time);
    static double GetClipDirectorDuration(int32_t gId);
    static void StopClipDirector(int32_t gId);

    // Picture fades.
    /// The fade component cached for `gId` fades the image cached for `imageId`; nothing unless both are known.
    static void StartFade(int32_t gId, int32_t imageId, float fadeInTime, float duration, float fadeOutTime,
                          ZR::FadePicture::FadeType fadeType);
    static void StopFade(int32_t gId);

    // Number effects.
    /// A scale pop from four times the scale; a second call while it runs does nothing.
    static void PlayNumChangeEffect(int32_t gId);
    /// A floating number above the own side's deck or grave.
    static void PlayNumChangeTip(bool isDeck, bool isAdd, int32_t vlaue);

    // Skeletal 2D animations.
    static void PlaySinewAnimation(int32_t goId, std::string startAnimName, std::string idleAnimName);
    static void PlaySinewIdelAnimation(int32_t goId, std::string idleAnimName);
    static void PlaySinewSkeletonAnimation(int32_t goId, std::string startAnimName, std::string idleAnimName);

    // Videos on the UI.
    /// `paramTable` holds `movPath` and `loop`; whether the video opened.
    static bool MovPlayerDoPlay(int32_t gameObjId, binding::LuaTable paramTable);
    static void MovPlayerSetLoop(int32_t gameObjId, bool loop);
    /// An empty path stops whatever plays.
    static void MovPlayerStop(int32_t gameObjId, std::string movPath);

    // Models.
    static void ModelShow(int32_t cardId);
    /// The viewer was clicked.
    static void ModelShowPlayClickAnim();
    /// The viewer shows both: the scripts learn their ids, and the touch listener the model.
    static void ModelShowFinish(Ref<Battle::Entity> cardEntity, Ref<Battle::Entity> koupaiEntity);
    static Ref<Battle::Entity> GetEntity(uint32_t entityId);
    /// Type 1 the ready sequence, 2 the attack, any other the idle one; the sequence's id, -1 for an unknown entity.
    static float ModelShowPlayAnim(uint32_t entityId, int32_t type);
    /// 0 for an unknown sequence.
    static float GetAnimLength(uint32_t seqId);
    static void RemoveEntity(uint32_t entityId);

    // Screen effects.
    static void ArenaSelCardFlyEff(int32_t startGOID, int32_t endGOID, int32_t curveGOID, float mins, float maxs,
                                   float duration);
    /// Point `index` of `count` spaced evenly on a circle around the rect; (0, 0, 0) without a rect transform.
    static void ArenaGetRewardPosByIndex(int32_t count, int32_t rectGOID, int32_t index, float& x, float& y, float& z);
    /// 1 opens the chest, 2 confirms it, 3 shows the first entry, 4 the reward that can be taken.
    static void ArenaPlayTimeLineByType(int32_t dirctGOID, int32_t type);
    /// Keeps the shown texture as the material's "_BackTexture" and loads the new picture.
    static bool PlayEditDeckAnim(int32_t gameObjId, int32_t rawImagePathId, int32_t async);
    static bool IsHomeAnimaEnd();
    /// Off for a frame, then on again.
    static engine::Routine Flash(engine::Ref<engine::SceneObject> gameObj);

    // ---------------------------------------------------------------------------------------------------------------
    // Settings, sound and the board girl (ui_interface_settings.cpp). Each graphics setter stores its value at once and
    // applies it; the volumes are applied and stored by separate operations.

    static void SetFPSHigh(bool isFPSHigh);
    static void SetAntiAliasing(bool isAntiAliasing);
    static void SetBloom(bool isBloom);
    /// Also switches the battle scene's effects, props and outlines.
    static void SetCharShadow(bool isCharShadow);
    /// 0 custom, 1 everything on.
    static void SetQuality(int32_t curQuality);
    /// 1 standard (720 rows), 2 low (480), 3 high (1080), 4 ultra (1440), never above the screen's own height. Any
    /// other level is logged and changes nothing.
    static void SetQualityResolution(int32_t level);
    /// Whether the level is one of the four and fits the screen's own height.
    static bool IsQualityResolutionSupport(int32_t level);
    static bool GetFPSHigh();
    static bool GetAntiAliasing();
    static bool GetBloom();
    static bool GetCharShadow();
    static int32_t GetQuality();
    static int32_t GetQualityResolution();

    /// Plays the clip once on the effects channel and answers with its length; -1 while that clip still plays there,
    /// 0 for an empty path or a clip that does not load.
    static float PlayOneSound(std::string_view clipPath);
    static void StopOneShot();
    /// Applies the effects volume without storing it.
    static void SetSEVolume(float value);
    /// Applies the music volume without storing it.
    static void SetBGMVolumeImmediately(float value);
    /// Stores the music volume without applying it.
    static void SaveBGMVolume(float bgmVolume);
    /// Stores the effects volume without applying it.
    static void SaveSEVolume(float seVolume);
    static float GetMusicVolume();
    static float GetZRSettingBgmVolume();
    static float GetSEVolume();
    static float GetZRSettingSesVolume();

    /// Sends the volumes and the board girl to the server; nothing without a connection.
    static void SaveSettings();
    static void SaveGirlSetting();
    /// Kept until the settings are next sent.
    static void SetBoardGirls(int32_t id);
    static int32_t GetBoardGirl();
    static void SetIs2DLiveBoardGirl(bool value);
    static bool GetIs2DLiveBoardGirl();
    /// Turns on the drag-to-turn component registered for `bodyID`, for the model of `modelID` and the animator on the
    /// object of `animatorId`.
    static void GrilTouchSetUIGirlDrag(int32_t bodyID, int32_t modelID, int32_t animatorId);
    static void GrilTouchSetUIGirlDragEnabled(int32_t bodyID, bool state);
    /// Has the scripts refresh that red point.
    static void RefreshRPState(int32_t id);
    static void SetSevenDaySignRecord(std::string_view data);
    static std::string GetSevenDaySignRecord();
    static bool GetLoginState();
    static std::string GetActiveSceneName();

    // ---------------------------------------------------------------------------------------------------------------
    // The battle screens (ui_interface_battle.cpp): hero-skill caches, tutorial arrows and masks, board and HUD
    // positions in UI space, recommended moves, the players' portraits, the versus panel, the result window and the
    // record version. Out values are 0 whenever what they measure is missing.

    static void CacheHeroSkillCard(int32_t goId, int32_t battleSide);
    static void ClearHeroSkillCardCache();
    static void CacheHeroSkillHandCardRoot(int32_t goId, int32_t battleSide);
    static void ClearHeroSkillHandCardRoot();
    /// The laid-out cards of the own hand; 0 without it.
    static int32_t GetHandCardsCount();
    /// A new card of the type alone.
    static Ref<Battle::ZRCard> GetZRCardByID(int32_t cardId);
    static void SwitchChessInfo(bool isOpen);
    static void PlayWinVoice();
    static void FireEventHideOptionBtn();
    /// Lets the story option bar skip.
    static void SetUICGTalkOption();
    static bool CheckMySideByNetSide(int32_t netSide);
    /// Tells the scripts' click statistics.
    static void LuaRecOperation(Protocol::EClickType type);

    // Tutorial arrows, target buttons and masks.
    /// The put-card arrow of `gameObjId`, between objects found by scene path, with the card.
    static void ShowPutCardArrow(int32_t gameObjId, std::string srcCameraPath, std::string uiCameraPath,
                                 std::string parentRectPath, std::string startObj2DPath, std::string targetObj3DPath);
    /// From the start item to the formation node (side, index), seen by the battle's main camera.
    static void ShowPutCardArrowUI2Battlefield(int32_t gameObjId, int32_t parentGOID, int32_t startControlID,
                                               int32_t side, int32_t index);
    static void ShowArrorUI2UI(int32_t gameObjId, int32_t startGOID, int32_t targetGOID, int32_t parentGOID,
                               bool needHorizental, bool needCard);
    static void ShowUIArrow(int32_t goid, int32_t startControlID, int32_t endCtlID, int32_t parentID,
                            bool needHorizental, bool needAnima, bool needLoop);
    static void SetTargetButtonID(int32_t gameObjId, int32_t targetID, bool autoClear);
    static void ClearTarget(int32_t gameObjId);
    /// The mask takes the target's place and size, and its image becomes sliced.
    static void SetBlackMaskArea(int32_t targetID, int32_t maskID);

    // Board and HUD positions, as local points of the parent's rect seen by the UI camera.
    /// The centre of the formation node's collider.
    static void GetFormationNodeUIPos(int32_t parentGOID, int32_t side, int32_t index, float& x, float& y, float& z);
    static void FormationNodeWH(int32_t parentGOID, int32_t side, int32_t index, float& w, float& h);
    /// The hero's life widget at the hero index; else with `proType` 1 the attack number of the unit's info.
    static void GetHUDPos(int32_t parentGOID, int32_t side, int32_t index, int32_t proType, float& x, float& y,
                          float& z);

    // Recommended moves of replays and tutorials.
    /// Entries {side, index, isRecommend, showType?, push? (bits of directions 1 to 4), modelTrail? ({side, index,
    /// type}, ...)}; an entry's trails go before its recommendation and push arrows.
    static void ShowRecommendGrids(binding::LuaTable luaList);
    /// Entries {side, index, showType}.
    static void ShowRecommendSelectSlot(binding::LuaTable luaList);

    // Battle players, the versus panel, the result and the record version.
    /// The skin's record when `skinId` is not 0 (none for a missing skin), else the hero's.
    static std::optional<QVCardBuilderResInfos::ResInfo> GetPlayerResInfoById(int32_t playerId, int32_t skinId);
    static std::string GetBattlePlayerAni2DModelPath(int32_t playerId, int32_t skinId);
    static std::string GetBattlePlayerBigPicPath(int32_t playerId, int32_t skinId);
    /// The own player's type, else the tower run's hero.
    static int32_t GetCurPlayerTypeID();
    static int32_t GetCurPlayerSkinID();
    /// Name, talk (when `talkGoId` is not 0), picture and class icon of the side's player.
    static void InitVSPanel(int32_t nameGoId, int32_t talkGoId, int32_t jobGoId, int32_t bigPicGoId,
                            int32_t playerSide);
    /// The two lines of the hero pairing's talk in a live battle; false without them.
    static bool TryMatchPVP(int32_t p1TalkGoId, int32_t p2TalkGoId);
    static Ref<ZR::UIBattleResult> GetBattleResultClass(int32_t gameObjId);
    /// From the global value "VideoVersion" "a.b": a and b with their low 8 and 12 bits inverted, in hexadecimal.
    static std::string GetRecordVersion();

    // ---------------------------------------------------------------------------------------------------------------
    // Game data, the campaign's map and stages, the tower and the RPG mode (ui_interface_modes.cpp).

    // Lookups of game data and rewards.
    /// One new prize for each line of the last stage's reward; a new empty list without one.
    static Ref<List<Ref<ZRPrize>>> GetPrizeList();
    static void ResetPrizeInfo();
    /// One new prize for each entry, 1 to the list's length, from its keys `itemId` and `count`.
    static Ref<List<Ref<ZRPrize>>> PrizeSimplesToZRPrize(binding::LuaTable simples);
    static Table::RowList<Table::RewardPoolDefine> GetRewardPoolDefines(int32_t id);
    /// Nil for a missing row, which the table store logs.
    static Ref<Table::InfiDifficultyDefine> GetInfiDifficultyByID(int32_t id);
    /// Nil for a missing row, which the table store logs.
    static Ref<Table::InfiScoreDefine> GetInfiScoreByID(int32_t id);
    /// The chapters of one type, in table order.
    static Ref<List<Ref<ChapterData>>> GetChapterDatasByEType(int32_t iType);
    /// The key's text with the player's placeholders filled; empty for a missing key.
    static std::string PVEDataGetText(std::string text);
    /// As `PVEDataGetText`, with each backslash and n made a line break.
    static std::string PVEDataGetCondStr(std::string CondStr);

    // Campaign and RPG stages, and the section map window.
    /// Lets the selected stage's opening story play first, then asks for the battle of these ids.
    static void PVEDataCreatePVERoom(int32_t chapterID, int32_t sectionID, int32_t stageID, int32_t deckId,
                                     int32_t heroID);
    /// A stage of the story chapters asks for a confirmation first.
    static void EnterRPGStage(int32_t stageId);
    /// Tells the scripts (cid, sid, isWin as 1 or 0, 0).
    static void RPGMapDataMgrParserPVEComplete(int32_t cid, int32_t sid, bool isWin);
    /// Sends `ZRGE_MapEventComplete` at once.
    static void PVEDataSendMessageMapEventComplete();
    /// The scripts have opened the map panel on `gameObjId`.
    static void OnOpenChapterGame(int32_t gameObjId, int32_t chapterID, int32_t sectionID, int32_t stageID);
    static void PVEOpenDeck(int32_t panelID);
    static void PVEOpenEquip(int32_t panelID);
    static void PVETitleBackClick(int32_t panelID);
    /// A timed scroll of the list on `scrollGOID` toward the row `itemGOID`, then `fun`; nothing, and no call, without
    /// the list's mover or the row's rect.
    static void PVEMapUpdateStageItemPos(int32_t scrollGOID, int32_t itemGOID, float time, binding::LuaFunction fun);

    // The infinite tower.
    static void InfiOpen();
    static void OpenInfiTreasure();
    static void OpenInfiCardUpgrade(int32_t cid);
    static void OnTitleClickTreasure();
    /// The panel's script hands its host panel to `callBack`.
    static void OpenInfiInnerPanel(std::string panelName, Delegate<void(Ref<ZR::PanelInfiTowerBase>)> callBack);
    /// Shows the tower panel on the object and hands it its data; `luaParam` is not read.
    static void OnOpenInfiInnerPanel(int32_t gameObjId, binding::LuaTable luaParam);
    /// Passes a tower event choice to the scripts, which build and send the request.
    static void SendSelEvent(int32_t evtIdx, int32_t order, int32_t optionalId, int32_t slot, bool isGiveUp);
    static void SelInfiClass(int32_t id);
    /// The screen targets of the map's flight effects; a handle without a rect clears its target.
    static void InfiRefreshEfxTargetPos(int32_t res, int32_t hp, int32_t deck, int32_t treasure);
    static void InfiShowMapBackBtn(bool isShow);
    /// Shows the hero model on the object's raw image.
    static void InfiSetModel(int32_t goid, int32_t modelID);
    static void InfiDeleteModel();
    static void InfiReleaseModel();

    // Development.
    /// Asks the server to pass the stage of chapter 1.
    static void DebugSkipPVE(int32_t id);
    /// Writes the bundle and asset reference counts under the file root.
    static void DumpRefCount();
    /// Writes the reference counts' changes since the last snapshot under the file root.
    static void DumpSnapShot();
    /// Logs the text compressed, as lower-case hexadecimal without leading zeros.
    static void TestTTTT(std::string s);

    // ---------------------------------------------------------------------------------------------------------------
    // End of the topics.
};

}  // namespace QVClient::LuaInterface
