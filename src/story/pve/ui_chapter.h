// A chapter window of the campaign that adds nothing to the framework window; scripts and content name it.

#pragma once

#include "ui/windows/ui_controller.h"

namespace ZR {

class UIChapter : public Framework::UIController {};

}  // namespace ZR
