// How the UI facades reach what a handle names. Each answers none for a handle that names no registered object, so an
// operation can fall back to its default without a log line.

#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/color.h"
#include "ui/qv_ui_go_cache.h"
#include "ui/qv_ui_go_cache_mgr.h"

namespace QVClient::LuaInterface::detail {

/// The registration behind a handle.
inline Ref<QVUIGoCache> Entry(int32_t handle) {
    return handle == 0 ? nullptr : QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(handle);
}

/// The registered scene object, none once destroyed.
inline Ref<SceneObject> Node(int32_t handle) {
    const Ref<QVUIGoCache> entry = Entry(handle);
    return entry ? entry->sourceObj() : nullptr;
}

/// The component recorded for the handle under exactly the type T.
template <class T>
Ref<T> Cached(int32_t handle) {
    const Ref<QVUIGoCache> entry = Entry(handle);
    return entry ? entry->GetComponentCache<T>() : nullptr;
}

/// A component of type T, or of a type derived from it, on the object at the time of the call.
template <class T>
Ref<T> Find(int32_t handle) {
    const Ref<SceneObject> node = Node(handle);
    return node ? node->GetComponent<T>() : nullptr;
}

/// Integer channels from a script: each divided by 255, alpha 1.
inline engine::Color ColorFromChannels(int32_t r, int32_t g, int32_t b) {
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f, 1.f};
}

/// "#" and six or eight hexadecimal digits; any other text gives the colour with all four components 0.
inline engine::Color ColorFromHex(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return {0, 0, 0, 0};
    if (text.front() != '#') return {0, 0, 0, 0};
    return engine::Color::Parse(text).value_or(engine::Color{0, 0, 0, 0});
}

}  // namespace QVClient::LuaInterface::detail
