/*
 * Looks up a model path by use type in the builder's list.
 */
#include "battle/scene/misc_builders.h"

#include "battle/model/unbuilt.h"
#include "battle/scene/action_sequence.h"

namespace QVClient {

std::string KouPaiBuilder::GetKouPaiPath(int32_t useType) {
    // The first entry wins when two share a use type; no match gives an empty path.
    for (const KouPaiInfo& info : KouPaiInfoList)
        if (static_cast<int32_t>(info.useType) == useType) return info.modelPath;
    return "";
}

Ref<Battle::ActionSequence> UIEffectBuilder::GetMagicCardShowSequence(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

}  // namespace QVClient
