#pragma once

#include <string>
#include <vector>

namespace binding {

/// What is public but out of the scripts' reach without being marked NO_SCRIPT, sorted, one line for each:
/// "QVClient.Deck.Walk: it is a template". scripts/check-bindings holds it against the list of what may be.
std::vector<std::string> UnboundMembers();

}  // namespace binding
