#pragma once

#include <string>
#include <string_view>

namespace QVClient {

class AssertUtils {
public:
    AssertUtils() = delete;

    /// The text, followed by the caller's stack.
    static std::string GenAssertMsg(std::string_view extraInfo);
};

}  // namespace QVClient
