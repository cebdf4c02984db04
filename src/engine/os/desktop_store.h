#pragma once

#include <optional>
#include <string>

#include "engine/object/object.h"

namespace engine {

/// The client of a desktop store that the game was started from. Purchases go through the game's web server, so only
/// the user and the language are asked here. The form built in is that of a machine without a store: all is none.
class NO_SCRIPT DesktopStore : public Object {
public:
    static Ref<DesktopStore> Current();
    /// Takes the built-in form's place until the next reset.
    static void Install(Ref<DesktopStore> replacement);

    virtual std::optional<std::string> UserId() = 0;
    // By the store's own names, such as "english".
    virtual std::optional<std::string> InterfaceLanguage() = 0;
    virtual std::optional<std::string> GameLanguage() = 0;
};

}  // namespace engine
