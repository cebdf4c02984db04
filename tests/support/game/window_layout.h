// Where the parts of a screen stand, as parts of the window's width and height, and the comparison of two such
// pictures of one screen: a window changed to a shape against one that opened in it, or changed back.
//
//   const WindowLayout opened = LayoutOf("UIPanelMail");
//   ...  // the window changed to another shape and back
//   ExpectTheSameLayout(LayoutOf("UIPanelMail"), opened, "changed back to the first shape");

#pragma once

#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/math/rect.h"

namespace testing_support {

/// The parts of a screen by their names, each as parts of the window's width and height.
using WindowLayout = std::map<std::string, engine::Rect>;

/// How far apart, as a part of the window's width or height, one thing may stand in two pictures of one screen.
inline constexpr float kSamePlace = 0.01f;

/// Two layouts of one screen at one shape show the same parts, each at the same place and of the same size.
inline void ExpectTheSameLayout(const WindowLayout& seen, const WindowLayout& expected, std::string_view what) {
    SCOPED_TRACE(what);
    const auto describe = [](const engine::Rect& rect) {
        return rect.Min().ToString() + " to " + rect.Max().ToString();
    };
    for (const auto& [name, rect] : expected) {
        const auto found = seen.find(name);
        if (found == seen.end()) {
            ADD_FAILURE() << name << " does not show";
            continue;
        }
        const engine::Rect& other = found->second;
        EXPECT_TRUE(std::abs(other.x - rect.x) < kSamePlace && std::abs(other.y - rect.y) < kSamePlace &&
                    std::abs(other.width - rect.width) < kSamePlace &&
                    std::abs(other.height - rect.height) < kSamePlace)
            << name << " stands at " << describe(other) << " where it stood at " << describe(rect);
    }
    for (const auto& [name, rect] : seen) {
        if (!expected.contains(name)) ADD_FAILURE() << name << " shows only now";
    }
}

}  // namespace testing_support
