/*
 * Keeps one `Type` record per C++ type, made on first request and never freed. The static
 * functions of `Type` pass through a single registry, which locks, finds or builds the record
 * together with its base classes, and hands out a reference. Declaring a type gives it its public
 * name and enumerators and enters it in the name tables; a type that was merely asked for has a
 * name but cannot be found by it. Queries on a `Type` itself take no lock.
 */
#include "engine/object/type.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <cxxabi.h>

namespace engine {
namespace {

void ReplaceEach(std::string& text, std::string_view from, std::string_view to) {
    // Going on behind the inserted text keeps a replacement that contains `from` from being
    // replaced again. `from` must not be empty, or the loop would not end.
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
}

std::string SourceName(const std::type_info& info) {
    // The demangler allocates with `malloc`, hence `free` as the deleter. It gives null on
    // failure, and then the raw name is used.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(info.name(), nullptr, nullptr, nullptr),
                                                          &std::free);
    std::string name = demangled ? demangled.get() : info.name();
    // Must come before the next replacement, which would change the "::" that this one looks for.
    // "engine::(anonymous namespace)::Probe" ends up as "engine.Probe".
    ReplaceEach(name, "(anonymous namespace)::", "");
    ReplaceEach(name, "::", ".");
    return name;
}

std::string_view ShortName(std::string_view fullName) {
    // Looks for separators only before the first '<', so that dots in template arguments do not
    // count: "A.List<B.C>" gives "List<B.C>". A '+' separates too: "A.B+C" gives "C".
    size_t separator = fullName.substr(0, fullName.find('<')).find_last_of(".+");
    return separator == std::string_view::npos ? fullName : fullName.substr(separator + 1);
}

std::vector<const std::type_info*> DirectBases(const std::type_info& info) {
    // The C++ ABI describes a class with one plain public base by one kind of type info, and other
    // derived classes by a second kind with a list. Anything else, such as an enumeration, has no
    // bases here.
    if (auto* single = dynamic_cast<const abi::__si_class_type_info*>(&info)) return {single->__base_type};
    std::vector<const std::type_info*> bases;
    if (auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(&info)) {
        for (const auto& base : std::span(several->__base_info, several->__base_count)) {
            bases.push_back(base.__base_type);
        }
    }
    return bases;
}

}  // namespace

// The mutex guards the records and both name tables. It is not recursive, so the public methods
// lock it once and the private helpers expect it to be held.
class TypeRegistry {
public:
    /// Never destroyed: objects that die after `main` still ask for their type.
    static TypeRegistry& Get() {
        static auto* registry = new TypeRegistry;
        return *registry;
    }

    const Type& Of(const std::type_info& info) {
        std::lock_guard lock(mutex);
        return Entry(info);
    }

    const Type& Declare(const std::type_info& info, std::string_view fullName, std::span<const Enumerator> values) {
        std::lock_guard lock(mutex);
        // The record may already exist, for instance as the base of another type. It is then
        // renamed in place and keeps its address and index.
        Type& type = Entry(info);
        SetName(type, fullName);
        type.enumerators = values;
        byFullName[type.fullName] = &type;
        auto [known, added] = byShortName.try_emplace(type.name, &type);
        // A second type with the same short name turns the entry into null, which then stays.
        // Declaring the same type again changes nothing.
        if (!added && known->second != &type) known->second = nullptr;
        return type;
    }

    const Type* Find(std::string_view name) {
        std::lock_guard lock(mutex);
        // Full names win over short ones. A shared short name is found as null, which is also the
        // answer for an unknown name.
        for (const Names* names : {&byFullName, &byShortName}) {
            if (auto found = names->find(name); found != names->end()) return found->second;
        }
        return nullptr;
    }

private:
    using Names = std::map<std::string, const Type*, std::less<>>;

    struct Record {
        std::unique_ptr<Type> type;
        std::vector<const Type*> bases;
    };

    static void SetName(Type& type, std::string_view fullName) {
        type.fullName = fullName;
        type.name = ShortName(fullName);
    }

    Type& Entry(const std::type_info& info) {
        // The reference outlasts the recursive calls below, because an `unordered_map` does not
        // move its elements when it grows.
        Record& record = records[info];
        if (record.type) return *record.type;
        // `records` already counts the new entry, so the first type gets index 0.
        record.type.reset(new Type(info, static_cast<uint32_t>(records.size() - 1)));
        SetName(*record.type, SourceName(info));
        for (const std::type_info* base : DirectBases(info)) {
            if (base) record.bases.push_back(&Entry(*base));
        }
        // The span is set only once the vector is complete, since growing it would move the
        // elements.
        record.type->bases = record.bases;
        return *record.type;
    }

    std::mutex mutex;
    std::unordered_map<std::type_index, Record> records;
    Names byFullName;
    Names byShortName;  // none where several types share the name
};

const Type& Type::Of(const std::type_info& info) {
    return TypeRegistry::Get().Of(info);
}

const Type* Type::Find(std::string_view name) {
    return TypeRegistry::Get().Find(name);
}

const Type& Type::Declare(const std::type_info& info, std::string_view fullName,
                          std::span<const Enumerator> enumerators) {
    return TypeRegistry::Get().Declare(info, fullName, enumerators);
}

bool Type::IsA(const Type& other) const {
    // Climbs through all base classes, not just the first, until one is `other`.
    return this == &other || std::ranges::any_of(bases, [&](const Type* base) { return base->IsA(other); });
}

std::string Type::EnumeratorName(int64_t value) const {
    auto found = std::ranges::find(enumerators, value, &Enumerator::value);
    return found != enumerators.end() ? std::string(found->name) : std::to_string(value);
}

std::optional<int64_t> Type::EnumeratorValue(std::string_view enumerator) const {
    auto found = std::ranges::find(enumerators, enumerator, &Enumerator::name);
    // Names must match exactly. A number that `EnumeratorName` wrote for an unnamed value is not
    // read back.
    if (found == enumerators.end()) return std::nullopt;
    return found->value;
}

}  // namespace engine
