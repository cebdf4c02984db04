#pragma once

#include <string>
#include <string_view>

namespace QVClient {

class AssertUtils {
public:
    AssertUtils() = delete;

    /// The text, followed by the caller's stack.
    static std::string GenAssertMsg(std::string_view extraInfo);
    /// One line for each frame.
    static std::string CallStack();
};

}  // namespace QVClient
