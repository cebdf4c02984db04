// What is known of a class, struct or enumeration at run time.
//
//   TypeOf<ZR::ZRRoot>().FullName()        // "ZR.ZRRoot"
//   object->GetType().IsA(TypeOf<Base>())
//   EnumName(Segment::Manual)              // "Manual"

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

struct Enumerator {
    std::string_view name;
    int64_t value;
};

/// There is one `Type` for each C++ type, and it lasts as long as the process, so types compare by address. The header
/// tool declares the types of all public headers. Any other, such as a test's own class, is named as in its source.
class Type {
public:
    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;

    static const Type& Of(const std::type_info& info);

    /// A declared type by its full name, or by its short name if only one type has it.
    static const Type* Find(std::string_view name);

    /// For generated code, before `main`. `enumerators` must be static.
    static const Type& Declare(const std::type_info& info, std::string_view fullName,
                               std::span<const Enumerator> enumerators = {});

    /// "ZRRoot"
    const std::string& Name() const { return name; }
    /// "ZR.ZRRoot"
    const std::string& FullName() const { return fullName; }
    const std::type_info& Info() const { return info; }
    /// A small number of its own, for tables that hold more about a type.
    uint32_t Index() const { return index; }

    /// The first base class, if there is one.
    const Type* Base() const { return bases.empty() ? nullptr : bases.front(); }
    /// Whether this is `other`, derives from it or implements it.
    bool IsA(const Type& other) const;

    std::span<const Enumerator> Enumerators() const { return enumerators; }
    /// The first enumerator with this value; the number itself if there is none.
    std::string EnumeratorName(int64_t value) const;
    std::optional<int64_t> EnumeratorValue(std::string_view name) const;

    bool operator==(const Type& other) const { return this == &other; }

private:
    friend class TypeRegistry;
    Type(const std::type_info& info, uint32_t index) : info(info), index(index) {}

    const std::type_info& info;
    uint32_t index;
    std::string name;
    std::string fullName;
    std::span<const Type* const> bases;
    std::span<const Enumerator> enumerators;
};

template <class T>
inline const Type& TypeOf() {
    static const Type& type = Type::Of(typeid(T));
    return type;
}

template <class E>
std::string EnumName(E value) {
    return TypeOf<E>().EnumeratorName(static_cast<int64_t>(value));
}

template <class E>
std::optional<E> ParseEnum(std::string_view name) {
    if (auto value = TypeOf<E>().EnumeratorValue(name)) return static_cast<E>(*value);
    return std::nullopt;
}

}  // namespace engine
