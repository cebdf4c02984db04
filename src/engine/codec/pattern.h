// Regular expressions over UTF-8, in the usual dialect: "\w" and "\d" know all of Unicode. Positions are in bytes.
//
//   static const Pattern tag(R"(<(\w+)>)");
//   if (auto match = tag.Find(text)) Open(match->groups[1]);
//
// A malformed expression throws `CodecError`. So does a search that takes too many steps, so no text can stall a frame.

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/codec_error.h"

namespace engine {

struct NO_SCRIPT PatternMatch {
    size_t position = 0;
    /// The whole match, then each group; one that took no part is empty.
    std::vector<std::string> groups;

    const std::string& Text() const { return groups[0]; }
    size_t End() const { return position + Text().size(); }
};

/// Never changes once it is made, so threads may share it.
class NO_SCRIPT Pattern {
public:
    /// Options go in the expression: "(?i)" ignores case, "(?s)" lets "." match a line break.
    explicit Pattern(std::string_view expression);

    /// The expression that matches exactly this text.
    static std::string Escape(std::string_view text);

    /// Whether it matches anywhere in the text.
    bool IsMatch(std::string_view text) const;
    std::optional<PatternMatch> Find(std::string_view text, size_t start = 0) const;
    std::vector<PatternMatch> FindAll(std::string_view text) const;

    /// Replaces every match. In the replacement, "$0" to "$9" stand for the groups and "$$" for "$".
    std::string Replace(std::string_view text, std::string_view replacement) const;
    std::string ReplaceEach(std::string_view text,
                            const std::function<std::string(const PatternMatch&)>& replace) const;
    /// What lies between the matches.
    std::vector<std::string> Split(std::string_view text) const;

private:
    std::shared_ptr<void> code;
};

}  // namespace engine
