// Per-device corrections of the safe area, read from "Config/SafeAreaOffset.json":
//
//   {"11promax": {"horizontalOffset": 30, "verticalOffset": 0}}
//
// Each member is a device alias (`QVGameUtils::GetDeviceOffsetAlias`); the offsets are pixels before resolution
// scaling.

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/runtime/prelude.h"
#include "engine/math/rect.h"

namespace QVClient {

class QVUISafeAreaOffset : public Object {
public:
    QVUISafeAreaOffset() = default;
    QVUISafeAreaOffset(int32_t h, int32_t v) : horizontalOffset(h), verticalOffset(v) {}

    std::string ToString() const override;

    int32_t horizontalOffset = 0;
    int32_t verticalOffset = 0;
};

/// Has no members.
class QVSafeAreaConfig {};

class QVSafeAreaConfigUtils : public Object {
public:
    static constexpr std::string_view kOffsetFile = "Config/SafeAreaOffset.json";

    /// Made on the first call, which reads the file.
    static Ref<QVSafeAreaConfigUtils> Instance();

    void LoadAllDatas();
    /// Replaces the corrections with the file's; a file that does not parse is logged and keeps the old ones.
    void LoadSafeAreaOffset();
    /// None when nothing was read or the alias has no entry.
    Ref<QVUISafeAreaOffset> GetSafeAreaOffset(std::string_view deviceName) const;
    /// Widens (or, with negative offsets, shrinks) the rectangle by the offset, scaled like the render resolution.
    static void CalcSafeAreaWithOffset(Ref<QVUISafeAreaOffset> offset, Rect& safeArea);

    /// None while nothing was read.
    std::optional<std::map<std::string, Ref<QVUISafeAreaOffset>, std::less<>>> safeAreaOffset;
};

}  // namespace QVClient
