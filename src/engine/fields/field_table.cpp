/*
 * Keeps one table per type, with its fields, its methods and the spans by which objects are
 * copied. The constructor collects the fields by walking the class and its bases through the C++
 * ABI's type information, then flattens them into spans, for which it asks `Of` about nested
 * records. `Of` answers from an atomic array where it can; otherwise it goes through the locked
 * map that owns the tables.
 */
#include "engine/fields/field_table.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <cxxabi.h>

#include "engine/fields/internal/tables.h"

namespace engine {
namespace {

struct Tables {
    std::mutex mutex;
    std::unordered_map<const Type*, std::unique_ptr<FieldTable>> byType;
};

/// Spares the lock for all types but those of an improbably large program.
constinit std::array<std::atomic<const FieldTable*>, 8192> tablesByIndex{};

}  // namespace

const FieldTable& FieldTable::Of(const Type& type) {
    auto* shortcut = type.Index() < tablesByIndex.size() ? &tablesByIndex[type.Index()] : nullptr;
    // Pairs with the release store below, so whoever sees the pointer also sees the finished
    // table.
    if (const FieldTable* known = shortcut ? shortcut->load(std::memory_order_acquire) : nullptr) return *known;

    // Never deleted, so tables stay valid even while static objects are destroyed at exit.
    static auto* tables = new Tables;
    // Made outside the lock, because it asks for the tables of its nested records.
    std::unique_ptr<FieldTable> made(new FieldTable(type));
    std::lock_guard lock(tables->mutex);
    // Two threads may build the same table. The first to get here wins and the other's is dropped,
    // so all callers see one address.
    const FieldTable* table = tables->byType.try_emplace(&type, std::move(made)).first->second.get();
    if (shortcut) shortcut->store(table, std::memory_order_release);
    return *table;
}

FieldTable::FieldTable(const Type& type)
    : shape{.kind = ShapeKind::Record, .size = 0, .typeName = type.FullName().c_str(), .namedType = &type} {
    AddClass(type.Info(), 0);
    for (const Field& field : fields) AddSpans(*field.shape, field.offset);
}

// Only the compiler's own type information knows where in an object each base lies.
void FieldTable::AddClass(const std::type_info& info, size_t offset) {
    const detail::TypeRow* row = detail::RowOf(Type::Of(info));
    for (size_t index = 0; row && index < row->methods.size(); ++index) {
        // Added before the bases are visited, while fields are added after them. `Find` relies on
        // that order.
        methods.push_back({row->methods[index].name, row->methods[index].parameter, index, row->call});
    }

    if (auto* single = dynamic_cast<const abi::__si_class_type_info*>(&info)) {
        // This kind of type information stands for a single, public, non-virtual base at offset
        // zero, so the offset stays.
        AddClass(*single->__base_type, offset);
    } else if (auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(&info)) {
        for (const auto& base : std::span(several->__base_info, several->__base_count)) {
            // A virtual base has no fixed offset within the class, so its fields and methods are
            // left out.
            if (!base.__is_virtual_p()) AddClass(*base.__base_type, offset + base.__offset());
        }
    }

    if (!row) return;
    for (const auto& field : row->fields) fields.push_back({field.name, offset + field.offset, field.shape});
}

void FieldTable::AddSpans(const Shape& part, size_t offset) {
    if (part.kind == ShapeKind::Record) {
        for (const Field& field : Of(part.NamedType()).fields) AddSpans(*field.shape, offset + field.offset);
    } else if (part.kind == ShapeKind::Array) {
        for (size_t at = 0; at < part.size; at += part.item->size) AddSpans(*part.item, offset + at);
    } else if (!part.IsPlain()) {
        spans.push_back({offset, part.size, &part});
    } else if (!spans.empty() && !spans.back().shape && spans.back().offset + spans.back().size == offset) {
        spans.back().size += part.size;
    } else {
        spans.push_back({offset, part.size, nullptr});
    }
}

const FieldTable::Field* FieldTable::Find(std::string_view name) const {
    // Searches from the end, where the most derived class's fields are, so they hide those of the
    // same name in a base.
    for (size_t index = fields.size(); index-- > 0;) {
        if (fields[index].name == name) return &fields[index];
    }
    return nullptr;
}

}  // namespace engine
