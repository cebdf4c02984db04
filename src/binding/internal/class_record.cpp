#include "binding/internal/class_record.h"

#include <algorithm>
#include <cstdlib>
#include <typeindex>

#include <cxxabi.h>

#include "binding/conversion.h"

namespace binding {
namespace {

/// "QVClient.ZRCard"
std::string DottedName(const std::type_info& info) {
    std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(info.name(), nullptr, nullptr, nullptr),
                                                     &std::free);
    std::string name = text ? text.get() : info.name();
    for (size_t at = 0; (at = name.find("::", at)) != std::string::npos;) name.replace(at, 2, ".");
    return name;
}

/// The name of the type inside a `detail::Tag`.
std::string TaggedName(const std::type_info& tag) {
    const std::string name = DottedName(tag);
    const size_t first = name.find('<') + 1;
    return name.substr(first, name.find_last_not_of(' ', name.size() - 2) + 1 - first);
}

class Registry {
public:
    /// Never destroyed, because descriptions of types point into it.
    static Registry& Get() {
        static auto* registry = new Registry;
        return *registry;
    }

    ClassRecord* Find(std::string_view name) {
        IndexNewModules();
        auto found = records.find(name);
        return found == records.end() ? nullptr : found->second.get();
    }

    ClassRecord& Named(std::string_view name) {
        if (ClassRecord* known = Find(name)) return *known;
        return Entry(name);
    }

    /// Indexes nothing, so it may be used before all modules have registered.
    ClassRecord& Entry(std::string_view name) {
        auto& record = records[std::string(name)];
        if (!record) {
            record = std::make_unique<ClassRecord>();
            record->name = name;
        }
        return *record;
    }

    ClassRecord& Of(const std::type_info& info) {
        if (auto found = byInfo.find(info); found != byInfo.end()) return *found->second;
        ClassRecord& record = Named(DottedName(info));
        // Classes in the unnamed namespaces of two files can have one name.
        ClassRecord& own =
            record.info && *record.info != info ? Entry(record.name + std::to_string(byInfo.size())) : record;
        Complete(own, info);
        return own;
    }

    std::vector<std::span<const ClassInfo>> modules;
    std::vector<ClassRecord*> byTypeIndex;

private:
    void IndexNewModules() {
        if (indexed == modules.size()) return;
        const size_t first = std::exchange(indexed, modules.size());
        std::vector<ClassRecord*> added;
        for (const auto& module : std::span(modules).subspan(first)) {
            for (const ClassInfo& part : module) added.push_back(&Add(part));
        }
        for (ClassRecord* record : added) {
            if (record->info) Complete(*record, *record->info);
        }
    }

    ClassRecord& Add(const ClassInfo& part) {
        ClassRecord& record = Reachable(part.name);
        record.parts.push_back(&part);
        if (part.category == Category::Namespace) return record;
        record.info = part.type;
        if (part.type) byInfo[*part.type] = &record;
        if (record.conversion) return record;
        record.category = part.category;
        record.isPolymorphic = part.isPolymorphic;
        record.size = part.size;
        record.lifetime = part.lifetime;
        return record;
    }

    /// The record, as a child of the one around it.
    ClassRecord& Reachable(std::string_view name) {
        ClassRecord& record = Entry(name);
        if (record.category == Category::Unbound) record.category = Category::Namespace;
        if (record.ancestors.empty()) record.ancestors = {{&record, 0}};
        if (name.empty()) return record;
        const size_t dot = name.rfind('.');
        ClassRecord& parent = Reachable(dot == std::string_view::npos ? "" : name.substr(0, dot));
        if (!engine::Contains(parent.children, &record)) parent.children.push_back(&record);
        return record;
    }

    /// Reads the public bases and their offsets from the run-time type information. A virtual base has no fixed offset,
    /// and stays out of reach.
    void Complete(ClassRecord& record, const std::type_info& info) {
        record.info = &info;
        byInfo[info] = &record;
        record.ancestors = {{&record, 0}};
        AddBases(record, info, 0);
    }

