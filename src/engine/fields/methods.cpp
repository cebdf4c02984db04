/*
 * Calls a method by name with a single loosely typed argument, choosing among methods of the same
 * name by how well their parameter suits it.
 */
#include "engine/fields/methods.h"

#include <algorithm>
#include <cmath>

#include "engine/fields/field_table.h"

namespace engine {
namespace {

using Kind = MethodArgument::Kind;

// The order is the ranking: CallMethod compares these with a greater-than.
enum class Fit { None, Ignored, Converted, Exact };

bool IsNumber(Kind kind) {
    return kind == Kind::Integer || kind == Kind::Real;
}

Fit FitOf(Kind parameter, Kind argument) {
    if (parameter == argument) return Fit::Exact;
    if (IsNumber(parameter) && IsNumber(argument)) return Fit::Converted;
    return parameter == Kind::None ? Fit::Ignored : Fit::None;
}

}  // namespace

MethodArgument::MethodArgument(double value) : kind(Kind::Real), real(value) {
    constexpr double kLimit = 9e18;
    // Casting a double beyond the integer's range is undefined, so 1e300 is held to 9e18 first.
    // NaN survives clamping and is left out.
    if (!std::isnan(value)) integer = static_cast<int64_t>(std::clamp(value, -kLimit, kLimit));
}

CallResult CallMethod(Object& object, std::string_view name, const MethodArgument& argument) {
    const FieldTable::Method* best = nullptr;
    Fit bestFit = Fit::None;
    bool isKnown = false;
    for (const auto& method : FieldTable::Of(object.GetType()).Methods()) {
        if (method.name != name) continue;
        isKnown = true;
        // A tie keeps the earlier method, and Fit::None never wins.
        if (const Fit fit = FitOf(method.parameter, argument.kind); fit > bestFit) {
            best = &method;
            bestFit = fit;
        }
    }
    if (!best) return isKnown ? CallResult::WrongArgument : CallResult::NoSuchMethod;

    // The method may drop the last other reference to its own object; this one lasts until the
    // call returns.
    const Ref<Object> keptAlive = &object;
    best->call(object, best->index, argument);
    return CallResult::Called;
}

}  // namespace engine
