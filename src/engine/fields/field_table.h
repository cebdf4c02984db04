// The fields of a type that content may set, with those of its bases.
//
//   for (const auto& field : FieldTable::Of(TypeOf<Lamp>()).Fields()) Show(field.name);
//
// A class's table has its `AUTHORED` fields, of any access. A plain struct that marks none offers all its public ones,
// as far as their types allow. The header tool writes the tables, so a type that is not in a public header (a test's
// own class, say) has only what it inherits.

#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/fields/methods.h"
#include "engine/fields/shape.h"

namespace engine {

class NO_SCRIPT FieldTable {
public:
    class Field {
    public:
        std::string_view name;
        size_t offset;  ///< from the start of the whole object
        const Shape* shape;
    };

    class Method {
    public:
        std::string_view name;
        MethodArgument::Kind parameter;
        size_t index;
        void (*call)(Object& object, size_t index, const MethodArgument& argument);
    };

    /// A stretch of plain bytes, or else one value of a shape that takes more than that to copy.
    class Span {
    public:
        size_t offset;
        size_t size;
        const Shape* shape;
    };

    /// Lasts as long as the process. Any thread may ask.
    static const FieldTable& Of(const Type& type);

    /// The bases' fields come first.
    std::span<const Field> Fields() const { return fields; }
    /// Where several have the name, the one of the most derived class.
    const Field* Find(std::string_view name) const;

    /// The most derived class's methods come first.
    std::span<const Method> Methods() const { return methods; }

    /// All the fields, with nested records opened and neighbouring plain values joined.
    std::span<const Span> Spans() const { return spans; }

    /// The shape of the whole.
    const Shape& AsShape() const { return shape; }

private:
    explicit FieldTable(const Type& type);

    void AddClass(const std::type_info& info, size_t offset);
    void AddSpans(const Shape& part, size_t offset);

    Shape shape;
    std::vector<Field> fields;
    std::vector<Method> methods;
    std::vector<Span> spans;
};

}  // namespace engine
