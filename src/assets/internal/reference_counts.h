// Snapshots of reference counts, for finding what is not given back.

#pragma once

#include <cstdint>
#include <string>

#include "engine/object/map.h"

namespace ZR::Framework {

using ReferenceCounts = engine::OrderedMap<std::string, int32_t>;

template <class Records>
ReferenceCounts CountsOf(const Records& records) {
    ReferenceCounts counts;
    for (const auto& [name, record] : records) counts.emplace(name, record.refCount);
    return counts;
}

/// A line with the difference for each name whose count has changed: the old names first, then the new ones.
std::string DescribeChanges(const ReferenceCounts& before, const ReferenceCounts& after);

}  // namespace ZR::Framework
