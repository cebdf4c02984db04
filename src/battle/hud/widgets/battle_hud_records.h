// The widgets a HUD pool has handed out, one to a key (an entity id, a client side or a board position), in the order
// they were first recorded. The room is kept when records go, so that a warm pool records and drops without
// allocating. Handlers that only look at the widgets walk them by index.
//
//   records.Set(pointer, arrow);
//   if (Ref<BattleHUDPushArrow> shown = records.Find(pointer)) ...

#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/model/board/battle_pos_pointer.h"
#include "core/log/qv_log.h"
#include "core/runtime/prelude.h"
#include "events/qv_scope.h"

namespace QVClient::Battle {

template <class Key, class T>
class HUDRecords {
public:
    explicit HUDRecords(size_t room = 12) { items.reserve(room); }

    Ref<T> Find(const Key& key) const {
        const size_t at = IndexOf(key);
        return at == npos ? Ref<T>() : items[at].second;
    }
    bool Contains(const Key& key) const { return IndexOf(key) != npos; }
    /// Replaces the widget of a key that has one.
    void Set(const Key& key, Ref<T> widget) {
        const size_t at = IndexOf(key);
        if (at == npos) {
            items.emplace_back(key, std::move(widget));
        } else {
            items[at].second = std::move(widget);
        }
    }
    /// Drops the key's record and gives its widget, or none.
    Ref<T> Take(const Key& key) {
        const size_t at = IndexOf(key);
        if (at == npos) return nullptr;
        Ref<T> widget = std::move(items[at].second);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
        return widget;
    }
    void Clear() { items.clear(); }

    size_t Count() const { return items.size(); }
    const Key& KeyAt(size_t i) const { return items[i].first; }
    Ref<T> At(size_t i) const { return items[i].second; }

private:
    static constexpr size_t npos = static_cast<size_t>(-1);

    static bool Same(const BattlePosPointer& a, const BattlePosPointer& b) { return a.IsEqualTo(b); }
    template <class K>
    static bool Same(const K& a, const K& b) {
        return a == b;
    }

    size_t IndexOf(const Key& key) const {
        for (size_t i = 0; i < items.size(); ++i)
            if (Same(items[i].first, key)) return i;
        return npos;
    }

    std::vector<std::pair<Key, Ref<T>>> items;
};

/// The child scope named `tag` in which a pool listens; none, with an error, without the HUD scope.
inline Ref<Scope::QVScope> AddPoolScope(const Ref<Scope::QVScope>& parentScope, std::string_view tag) {
    if (!parentScope) {
        QVLog::Error("{0} has no HUD scope to listen in", tag);
        return nullptr;
    }
    return parentScope->AddChild(tag);
}

/// Ends the pool's subscriptions and forgets its scope.
inline void ForgetPoolScope(Ref<Scope::QVScope>& scope) {
    if (scope) scope->Clear(false);
    scope = nullptr;
}

}  // namespace QVClient::Battle
