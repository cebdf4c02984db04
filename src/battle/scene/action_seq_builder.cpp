/*
 * Defaults the builder's constructor and destructor here, with the sequence and hang types
 * included.
 */
#include "battle/scene/action_seq_builder.h"

#include "battle/scene/action_sequence.h"
#include "battle/scene/hang_types.h"

namespace QVClient {

ActionSeqBuilder::ActionSeqBuilder() = default;
ActionSeqBuilder::~ActionSeqBuilder() = default;

}  // namespace QVClient
