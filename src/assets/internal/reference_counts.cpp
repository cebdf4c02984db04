/*
 * Subtracts one snapshot of counts from another and writes out what differs.
 */
#include "assets/internal/reference_counts.h"

#include "engine/object/format.h"

namespace ZR::Framework {

std::string DescribeChanges(const ReferenceCounts& before, const ReferenceCounts& after) {
    ReferenceCounts changes;
    for (const auto& [name, count] : before) changes[name] = -count;
    // A new name starts from 0: 2 before and 5 after give 3, while 2 before and none after stay at
    // -2.
    for (const auto& [name, count] : after) changes[name] += count;

    std::string text;
    for (const auto& [name, change] : changes) {
        if (change != 0) text += engine::Format("{0}\t{1}\n", change, name);
    }
    return text;
}

}  // namespace ZR::Framework
