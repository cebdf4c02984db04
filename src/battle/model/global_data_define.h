// The battle's constants: camp values, board size, invalid markers, layers and play speeds.
//
//   if (side == GlobalDataDefine::BATTLECAMP_ME()) ...

#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/runtime/prelude.h"

namespace QVClient::Battle {

class GlobalDataDefine {
public:
    GlobalDataDefine() = delete;

    /// Sorting layer of a UI panel that names none.
    static inline const std::string DEFAULT_UILAYER = "Default";
    /// The 3D battlefield's layer; the battle camera's ray caster hits only it.
    static inline const std::string BATTLEFIELD_3D_LAYER = "Chess";
    /// Given to a character's renderers while they show above the black mask.
    static inline const std::string BATTLE_SPELLCARD_LAYER = "BlackMask";
    static constexpr uint32_t INVALID_ID = 4294967295u;
    static constexpr float INVALID_FLOAT = std::numeric_limits<float>::max();
    /// The object of an entity without a model.
    static inline const std::string BATTLE_PLACEHOLDER_ASSETNAME = "BATTLE_PLACEHOLDER_GO";
    static constexpr int32_t FREE_BATTLE_POS = std::numeric_limits<int32_t>::min();
    /// The number of sides, and the modulus of the alliance tests.
    static constexpr int32_t BATTLE_MAX_SIDE = 2;
    static constexpr int32_t BATTLE_MAX_CAMP = 2;
    /// Unit positions in a line.
    static constexpr int32_t BATTLE_MAX_ROW = 3;
    /// Lines in a camp.
    static constexpr int32_t BATTLE_MAX_COL = 2;
    static constexpr int32_t BATTLE_PTR_INVALID = -1;
    static constexpr int32_t CONTROL_SKILLBUFF_ID = -999;
    /// A unit's idle status, which haste and the deployment phase remove.
    static constexpr int32_t IDLE_SKILLBUFF_ID = 999999;
    /// Added to a silenced unit's passive buffs.
    static constexpr int32_t SILENCE_SKILLBUFF_ID = 1000015;
    /// The hero type id of a player without a hero.
    static constexpr int32_t NO_HERO_DUMMYID = 999;
    static constexpr int32_t BATTLE_CAMP_INVALID = -1;
    /// Camp values by camp index 0 to 3.
    static inline const std::vector<int32_t> campInit{1, 2, 3, 4};
    /// The game speed outside battles.
    static constexpr float NORAML_SPPED = 1.0f;
    static constexpr float BATTLE_DEFAULT_SPEED = 1.5f;
    /// A battle counts as sped up when its speed is exactly this.
    static constexpr float BATTLE_SPEEDUP_SPEED = 1.8f;
    /// The hero-skill id that stands for none.
    static constexpr float NO_HEROSKILL_ID = 99999.0f;
    static inline const std::string BATTLE_CAHR_SHADER_ASSETNAME = "Shader/ShaderVariants/battleChar";
    static constexpr int32_t INVALID_INT = std::numeric_limits<int32_t>::min();
    /// What the push and camp lookups answer for no node; not -1.
    static constexpr int32_t INVALID_INDEX = std::numeric_limits<int32_t>::min();

    /// The engine's layer number of `BATTLEFIELD_3D_LAYER`.
    static int32_t BATTLEFIELD_3D_LAYERINT();
    /// All three components at negative infinity.
    static Vec3 INVALID_VECTOR3();
    /// Element `index` of `campInit`.
    static int32_t GetCampValueByIndex(int32_t index);
    static int32_t BATTLECAMP_ME();
    static int32_t BATTLECAMP_ENEMY();
    static int32_t BATTLECAMP_ALLY();
    static int32_t BATTLECAMP_HOSTILE();
};

}  // namespace QVClient::Battle
