#include "support/engine/project_paths.h"

namespace testing_support {

std::string SourcePath(std::string_view relative) {
    return std::string(BRINDLEMOOR_SOURCE_DIR "/").append(relative);
}

std::string BuildPath(std::string_view relative) {
    return std::string(BRINDLEMOOR_BUILD_DIR "/").append(relative);
}

}  // namespace testing_support
