// The windows that host code opens, and which screens the player may open.

#pragma once

#include "core/runtime/singleton.h"

namespace ZR {

/// Making the instance registers the framework's windows. Each is created when it is first shown.
class UIDefines : public Framework::Singleton<UIDefines> {
public:
    UIDefines();
};

class ZRUICtrlManager {
public:
    ZRUICtrlManager() = delete;

    /// A screen that the UICtrl table names is locked until the PVE stage in its row has been cleared.
    static bool IsUIAllowActivation(std::string_view uiPath);
};

}  // namespace ZR
