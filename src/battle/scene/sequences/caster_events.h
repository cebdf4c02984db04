// The sequence events that act on the caster itself or make an entity beside it: a material put on its renderers and
// driven over the event, an extra turn along curves, and a new entity that starts playing at once.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/scene/builders/action_seq_builder.h"
#include "battle/scene/sequences/action_sequence.h"
#include "core/runtime/prelude.h"
#include "engine/math/curve.h"

namespace engine {
class Material;
class PropertyBlock;
}  // namespace engine

namespace QVClient::Battle {

class Entity;

/// Puts a copy of a material on the caster's renderers, drives its float properties over the event and, at the
/// exit, hides the caster or gives the renderers their own materials back.
class ChangeMatEvent : public ActionSeqEvent {
public:
    /// A float property driven along a curve over the event's normalised time.
    struct FloatMatModifier {
        std::string ValueName;
        engine::Curve lerpCurve;
    };

    class Context : public SequenceContext {
    public:
        Context();

        /// Made with the context and reused.
        Ref<engine::PropertyBlock> renderChangeBlock;
        /// The copies made in this play; destroyed with the context.
        Ref<List<Ref<engine::Material>>> targetMatInsList;

    protected:
        void OnReturnToPool() override;
    };

    void OnEnter(ActionWorkingData& wd, int32_t evtId) override;
    void OnUpdate(ActionWorkingData& wd, int32_t evtId, float fCurTime, float prevTime, float scaledLength) override;
    void OnExit(ActionWorkingData& wd, int32_t evtId) override;

    AUTHORED Ref<engine::Material> targetTemplate;
    AUTHORED std::vector<std::string> KeywordsList;
    AUTHORED std::vector<FloatMatModifier> floatList;
    AUTHORED bool ExitRevert = false;
    AUTHORED bool ExitInvisible = false;
    AUTHORED bool excludeEfxRenderer = false;
    AUTHORED std::string gameObjTag;
};

/// Turns the caster further at every sample by the curves' angles in degrees (z, y and x).
class ExtraRotateEvent : public ActionSeqEvent {
public:
    void OnUpdate(ActionWorkingData& wd, int32_t evtId, float fCurTime, float prevTime, float scaledLength) override;
    void OnExit(ActionWorkingData& wd, int32_t evtId) override;

    AUTHORED engine::Curve movingCurve;
    AUTHORED engine::Curve yAxisCurve;
    AUTHORED engine::Curve xAxisCurve;

private:
    void Sample(ActionWorkingData& wd, float t);
};

/// Makes an entity hosted by the caster and starts a sequence on it; the entity then lives its own life.
class GenEntityEvent : public ActionSeqEvent {
public:
    class Context : public SequenceContext {
    public:
        Ref<Entity> GenEntity;

    protected:
        void OnReturnToPool() override;
    };

    void OnEnter(ActionWorkingData& wd, int32_t evtId) override;

    AUTHORED Ref<ActionSeqBuilder> builderCfg;
    AUTHORED ActionSeqBuilder::E_SEQTAG defaultPlay = ActionSeqBuilder::E_SEQTAG::MAX;
};

}  // namespace QVClient::Battle
