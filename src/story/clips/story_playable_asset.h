// The bases of every story clip: the asset that carries one part record in a story sequence, and the behaviour that
// acts on it during a run. A text line ends the clips of its phase early through `DoEnd`.
//
//   class StoryPlayableAudio : public StoryPlayableAsset {
//   public:
//       AUTHORED Ref<TimeLineStep::AudioPart> part;
//       Ref<TimeLineStep::Part> GetPart() override;
//   };

#pragma once

#include "core/runtime/prelude.h"
#include "engine/sequence/clip_asset.h"
#include "story/time_line_step.h"

namespace ZR::Framework {

class StoryPlayableAssetBehaviour : public engine::ClipBehaviour {
public:
    /// Marks the clip ended early. An override calls this first.
    virtual void DoEnd();
    /// Whether the clip may end now.
    virtual bool DoPreProcessEnd();

    bool isEnd = false;
};

class StoryPlayableAsset : public engine::ClipAsset {
public:
    using OnEnd = Delegate<void()>;
    using OnPreProcessEnd = Delegate<bool()>;

    /// A plain behaviour. A concrete clip makes its own, hands it the part and binds the two callbacks to it.
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;

    /// The clip's part record; none for the base.
    virtual Ref<TimeLineStep::Part> GetPart();
    /// Asks the behaviour made last to finish at once what it would do over its length.
    virtual void DoEnd();
    /// Whether the behaviour made last may end now; true when there is none.
    virtual bool PreProcessEnd();

    /// Bound to `DoEnd` of the behaviour made last.
    OnEnd onEnd;
    /// Bound to `DoPreProcessEnd` of the behaviour made last.
    OnPreProcessEnd onPreProcessEnd;
    /// The clip lies in a branch, and acts on `DialogManager::ownerObj`.
    AUTHORED bool isSubTimeline = false;
};

}  // namespace ZR::Framework
