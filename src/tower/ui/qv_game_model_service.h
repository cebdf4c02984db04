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
    /// The stage's component; none until it has been created.
    Ref<InfiModel> m_modelStageCtl;
};

}  // namespace ZR
