// The sequence events that move their caster while the play time covers them: along a path shaped by curves to a
// target position, or along its own facing for a set distance. Both fire event 18 when the move starts and ends.

#pragma once

#include <cstdint>
#include <optional>

#include "battle/scene/sequences/action_sequence.h"
#include "battle/scene/sequences/sequence_events.h"
#include "engine/math/curve.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace QVClient::Battle {

class Entity;
class IHangType;

class MoveEventBase : public ActionSeqEvent {
public:
    enum class MoveType : int32_t {
        /// To a target position.
        Path = 0,
        /// Along the caster's facing.
        Direction = 1,
    };

    /// One play's move, laid out when the move is entered.
    class Context : public SequenceContext {
    public:
        /// From the caster to its target when the move began.
        float MaxDistance = 0;
        /// A unit vector.
        Vec3 MovingDir;
        /// Where the path is laid out from.
        Vec3 StartWorldPos;
        /// The caster's rotation when a UI move began.
        Quat StartRotation;
        /// The caster's position when the move began.
        Vec3 LastWorldPos;

    protected:
        void OnReturnToPool() override;
    };

    void OnEnter(ActionWorkingData& wd, int32_t evtId) override;
    void OnUpdate(ActionWorkingData& wd, int32_t evtId, float fCurTime, float prevTime, float scaledLength) override;
    void OnExit(ActionWorkingData& wd, int32_t evtId) override;

    virtual void DoChangeDirWhenInit(Entity& e, Context& context, ActionWorkingData& wd) = 0;
    virtual void DoChangeDirWhenSample(Entity& e, Context& context, float timeSampleIndex, ActionWorkingData& wd,
                                       Vec3& deltaPos) = 0;
    /// The direction the arc lifts along.
    virtual Vec3 GetUpDir(Entity& e, Context& ctx);

    /// Lays the move out from where the caster stands now.
    void _initMovingInfo(ActionWorkingData& wd);
    /// Places the caster at a progress of the move, 0 to 1.
    void Sample(ActionWorkingData& wd, float timeSampleIndex);
    /// Puts the caster where the move ends.
    void SetFinalStatus(ActionWorkingData& wd);
    void _fireEvent(ActionWorkingData& wd, E_DURATIONSTATE state);

    /// Share of the path distance covered at a progress; all of it without a curve.
    AUTHORED std::optional<engine::Curve> horizentalCurve;
    /// Share of `MaxHeight` lifted at a progress; all of it without a curve.
    AUTHORED std::optional<engine::Curve> verticalCurve;
    /// For UI moves: from facing along the movement (0) to the target rotation (1).
    AUTHORED std::optional<engine::Curve> controlCurve;
    AUTHORED float MaxHeight = 0;
    /// Of a `Direction` move.
    AUTHORED float speed = 0;
    /// Of a `Direction` move, whose distance is `moveTime` × `speed` × `speedCurve`.
    AUTHORED float moveTime = 0;
    /// Share of a `Direction` move's distance at a progress; a curve without keys does not move.
    AUTHORED engine::Curve speedCurve;
    AUTHORED MoveType moveType = MoveType::Path;
    /// Where a `Path` move goes, and the target rotation of a UI move; none keeps the target the entity was given.
    AUTHORED Ref<IHangType> targetPointType;
    /// The path is laid out from the target back to the caster.
    AUTHORED bool ReverseMoving = false;
    /// The move turns the caster as well.
    AUTHORED bool ChangeDir = false;

private:
    /// The caster's position at a progress of a `Direction` move.
    Vec3 DirectionPosition(Entity& e, const Context& context, float timeSampleIndex) const;
};

/// Moves a world entity on the board, turning it once towards the movement.
class MoveEvent : public MoveEventBase {
public:
    void DoChangeDirWhenInit(Entity& e, Context& context, ActionWorkingData& wd) override;
    void DoChangeDirWhenSample(Entity& e, Context& context, float timeSampleIndex, ActionWorkingData& wd,
                               Vec3& deltaPos) override;
    Vec3 GetUpDir(Entity& e, Context& ctx) override;
};

/// Moves an entity on a UI canvas, turning it gradually from along the movement into the target rotation.
class UIMoveEvent : public MoveEventBase {
public:
    void DoChangeDirWhenInit(Entity& e, Context& context, ActionWorkingData& wd) override;
    void DoChangeDirWhenSample(Entity& e, Context& context, float timeSampleIndex, ActionWorkingData& wd,
                               Vec3& deltaPos) override;
    Vec3 GetUpDir(Entity& e, Context& ctx) override;
};

}  // namespace QVClient::Battle
