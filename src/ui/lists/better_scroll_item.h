// An item object of a fixed-item scroll list (`BetterScrollRect`). The list binds it to one data index's rectangle at a
// time, which shows it, and unbinds it, which hides it; host items read what they show with `GetData`.
//
//   item->SetData(Ref<CardRow>(row));        // runs OnRenderer
//   Ref<CardRow> shown = item->GetData<Ref<CardRow>>();

#pragma once

#include <any>
#include <optional>
#include <type_traits>

#include "engine/object/error.h"
#include "ui/lists/dynamic_rect.h"
#include "ui/windows/ui_controller.h"

namespace ZR {

class BetterScrollRect;

class BetterScrollItem : public Framework::UISubController {
public:
    /// The item received data to show.
    virtual void OnRenderer();
    /// The item joins a list.
    virtual void OnCreateBlueprint();

    /// None for an unbound, hidden item. Writing shows the item for a rectangle and hides it for none.
    NO_SCRIPT const std::optional<DynamicRect>& DRect() const { return mDRect; }
    NO_SCRIPT void SetDRect(std::optional<DynamicRect> value);

    void SetParentScrollRect(Ref<BetterScrollRect> list);
    /// Empty data is ignored: the old data stays and `OnRenderer` does not run.
    NO_SCRIPT void SetData(std::any data);
    /// What `SetData` gave, as a T: none for a reference type without data, and `Error` for data of another type.
    template <class T>
    T GetData() const {
        if constexpr (std::is_constructible_v<T, std::nullptr_t>) {
            if (!mData.has_value()) return nullptr;
        }
        if (const T* value = std::any_cast<T>(&mData)) return *value;
        throw engine::Error("The item's data is not of the type asked for");
    }

    void OnDestroy() override;

    /// Its local position before the curve offsets.
    Vec2 basePos;

protected:
    std::optional<DynamicRect> mDRect;
    std::any mData;
    Weak<BetterScrollRect> parentScrollRect;
};

/// The item that Lua templates carry, filled by the screen on "BetterScrollItemUpdate".
class QVLuaBaseScrollItem : public BetterScrollItem {};

}  // namespace ZR
