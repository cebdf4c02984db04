#pragma once

#include <string>

#include "engine/object/object.h"

namespace engine {

/// Reports exceptions that the code did not expect. The desktop form sends nothing anywhere: it makes sure that an
/// exception which ends the process reaches the log first, with the application and user ids.
class NO_SCRIPT CrashService : public Object {
public:
    static Ref<CrashService> Current();
    /// Takes the desktop form's place until the next reset.
    static void Install(Ref<CrashService> replacement);

    virtual void Start(std::string applicationId) = 0;
    virtual void SetUserId(std::string userId) = 0;
    /// Whether the program quits once an exception has reached an error boundary. Off by default.
    virtual void SetQuitAfterReport(bool quit) = 0;
    /// Nothing is reported before this.
    virtual void EnableExceptionHandler() = 0;
};

}  // namespace engine
