// How battle code reaches the scene objects it did not make: the per-model caches of unit models by the model
// object's instance id, the battlefield node caches, the camera rig, the battle UI anchors, the two hand fans, the
// hero-skill card objects and the UI nodes that the Lua scripts name.

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/scene/scene_caches.h"
#include "core/runtime/battle_lifecycle.h"
#include "core/runtime/singleton.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Animator;
class BoxCollider;
class Camera;
class Collider;
class Material;
}  // namespace engine

namespace QVClient {
class UIHandCardList;
}

namespace QVClient::Battle {

class BattleCameraManager;
class BattleFieldsCache;
class FormationNode;

class GoCacheMgr : public QVSingleton<GoCacheMgr>, public IBattleInitFunc {
public:
    GoCacheMgr();

    void Init() override;
    void UnInit() override;
    /// Resolves the battle character shader's property ids.
    void InitOnBattleStart() override;
    /// Clears the model caches, the battlefield and camera, the Lua UI nodes and the hand fans; the UI anchors and the
    /// hero-skill maps stay.
    void UnInitOnBattleEnd() override;

    /// A duplicate id logs an error and the new cache replaces the old.
    void CacheNode(int32_t goId, Ref<BattleModelCache> cacheCom);
    /// None when absent.
    Ref<BattleModelCache> RemoveCache(int32_t goId);
    void CacheBattleField(Ref<BattleFieldsCache> bf);
    void ClearBattleFieldCache();
    void CacheBattleCamera(Ref<BattleCameraManager> cameraCom);
    void ClearBattleCameraCache();
    void CacheUIAnchor(Ref<BattleUIAnchorCache> cache);
    void ClearUIAnchor();
    /// Entry i for side i + 1.
    void CacheHandCardList(std::vector<Ref<UIHandCardList>> list);
    /// The battle's screen gives its fans up as it goes, as at a logout.
    void ClearHandCardList();
    /// False once the fans have been given up, until a battle's screen hands its own over.
    bool HoldsHandCardLists() const;
    void CacheHeroSkillCard(int32_t goId, int32_t battleSide);
    void ClearHeroCardList();
    void CacheHeroSkillHandCardRoot(int32_t goId, int32_t battleSide);
    void ClearHeroSkillHandCardRoot();
    /// False, keeping the earlier entry, for a name already stored.
    bool CacheLuaUINode(int32_t goId, std::string nodeName);

    std::optional<Vec3> GetHangPointPosByName(int32_t insId, const std::string& name);
    std::optional<Vec3> GetHangPointScaleByName(int32_t insId, const std::string& name);
    std::optional<Quat> GetHangPointRotationByName(int32_t insId, const std::string& name);
    Ref<engine::Animator> GetAnimator(int32_t insId);
    Ref<engine::BoxCollider> GetBoundingDesc(int32_t insId);
    /// The hang point named "Effect".
    Ref<Transform> GetEffectTrans(int32_t insId);
    std::vector<BattleModelCache::RendererInfoCache> ForEachRenderInfo(int32_t insId);
    std::vector<Ref<BattleModelCache>> ForEachCacheBattleModelCache();
    /// Zero when no battlefield is registered.
    Vec3 BattleFieldsCachePosition();
    Ref<engine::Collider> GetOperationCollider(int32_t side, int32_t slotIdx);
    Ref<Transform> GetSlotFanBanInitTrans(int32_t side, int32_t slotIdx);
    Ref<Transform> GetSlotCharInitTrans(int32_t side, int32_t slotIdx);
    Ref<Transform> GetSlotKouPaiInitTrans(int32_t side, int32_t slotIdx);
    Ref<Transform> GetFullBattleFieldNode(int32_t side);
    Ref<Transform> GetHalfBattleFieldNode(int32_t side);
    Ref<Transform> GetXLineNode(int32_t side, int32_t rowIdx);
    Ref<Transform> GetYLineNode(int32_t side, int32_t colIdx);
    Ref<FormationNode> GetFormatioinNode(int32_t side, int32_t idx);
    Ref<engine::Camera> BattleMainCamera();
    Ref<Transform> GetHandCardArea(int32_t side);
    Ref<Transform> GetDeckPointer(int32_t side);
    Ref<Transform> GetGravePointer(int32_t side);
    Ref<Transform> GetDrawPointer1(int32_t side);
    Ref<Transform> GetDrawPointer2(int32_t side);
    Ref<Transform> GetReturnPointer1(int32_t side);
    Ref<Transform> GetReturnPointer2(int32_t side);
    Ref<Transform> GetShowCardPointer(int32_t side);
    Ref<Transform> GetLeftMargin();
    Ref<Transform> GetRightMargin();
    Ref<Transform> GetLeftScreen();
    Ref<Transform> GetRightScreen();
    Ref<Transform> GetMiddleAnchor();
    /// Side 1 own, 2 enemy; none when that fan is not stored.
    Ref<UIHandCardList> GetHandCardList(int32_t battleSide);
    Ref<Transform> GetHeroSkillHandCardRootTrans(int32_t battleSide);
    /// None when no object is stored under the name.
    Ref<Transform> GetLuaUINode(const std::string& nodeName);

    /// The component of type T on the object, added when missing.
    template <class T>
    NO_SCRIPT static Ref<T> GetOrCreateComponent(Ref<SceneObject> targetNode) {
        return targetNode ? targetNode->template GetOrAddComponent<T>() : nullptr;
    }
    void InitBattleModelShaderID();
    /// Copies the battle character shader's properties from one material to another.
    bool CopyBattleShaderPropert(Ref<engine::Material> destMat, Ref<engine::Material> srcMat);

    std::vector<std::string> BattleShaderTextureName;
    std::vector<std::string> BattleShaderColorName;
    std::vector<std::string> BattleShaderFloatName;
    /// The shader property ids of the three name lists, in the same order; filled at battle start.
    static std::vector<int32_t>& BattleShaderTexturePropIDList();
    static std::vector<int32_t>& BattleShaderColorPropIDList();
    static std::vector<int32_t>& BattleShaderFloatPropIDList();

private:
    std::map<int32_t, Ref<BattleModelCache>> mDictCacheCom;
    Ref<BattleFieldsCache> bfCache;
    Ref<BattleCameraManager> cameraComponent;
    Ref<BattleUIAnchorCache> uIAnchorCache;
    std::optional<std::vector<Ref<UIHandCardList>>> handCardListCache;
    std::map<int32_t, int32_t> mHeroSkillCardCache;
    std::map<int32_t, int32_t> mHeroSkillHandCardRoot;
    std::map<std::string, int32_t> mLuaUINodeCacheDict;
};

}  // namespace QVClient::Battle
