// The engine's exceptions. Expected failures are logged and answered with a default; an exception is for a step that
// cannot go on, and ends at the nearest boundary (see `Guarded` in log.h).

#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, std::string trace = {});
    ~Error() override;

    /// Where it was raised, when that is known: a script's traceback, for example.
    const std::string& Trace() const { return trace; }

private:
    std::string trace;
};

/// An absent object was used.
class NullReference : public Error {
public:
    using Error::Error;
};

/// A format does not fit its arguments, or a text is not what a parser expects.
class FormatError : public Error {
public:
    using Error::Error;
};

}  // namespace engine
