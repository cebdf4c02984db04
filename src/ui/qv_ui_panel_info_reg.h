// The registration component of a Lua panel template: its registration also gives the panel a sorting canvas of its
// own, on the layer and at the order that Lua chose.

#pragma once

#include "ui/qv_ui_control_info_reg.h"

namespace QVClient {

class QVUIPanelInfoReg : public QVUIControlInfoReg {
public:
    /// `cacheUI` is the registration's no-cache flag.
    bool Register(std::string blueprintName, bool cacheUI, E_UICanvasType canvasType, std::string layerName,
                  int32_t layerOrder) override;

    /// Authored for the scripts; the host does not read it.
    AUTHORED std::string Panelname;
    AUTHORED std::optional<RegCtlInfo> panelRegInfo;
};

}  // namespace QVClient
