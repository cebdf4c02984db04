// What the game derives from to put a clip of its own into a sequence: an asset with the authored settings, and a
// behaviour that acts on them during one run.
//
//   class Flash : public ClipAsset {
//   public:
//       AUTHORED ExposedReference lamp;
//       Ref<ClipBehaviour> CreateBehaviour(Ref<SequenceGraph> graph, Ref<SceneObject> owner) override {
//           return Make<FlashBehaviour>(graph->Resolve<Lamp>(lamp));
//       }
//   };
//
// The hooks come in this order; within each step, by tracks and then by clips:
//
//   a run begins   every `CreateBehaviour`, then every `OnGraphStart`
//   each frame     `OnClipStop` of the clips that were left, `OnClipStart` of those that were entered,
//   `OnPrepareFrame`,
//                  the animation and activation tracks, `OnProcessFrame`
//   a pause        `OnClipStop` of the playing clips, which start again in the first frame after it
//   a run ends     `OnClipStop` of the playing clips, then every `OnGraphStop`, then every `OnDestroy`
//
// A hook may do anything to the director, whose state and time change at once, but a run's hooks never nest. After a
// pause or a seek the frame is finished first, so a pause that is taken back within it stops nothing. After a stop or a
// destruction the rest of the frame is dropped. An exception is logged and ends only its hook.

#pragma once

#include <string>

#include "engine/scene/asset.h"

namespace engine {

class SceneObject;
class SequenceGraph;

/// A link from a sequence, which belongs to no scene, to something in one. Each director fills it in by its name.
struct ExposedReference {
    AUTHORED std::string name;
    /// For a director that has no such name.
    AUTHORED Ref<Asset> fallback;
};

class ClipBehaviour : public Object {
public:
    virtual void OnGraphStart() {}
    /// At the clip's start or wherever a seek enters it, and again each time a paused director resumes inside it.
    virtual void OnClipStart() {}
    virtual void OnPrepareFrame(float /*deltaTime*/) {}
    virtual void OnProcessFrame(float /*deltaTime*/) {}
    /// Once for each `OnClipStart`.
    virtual void OnClipStop() {}
    virtual void OnGraphStop() {}
    virtual void OnDestroy() {}

    // These answer from `OnGraphStart` on.
    Ref<SequenceGraph> Graph() const;
    /// The clip's length on its track.
    double ClipDuration() const { return place.duration; }
    /// How far into the clip's content the latest frame was.
    double ClipTime() const { return place.time; }
    /// From 0 to 1, by the clip's fades.
    float ClipWeight() const { return place.weight; }
    /// What the director binds to the clip's track.
    Ref<Asset> TrackBinding() const;

private:
    friend class SequenceGraph;

    // Kept in one member, so that derived classes are free to use these names.
    struct Place {
        Weak<SequenceGraph> graph;
        std::string track;
        double duration = 0;
        double time = 0;
        float weight = 0;
    } place;
};

class ClipAsset : public Asset {
public:
    /// Called once for each run, with the director's object. None, as here, for a clip that needs no hooks.
    virtual Ref<ClipBehaviour> CreateBehaviour(Ref<SequenceGraph> graph, Ref<SceneObject> owner);
    /// The length of its content, for a clip that gives no duration of its own.
    virtual double Duration() const;
};

}  // namespace engine
