// The static interface by which the Lua scripts drive the screens: UI objects by integer handle (0 means none),
// their input, lists, texts, pictures, panels, animations and settings. Every operation runs inside the Lua call and
// answers an unknown, stale or destroyed handle, or an object without the component it needs, with its default:
// a setter does nothing, a getter gives 0, -1, false, the empty text, nil or a zero vector, as each says.
//
//   local UI = QVClient.LuaInterface.UIInterface
//   local icon = UI.GetChild(panel, "Icon")
//   UI.SetImage(icon, "Icons/Coin", "")
//
// One source file for each topic: ui_interface_<topic>.cpp.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "binding/lua_value.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/object/object.h"

namespace QVClient::LuaInterface {

class UIInterface {
public:
    UIInterface() = delete;

    // ---------------------------------------------------------------------------------------------------------------
    // Handles, creation, visibility and layout (ui_interface_objects.cpp).

    // ---------------------------------------------------------------------------------------------------------------
    // Input: triggers that tell the scripts what the player does (ui_interface_input.cpp).

    // ---------------------------------------------------------------------------------------------------------------
    // Lists, pages and scrolling (ui_interface_lists.cpp).

    // ---------------------------------------------------------------------------------------------------------------
    // Texts, input fields, toggles, drop-downs and languages (ui_interface_texts.cpp).

    // ---------------------------------------------------------------------------------------------------------------
    // Images, raw images and icons (ui_interface_images.cpp).

    // ---------------------------------------------------------------------------------------------------------------
    // Lua panels, message boxes and black screens (ui_interface_panels.cpp).

    // ---------------------------------------------------------------------------------------------------------------
    // Animation, tweens, particles and models (ui_interface_animation.cpp).

    // ---------------------------------------------------------------------------------------------------------------
    // Settings, sound and the board girl (ui_interface_settings.cpp).

    // ---------------------------------------------------------------------------------------------------------------
    // End of the topics.
};

}  // namespace QVClient::LuaInterface
