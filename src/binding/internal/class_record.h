// What the process knows of a class, an enumeration or a namespace, whichever VM asks.

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "binding/class_info.h"

namespace binding {

class ConversionBase;

constexpr size_t MaxParameters = 20;

struct ParameterText {
    std::string_view name;
    std::optional<std::string_view> fallback;
};

/// One function of a name.
struct Overload {
    const Member* member = nullptr;
    ClassRecord* owner = nullptr;
    const Signature* signature = nullptr;
    Invoker invoke = nullptr;
    std::vector<ParameterText> parameters;
    int outputCount = 0;  ///< of out-parameters
    bool takesSelf = false;
    bool takesRest = false;
    bool onlyNumbers = false;  ///< its parameters and its result are all numbers or truths
    std::string problem;       ///< why it cannot be called, if it cannot
};

/// Everything that one name means in one class, its bases included.
struct Binding {
    std::string fullName;
    std::vector<Overload> overloads;  ///< those that scripts may call
    std::vector<Overload> hidden;
    const Member* field = nullptr;
    ClassRecord* fieldOwner = nullptr;
    std::string fieldProblem;
    const Binding* setter = nullptr;  ///< of a property
    bool isProperty = false;

    bool IsData() const { return field || isProperty; }
    bool IsStaticData() const { return field ? field->role == Role::Variable : !overloads.front().takesSelf; }
};

struct Ancestor {
    ClassRecord* record;
    ptrdiff_t offset;
};

struct ClassRecord {
    ClassRecord() { marshal.record = this; }

    /// None if the name means nothing here. A constructor is named "new".
    const Binding* Find(std::string_view member);
    /// A class, enumeration or namespace inside this one.
    ClassRecord* Child(std::string_view child) const;
    /// The part of a complete `instance` of this class that is a `base`; null if it is none.
    void* Upcast(void* instance, const ClassRecord* base) const {
        for (const Ancestor& ancestor : ancestors) {
            if (ancestor.record == base) return static_cast<char*>(instance) + ancestor.offset;
        }
        return nullptr;
    }
    const engine::Type& Type() const { return engine::Type::Of(*info); }

    std::string name;
    Category category = Category::Unbound;
    const std::type_info* info = nullptr;
    std::vector<const ClassInfo*> parts;  ///< a namespace has one for each module
    std::vector<ClassRecord*> children;
    std::vector<Ancestor> ancestors;     ///< itself first; filled once `info` is known
    std::vector<const Binding*> fields;  ///< of a value, in their order; see `FieldsOf`

    bool isPolymorphic = false;
    uint32_t size = 0;
    Lifetime lifetime{};
    const ConversionBase* conversion = nullptr;
    Marshal marshal{.kind = Kind::Class};

    // Their addresses are the keys of this class's tables in each VM's registry.
    char scopeKey = 0;
    char metatableKey = 0;
    char valuesKey = 0;

private:
    engine::HashMap<std::string, std::unique_ptr<Binding>> bindings;
};

ClassRecord& RootRecord();
ClassRecord& ObjectRecord();
/// None unless a module declares it or a value of it has been seen.
ClassRecord* FindRecord(std::string_view name);
ClassRecord& RecordOf(const std::type_info& info);
ClassRecord& RecordOf(const engine::Object& object);
ClassRecord& LookUpRecord(const Marshal& type);

/// Of a class or an enumeration.
inline ClassRecord& RecordOf(const Marshal& type) {
    return type.record ? *type.record : LookUpRecord(type);
}

/// The public fields of a struct, by which a Lua table can stand for it.
const std::vector<const Binding*>& FieldsOf(ClassRecord& record);

/// Every module's tables.
std::vector<const ClassInfo*> AllClasses();

Overload MakeOverload(ClassRecord& owner, const Member& member);

/// Why values of this type cannot cross; empty if they can.
std::string ProblemOf(const Marshal& type);
std::string ProblemOfField(const Member& field);

/// Whether scripts get the parameter back as an extra result.
bool IsOutput(const Parameter& parameter);

/// As error messages name it: "integer", "list of QVClient.ZRCard".
std::string NameOf(const Marshal& type);

}  // namespace binding
