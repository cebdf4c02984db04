/*
 * Walks the classes that AllClasses lists, asks of each member why scripts cannot reach it, and
 * returns the answers as sorted text. An empty problem means that there is nothing to tell.
 */
#include "binding/report.h"

#include <set>

#include "binding/internal/class_record.h"

namespace binding {
namespace {

std::string ProblemOfMember(ClassRecord& record, const Member& member) {
    if (member.role == Role::Skipped) return member.details;
    if (member.role == Role::Slot || (member.flags & Member::Hidden)) return {};
    const bool needsInstance = member.role == Role::Field || member.role == Role::Method;
    // Only fields and methods need an object to act on, so variables and the remaining roles pass
    // this test even in such a class.
    if (needsInstance && record.category == Category::Other && !record.isPolymorphic) {
        return "its class can be neither counted nor copied";
    }
    if (member.role == Role::Field || member.role == Role::Variable) return ProblemOfField(member);
    return MakeOverload(record, member).problem;
}

}  // namespace

std::vector<std::string> UnboundMembers() {
    // The set sorts the lines and folds equal ones, such as two overloads that fail for the same
    // reason.
    std::set<std::string> lines;
    for (const ClassInfo* part : AllClasses()) {
        ClassRecord& record = *FindRecord(part->name);
        if (record.conversion) continue;
        for (const Member& member : std::span(part->members, part->memberCount)) {
            const std::string problem = ProblemOfMember(record, member);
            if (!problem.empty()) lines.insert(record.name + "." + member.name + ": " + problem);
        }
    }
    return {lines.begin(), lines.end()};
}

}  // namespace binding
