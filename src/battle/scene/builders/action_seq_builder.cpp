/*
 * Defaults the constructor and destructor here, where the headers of the forward-declared member
 * types are included.
 */
#include "battle/scene/builders/action_seq_builder.h"

#include "battle/scene/effects/hang_types.h"
#include "battle/scene/sequences/action_sequence.h"

namespace QVClient {

ActionSeqBuilder::ActionSeqBuilder() = default;
ActionSeqBuilder::~ActionSeqBuilder() = default;

}  // namespace QVClient
