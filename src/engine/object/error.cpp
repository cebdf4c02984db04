/*
 * Keeps the trace beside the message, which `std::runtime_error` holds itself.
 */
#include "engine/object/error.h"

#include <utility>

namespace engine {

Error::Error(const std::string& message, std::string trace) : std::runtime_error(message), trace(std::move(trace)) {}

Error::~Error() = default;

}  // namespace engine