    void AddBases(ClassRecord& record, const std::type_info& info, ptrdiff_t offset) {
        const auto add = [&](const std::type_info& base, ptrdiff_t at) {
            record.ancestors.push_back({&Of(base), at});
            AddBases(record, base, at);
        };
        if (auto* single = dynamic_cast<const abi::__si_class_type_info*>(&info)) {
            add(*single->__base_type, offset);
        } else if (auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(&info)) {
            for (const auto& base : std::span(several->__base_info, several->__base_count)) {
                if (base.__is_public_p() && !base.__is_virtual_p()) add(*base.__base_type, offset + base.__offset());
            }
        }
    }

    size_t indexed = 0;
    engine::HashMap<std::string, std::unique_ptr<ClassRecord>> records;
    std::unordered_map<std::type_index, ClassRecord*> byInfo;
};

}  // namespace

Registration::Registration(std::span<const ClassInfo> classes) {
    Registry::Get().modules.push_back(classes);
}

std::vector<std::string> RegisteredClassNames() {
    std::vector<std::string> names;
    for (const std::span<const ClassInfo>& module : Registry::Get().modules) {
        for (const ClassInfo& each : module) names.emplace_back(each.name);
    }
    return names;
}

ConversionBase::ConversionBase(const Marshal& type, uint32_t size, Lifetime lifetime) {
    ClassRecord& record = Registry::Get().Entry(TaggedName(*type.id));
    record.category = Category::Value;
    record.size = size;
    record.lifetime = lifetime;
    record.conversion = this;
}

ClassRecord* ClassRecord::Child(std::string_view child) const {
    ClassRecord* found = FindRecord(name.empty() ? std::string(child) : name + "." + std::string(child));
    return engine::Contains(children, found) ? found : nullptr;
}

ClassRecord& RootRecord() {
    return Registry::Get().Named("");
}

ClassRecord& ObjectRecord() {
    static ClassRecord& record = RecordOf(typeid(engine::Object));
    return record;
}

ClassRecord* FindRecord(std::string_view name) {
    return Registry::Get().Find(name);
}

ClassRecord& RecordOf(const std::type_info& info) {
    return Registry::Get().Of(info);
}

ClassRecord& RecordOf(const engine::Object& object) {
    const engine::Type& type = object.GetType();
    auto& records = Registry::Get().byTypeIndex;
    if (type.Index() >= records.size()) records.resize(type.Index() + 1);
    if (!records[type.Index()]) records[type.Index()] = &RecordOf(type.Info());
    return *records[type.Index()];
}

ClassRecord& LookUpRecord(const Marshal& type) {
    type.record = type.kind == Kind::Enum ? &RecordOf(*type.id) : &Registry::Get().Named(TaggedName(*type.id));
    return *type.record;
}

std::vector<const ClassInfo*> AllClasses() {
    std::vector<const ClassInfo*> all;
    for (const auto& module : Registry::Get().modules) {
        for (const ClassInfo& part : module) all.push_back(&part);
    }
    return all;
}

std::string NameOf(const Marshal& type) {
    switch (type.kind) {
        case Kind::Unsupported: return TaggedName(*type.id);
        case Kind::Void: return "nothing";
        case Kind::Bool: return "boolean";
        case Kind::Integer: return "integer";
        case Kind::Float:
        case Kind::Double: return "number";
        case Kind::String:
        case Kind::StringView:
        case Kind::CString:
        case Kind::Bytes:
        case Kind::ByteView: return "string";
        case Kind::Enum:
        case Kind::Class: return RecordOf(type).name;
        case Kind::Type: return "class";
        case Kind::Pointer:
        case Kind::Ref:
        case Kind::Weak:
        case Kind::Span:
        case Kind::Shared: return NameOf(*type.element);
        case Kind::Optional: return NameOf(*type.element) + " or nil";
        case Kind::List: return "list of " + NameOf(*type.element);
        case Kind::Map: return "map from " + NameOf(*type.key) + " to " + NameOf(*type.element);
        case Kind::Delegate:
        case Kind::Function: return "function";
        case Kind::Rest: return "...";
        case Kind::Value: return "any value";
        case Kind::Table: return "table";
    }
    return {};
}

}  // namespace binding
