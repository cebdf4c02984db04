// Turns the rows of a class's table into what a name means, and finds out what cannot be called.

#include <algorithm>

#include "binding/internal/class_record.h"

namespace binding {
namespace {

std::vector<ParameterText> ParseParameters(std::string_view details, size_t count) {
    std::vector<ParameterText> parameters(count);
    for (ParameterText& parameter : parameters) {
        const std::string_view text = details.substr(0, details.find('|'));
        details.remove_prefix(std::min(text.size() + 1, details.size()));
        const size_t equals = text.find('=');
        parameter.name = text.substr(0, equals);
        if (equals != std::string_view::npos) parameter.fallback = text.substr(equals + 1);
    }
    return parameters;
}

bool IsNumber(const Parameter& parameter) {
    const Kind kind = parameter.type->kind;
    return parameter.passing == Passing::Value &&
           (kind == Kind::Bool || kind == Kind::Integer || kind == Kind::Float || kind == Kind::Double);
}

/// A class whose address is enough: an object, an interface of one, or a struct.
std::string ProblemOfBorrowed(const Marshal& type) {
    if (type.kind == Kind::Type) return {};
    if (type.kind != Kind::Class) return "a pointer to " + NameOf(type) + " cannot cross";
    return RecordOf(type).parts.empty() && !RecordOf(type).conversion ? NameOf(type) + " is not bound" : "";
}

std::string ProblemOfParameter(const Parameter& parameter) {
    const Marshal& type = *parameter.type;
    const bool borrowed = parameter.passing != Passing::Value && (type.kind == Kind::Class || type.kind == Kind::Type);
    return borrowed ? ProblemOfBorrowed(type) : ProblemOf(type);
}

std::string ProblemOfResult(const Parameter& result) {
    const bool isPointer = result.type->kind == Kind::Pointer;
    const Marshal& type = isPointer ? *result.type->element : *result.type;
    if (type.kind == Kind::Class && RecordOf(type).category == Category::Other && !RecordOf(type).isPolymorphic) {
        return NameOf(type) + " can be neither counted nor copied";
    }
    return ProblemOfParameter(result);
}

std::string ProblemOfSignature(const Signature& signature) {
    if (signature.parameterCount > MaxParameters) return "too many parameters";
    for (const Parameter& parameter : std::span(signature.parameters, signature.parameterCount)) {
        if (std::string problem = ProblemOfParameter(parameter); !problem.empty()) return problem;
    }
    return ProblemOfResult(signature.result);
}

bool SameParameters(const Overload& a, const Overload& b) {
    return std::ranges::equal(std::span(a.signature->parameters, a.signature->parameterCount),
                              std::span(b.signature->parameters, b.signature->parameterCount),
                              [](const Parameter& x, const Parameter& y) { return *x.type->id == *y.type->id; });
}

/// What a derived class declares comes first, and hides the same of its bases.
void AddMember(Binding& binding, ClassRecord& owner, const Member& member) {
    if (member.role == Role::Skipped || member.role == Role::Slot || binding.field) return;
    if (member.role == Role::Field || member.role == Role::Variable) {
        if (!binding.overloads.empty()) return;
        binding.field = &member;
        binding.fieldOwner = &owner;
        binding.fieldProblem = ProblemOfField(member);
        return;
    }
    Overload overload = MakeOverload(owner, member);
    auto& overloads = member.flags & Member::Hidden ? binding.hidden : binding.overloads;
    const auto hides = [&](const Overload& other) { return other.owner != &owner && SameParameters(other, overload); };
    if (std::ranges::none_of(overloads, hides)) overloads.push_back(std::move(overload));
}

}  // namespace

const Binding* ClassRecord::Find(std::string_view member) {
    if (auto known = bindings.find(member); known != bindings.end()) return known->second.get();

    auto binding = std::make_unique<Binding>();
    for (const Ancestor& ancestor : ancestors) {
        if (member == "new" && ancestor.record != this) break;
        for (const ClassInfo* part : ancestor.record->parts) {
            for (const Member& each : std::span(part->members, part->memberCount)) {
                if (each.name == member) AddMember(*binding, *ancestor.record, each);
            }
        }
    }
    if (!binding->field && binding->overloads.empty() && binding->hidden.empty()) return nullptr;

    binding->fullName = name + "." + std::string(member);
    binding->isProperty = !binding->overloads.empty() && (binding->overloads.front().member->flags & Member::Property);
    if (binding->isProperty) binding->setter = Find("Set" + std::string(member));
    return (bindings[std::string(member)] = std::move(binding)).get();
}

const std::vector<const Binding*>& FieldsOf(ClassRecord& record) {
    if (!record.fields.empty()) return record.fields;
    for (auto ancestor = record.ancestors.rbegin(); ancestor != record.ancestors.rend(); ++ancestor) {
        for (const ClassInfo* part : ancestor->record->parts) {
            for (const Member& member : std::span(part->members, part->memberCount)) {
                if (member.role != Role::Field || (member.flags & Member::ReadOnly)) continue;
                const Binding* binding = record.Find(member.name);
                if (binding->field == &member) record.fields.push_back(binding);
            }
        }
    }
    return record.fields;
}

Overload MakeOverload(ClassRecord& owner, const Member& member) {
    const auto& callable = *static_cast<const Callable*>(member.type);
    const std::span parameters(callable.signature->parameters, callable.signature->parameterCount);
    const Parameter& result = callable.signature->result;

    Overload overload{.member = &member, .owner = &owner, .signature = callable.signature, .invoke = callable.invoke};
    overload.parameters = ParseParameters(member.details, parameters.size());
    overload.outputCount = static_cast<int>(std::ranges::count_if(parameters, IsOutput));
    overload.takesSelf = member.role == Role::Method;
    overload.takesRest = !parameters.empty() && parameters.back().type->kind == Kind::Rest;
    overload.problem = ProblemOfSignature(*callable.signature);
    if (!member.address && !member.method) overload.problem = "it is declared but not defined";
    overload.onlyNumbers = overload.problem.empty() && member.role != Role::Constructor &&
                           std::ranges::all_of(parameters, IsNumber) &&
                           (IsNumber(result) || result.type->kind == Kind::Void);
    return overload;
}

bool IsOutput(const Parameter& parameter) {
    if (parameter.passing != Passing::Reference || parameter.type->kind == Kind::Type) return false;
    return parameter.type->kind != Kind::Class || RecordOf(*parameter.type).category == Category::Value;
}

std::string ProblemOf(const Marshal& type) {
    switch (type.kind) {
        case Kind::Unsupported: return NameOf(type) + " cannot cross, or is only declared here";
        case Kind::Type: return "a class cannot be copied";
        case Kind::Class:
            if (RecordOf(type).category == Category::Value) return {};
            return NameOf(type) + (RecordOf(type).parts.empty() ? " is not bound" : " cannot be copied");
        case Kind::Pointer: return ProblemOfBorrowed(*type.element);
        case Kind::Ref:
        case Kind::Weak: return type.element->kind == Kind::Class ? "" : NameOf(type) + " cannot cross";
        case Kind::Optional:
        case Kind::List:
        case Kind::Span:
        case Kind::Map:
        case Kind::Shared: return ProblemOf(*type.element);
        case Kind::Delegate:
            return ProblemOfSignature(*static_cast<const DelegateOperations*>(type.operations)->signature);
        default: return {};
    }
}

std::string ProblemOfField(const Member& field) {
    if (field.role == Role::Variable && !field.address) return "it is declared but not defined";
    return ProblemOf(*static_cast<const Marshal*>(field.type));
}

}  // namespace binding
