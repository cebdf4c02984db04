/*
 * Builds assertion texts that carry the calling thread's stack, taken with backtrace and cut at 64
 * frames.
 */
#include "core/log/assert_utils.h"

#include <array>
#include <cstdlib>
#include <memory>

#include <execinfo.h>

#include "engine/object/format.h"

namespace QVClient {

std::string AssertUtils::CallStack() {
    std::array<void*, 64> frames;
    const int depth = backtrace(frames.data(), frames.size());
    // The names come in one allocated block, so a single free releases them all. If it is null,
    // the stack stays empty.
    const std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames.data(), depth), &std::free);
    std::string stack;
    for (int frame = 0; names && frame < depth; ++frame) stack.append(names.get()[frame]).append("\n");
    return stack;
}

std::string AssertUtils::GenAssertMsg(std::string_view extraInfo) {
    return engine::Format("{0} \n Trace : \n {1}", extraInfo, CallStack());
}

}  // namespace QVClient
