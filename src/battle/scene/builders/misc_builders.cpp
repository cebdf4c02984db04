/*
 * Finds a model path by use type and a magic card's show sequence by effect index.
 */
#include "battle/scene/builders/misc_builders.h"

#include "battle/scene/sequences/action_sequence.h"
#include "core/log/qv_log.h"

namespace QVClient {

// The first entry with a matching type wins; no match gives an empty path.
std::string KouPaiBuilder::GetKouPaiPath(int32_t useType) {
    for (const KouPaiInfo& info : KouPaiInfoList)
        if (static_cast<int32_t>(info.useType) == useType) return info.modelPath;
    return "";
}

Ref<Battle::ActionSequence> UIEffectBuilder::GetMagicCardShowSequence(int32_t effectIndex) {
    // The index is an offset from MagicCardEffect_None (38): 2 gives 40, MagicCardEffect_Fire.
    const auto tag = static_cast<E_SEQTAG>(static_cast<int32_t>(E_SEQTAG::MagicCardEffect_None) + effectIndex);
    auto found = SeqDefine.find(tag);
    if (found == SeqDefine.end() || !found->second) {
        QVLog::Error("GetMagicCardShowSequence Failed! Sequence Is Null! Tag : {0}", tag);
        return nullptr;
    }
    return found->second;
}

}  // namespace QVClient
