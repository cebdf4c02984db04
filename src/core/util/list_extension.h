#pragma once

#include <vector>

#include "engine/object/error.h"

namespace QVClient::ListExtension {

/// Removes the last item and answers with it. Throws for an empty list.
template <class T>
T Pop(std::vector<T>& list) {
    if (list.empty()) throw engine::Error("Nothing can be taken from an empty list");
    T last = std::move(list.back());
    list.pop_back();
    return last;
}

}  // namespace QVClient::ListExtension
