// The bus events of the sequence player: a sequence instance starts or ends, reaches a hit point, starts or ends a
// move, or passes a legacy cue (camera, cut-in, sound).

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/runtime/prelude.h"
#include "events/game_event.h"

namespace QVClient::Battle {

class HitEffectInfo;

/// The state carried by events 16 and 18.
enum class E_DURATIONSTATE : int32_t {
    START = 0,
    EXIT = 1,
};

/// The weapon of a hit, by which hit sounds are chosen. `Max` means no hit event.
enum class E_ATTACK_TYPE : int32_t {
    None = 0,
    Sword = 1,
    Spear = 2,
    HitStone = 3,
    HitMetal = 4,
    Arrow = 5,
    Gun = 6,
    Boxing = 7,
    Claw = 8,
    Bite = 9,
    Peck = 10,
    Energy = 11,
    Burn = 12,
    Frozen = 13,
    Whipping = 14,
    Max = 15,
};

enum class E_LEGACYEVENTTYPE : int32_t {
    CAMERA = 0,
    CAMERASHAKE = 1,
    CUTIN = 2,
    TIMELINE = 3,
    UIINTER = 4,
    SOUND = 5,
    ONESOUND = 6,
    ALPHA = 7,
};

struct ActionSeqPlayEvent : Scope::GameEvent<Scope::E_GameEvent::ActionSeq_Play> {
    uint32_t InsId = 0;
    E_DURATIONSTATE state = E_DURATIONSTATE::START;
    uint32_t CasterEntityID = 0;
};

struct ActionSeqHitEvent : Scope::GameEvent<Scope::E_GameEvent::ActionSeq_Hit> {
    uint32_t AttackerId = 0;
    uint32_t VictimId = 0;
    uint32_t HostId = 0;
    uint32_t InsId = 0;
    int32_t HitIndex = 0;
    int32_t HitTotalCnt = 0;
    E_ATTACK_TYPE attackType = E_ATTACK_TYPE::None;
    Ref<HitEffectInfo> hitEfxInfo;
    /// The striker's area-target ids at the moment of the hit; none when it has no set.
    std::optional<std::vector<uint32_t>> idList;

    /// True when `idList` is present and holds the id.
    bool AOETargetContains(uint32_t id) const;
};

struct ActionSeqMoveEvent : Scope::GameEvent<Scope::E_GameEvent::ActionSeq_MoveEvent> {
    uint32_t InsId = 0;
    E_DURATIONSTATE state = E_DURATIONSTATE::START;
    uint32_t CasterEntityID = 0;
};

struct ActionSeqLegacyEvent : Scope::GameEvent<Scope::E_GameEvent::ActionSeq_LegacyEvent> {
    E_LEGACYEVENTTYPE legacyType = E_LEGACYEVENTTYPE::CAMERA;
    float PlayTime = 0;
    std::string Value;
    std::string Dummy;
    uint32_t entityID = 0;
};

}  // namespace QVClient::Battle
