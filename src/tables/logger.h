// Where a table container reports absent tables and missed keys. The game often asks for a key to learn whether it is
// there, so these lines stay out of the run log: they go nowhere unless someone adds a target.
//
//   card->TableLogger->AddTarget([](Logger::Level, std::string line) { QVLog::Info("{0}", line); });

#pragma once

#include <string>
#include <string_view>

#include "core/runtime/prelude.h"

namespace Table {

class Logger final : public Object {
public:
    enum class Level { Debug, Info, Warning, Error };
    using Target = Delegate<void(Level, std::string)>;

    void AddTarget(Target target);
    void RemoveTarget(Target target);

    /// Formats nothing while there is no target. A format without arguments is the line itself.
    void WriteLine(Level level, std::string_view format, engine::FormatArgs args = {}) const;

    template <class Argument>
    void ErrorLine(std::string_view format, const Argument& argument) const {
        WriteLine(Level::Error, format, std::array{engine::FormatArg(argument)});
    }

private:
    Target targets;
};

}  // namespace Table
