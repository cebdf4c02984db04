// The bridge to the Android side's resource-download SDK, which lets a small installation fetch the full resources on
// request. Offered to the scripts; nothing in the client calls it.
//
//   if (LeBianAPI::isSmallPkg() && !LeBianAPI::isDownloadFinished()) LeBianAPI::downloadFullRes();
//
// No call fails: a failure is logged and answered as the table of each operation says, so that a device without the
// SDK looks like a small installation whose download has finished, with sizes 0.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"

namespace ZR::Framework {

class LeBianAPI {
public:
    LeBianAPI() = delete;

    /// The configuration's "RESOURCE_SDK_CLASS": the SDK's Android class, with its package.
    static std::string SdkClassName();

    static void downloadFullRes();
    static bool isDownloadFinished();
    /// Bytes downloaded so far.
    static int64_t getCurrentDlSize();
    /// Bytes of the full resources.
    static int64_t getTotalSize();
    static bool isSmallPkg();
    static void twiceLoad();
};

}  // namespace ZR::Framework
