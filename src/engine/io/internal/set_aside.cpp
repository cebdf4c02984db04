#include "engine/io/internal/set_aside.h"

#include <cstdio>

#include "engine/io/file.h"
#include "engine/object/log.h"

namespace engine::detail {

bool SetAside(std::string_view path, std::string_view reason) {
    std::string aside = Format("{0}.damaged", path);
    for (int number = 2; File::Exists(aside); ++number) aside = Format("{0}.damaged{1}", path, number);
    // A plain rename, which also works on a file that we may not read.
    const bool moved = std::rename(std::string(path).c_str(), aside.c_str()) == 0;
    Log::Error("Cannot use \"{0}\" ({1}); {2}", path, reason,
               moved ? Format("it is kept as \"{0}\"", aside) : "it is left as it is, and changes are not saved");
    return moved;
}

}  // namespace engine::detail
