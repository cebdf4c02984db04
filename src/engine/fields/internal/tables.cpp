/*
 * Keeps the registry of declared types under two indexes: by type number, to reach a type's row,
 * and by short name, to turn text into a type. Declaring fills both together, and finding a type
 * by name or creating an object only reads them.
 */
#include "engine/fields/internal/tables.h"

#include <atomic>
#include <map>
#include <vector>

#include "engine/fields/creation.h"
#include "engine/object/error.h"
#include "engine/object/format.h"

namespace engine {
namespace {

/// Filled before `main` and only read afterwards, so any thread may use it.
struct Declarations {
    std::vector<const detail::TypeRow*> byIndex;
    std::multimap<std::string_view, const Type*> byShortName;
};

/// Never destroyed, like the types themselves.
Declarations& Declared() {
    static auto* declarations = new Declarations;
    return *declarations;
}

}  // namespace

bool detail::DeclareTypes(std::span<const TypeRow> rows) {
    auto& [byIndex, byShortName] = Declared();
    for (const TypeRow& row : rows) {
        // Each module that uses an instance of a template declares it.
        if (!row.info || RowOf(Type::Of(*row.info))) continue;
        const Type& type = Type::Declare(*row.info, row.fullName, row.enumerators);
        // Type numbers may leave gaps here; those slots stay null, which RowOf returns as for a
        // number past the end.
        if (type.Index() >= byIndex.size()) byIndex.resize(type.Index() + 1);
        byIndex[type.Index()] = &row;
        byShortName.emplace(type.Name(), &type);
    }
    return true;
}

const detail::TypeRow* detail::RowOf(const Type& type) {
    const auto& rows = Declared().byIndex;
    return type.Index() < rows.size() ? rows[type.Index()] : nullptr;
}

const Type& Shape::NamedType() const {
    // Threads that find this empty at the same time each do the lookup and store its result, so no
    // lock is needed. A failed lookup stores nothing, and the next call tries again.
    const std::atomic_ref cached(namedType);
    const Type* type = cached.load(std::memory_order_acquire);
    if (!type) {
        type = Type::Find(typeName);
        if (!type) throw Error(Format("the type {0} is not declared in a public header", typeName));
        cached.store(type, std::memory_order_release);
    }
    return *type;
}

const Type& RequireType(std::string_view name, const Type& base) {
    std::vector<const Type*> found;
    // "a.b.Door" is looked up as "Door". Without a dot, rfind gives npos, which wraps to 0 when
    // one is added, so the whole name is used.
    const auto [first, last] = Declared().byShortName.equal_range(name.substr(name.rfind('.') + 1));
    bool isKnown = false;
    for (auto entry = first; entry != last; ++entry) {
        const Type& type = *entry->second;
        if (name != type.Name() && name != type.FullName()) continue;
        isKnown = true;
        if (!type.IsA(base)) continue;
        // A full name settles it at once. Short names are collected, since two types that derive
        // from the base may share one.
        if (name == type.FullName()) return type;
        found.push_back(&type);
    }
    if (!isKnown) throw Error(Format("there is no type \"{0}\"", name));
    if (found.empty()) throw Error(Format("\"{0}\" is no {1}", name, base.Name()));
    if (found.size() > 1) {
        throw Error(Format("\"{0}\" may be {1} or {2}", name, found[0]->FullName(), found[1]->FullName()));
    }
    return *found.front();
}

Ref<Object> CreateObject(const Type& type) {
    const detail::TypeRow* row = detail::RowOf(type);
    // Null both for a type without a row and for a row without a create function, so callers must
    // check.
    return row && row->create ? row->create() : nullptr;
}

}  // namespace engine
