/*
 * Defines both messages' constructors; the fields keep their in-class defaults.
 */
#include "tower/infi_ui_messages.h"

namespace ZR {

ZRGE_InfiUIMSG::ZRGE_InfiUIMSG() = default;

ZRGE_InfiSelMSG::ZRGE_InfiSelMSG() = default;

}  // namespace ZR
