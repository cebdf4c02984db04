// The one model stage of the tower screens: a scene object with its own camera that renders one 3D character into a
// render texture, which a panel's raw image shows. The stage is made on first use and reused for every model.
//
//   QVGameModelService::Instance()->SetRenderTexture(modelImage, row->CampModelInfo);
//   QVGameModelService::Instance()->DeleteHero();   // when the panel goes

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/runtime/prelude.h"
#include "core/runtime/singleton.h"

namespace engine {
class RawImage;
}  // namespace engine

namespace ZR {

class InfiModel;

class QVGameModelService : public Framework::Singleton<QVGameModelService> {
public:
    /// Shows the model in `ctl`, making the stage first when there is none.
    void SetRenderTexture(Ref<engine::RawImage> ctl, int32_t modelInfoId);
    /// Nothing without a stage.
    void SetActive(bool isActive);
    /// Empties the stage; nothing without one.
    void DeleteHero();
    /// Destroys the stage; nothing without one.
    void ReleaseModelCache();
    /// Creates the stage asynchronously; `callback` runs when it exists.
    void InitModelStage(Delegate<void()> callback);

    std::string blueprintPath = "UI/InfiniteTower/InfiCommonItemBlueprint/Infi3DModel";

private:
    /// A model asked for while the stage is still being made.
    struct PendingModel {
        Weak<engine::RawImage> ctl;
        int32_t modelInfoId = 0;
    };

    void ShowOnStage(const Ref<engine::RawImage>& ctl, int32_t modelInfoId);
    void OnStageCreated(Ref<SceneObject> go);

    /// The stage's component; none until it has been created.
    Ref<InfiModel> m_modelStageCtl;
    /// Only one stage is made at a time; the requests made meanwhile are served in order when it is there.
    bool stageCreating = false;
    std::vector<PendingModel> pendingModels;
    std::vector<Delegate<void()>> stageCallbacks;
    /// Released while it was being created: the stage is destroyed when it arrives, unless asked for again.
    bool releaseOnArrival = false;
};

}  // namespace ZR
