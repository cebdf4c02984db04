// The base of the tower event's three per-effect helpers: it maps each effect kind to the subclass's handler of the
// same name, from a table that the subclass gives once, at its construction.
//
//   class Checker : public InfiEventTypeBase<Table::InfiEvtChkCode (Checker::*)(int32_t)> { ... };
//   if (const auto* handler = QueryFuncByType(Table::ChoiceEffect::LostCoin)) code = (this->**handler)(30);

#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <utility>

#include "core/runtime/prelude.h"

namespace Table {
enum class ChoiceEffect : int32_t;
}  // namespace Table

namespace ZR {

template <class Handler>
class InfiEventTypeBase : public Object {
public:
    /// The handler of that kind, or none.
    NO_SCRIPT const Handler* QueryFuncByType(Table::ChoiceEffect type) const {
        const auto found = handlers.find(static_cast<int32_t>(type));
        return found == handlers.end() ? nullptr : &found->second;
    }

protected:
    NO_SCRIPT explicit InfiEventTypeBase(std::initializer_list<std::pair<Table::ChoiceEffect, Handler>> table) {
        for (const auto& [type, handler] : table) handlers.emplace(static_cast<int32_t>(type), handler);
    }

private:
    std::map<int32_t, Handler> handlers;
};

}  // namespace ZR
