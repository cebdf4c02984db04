/*
 * Defines the constants that cannot stand in the header: the build's pack key and two lists of
 * names.
 */
#include "boot/data/game_consts.h"

#include "keys/pack_key.h"

namespace ZR::Framework {

const std::string_view GameConsts::pakKey = BRINDLEMOOR_PACK_KEY;
const std::vector<std::string> GameConsts::persistentBundles = {"shader.dat", "font/fzckjw.dat", "font/msyhbd.dat"};
const std::vector<std::string> GameConsts::CustomAssetTag = {"BATTLE_PLACEHOLDER_GO"};

}  // namespace ZR::Framework
