/*
 * Takes paths apart and joins them purely as text, and checks names against rules and wildcards.
 * The functions that answer a `string_view` point into their argument, so that text must outlive
 * the result.
 */
#include "engine/io/path.h"

#include <algorithm>

namespace engine::Path {

// The slashes at the seam are stripped first: "a//" and "/b" give "a/b", and "/" and "a" give
// "/a".
std::string Join(std::string_view folder, std::string_view name) {
    if (folder.empty() || name.empty()) return std::string(folder).append(name);
    while (folder.ends_with('/')) folder.remove_suffix(1);
    while (name.starts_with('/')) name.remove_prefix(1);
    return std::string(folder).append("/").append(name);
}

std::string_view Parent(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == path.npos) return {};
    // The root keeps its slash, so the parent of "/a" is "/".
    return path.substr(0, slash == 0 ? 1 : slash);
}

std::string_view Name(std::string_view path) {
    // Without a slash, `npos + 1` wraps to 0 and the whole path is the name.
    return path.substr(path.rfind('/') + 1);
}

std::string_view Stem(std::string_view path) {
    const std::string_view name = Name(path);
    // Only the last dot counts: "a.tar.gz" gives "a.tar", and ".profile" gives an empty stem.
    return name.substr(0, name.rfind('.'));
}

std::string_view Extension(std::string_view path) {
    return Name(path).substr(Stem(path).size());
}

bool StaysInside(std::string_view relative) {
    constexpr std::string_view kSeparators = "/\\";
    if (relative.empty() || relative.find_first_of(kSeparators) == 0 || relative.find('\0') != relative.npos) {
        return false;
    }
    for (size_t start = 0; start < relative.size();) {
        const size_t end = std::min(relative.find_first_of(kSeparators, start), relative.size());
        // Only a whole part is refused, so "a/../b" fails while "a..b" passes.
        if (relative.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool Matches(std::string_view name, std::string_view wildcard) {
    if (wildcard == "*.*") return true;
    // On a mismatch it is enough to let the latest star take one more byte.
    size_t next = 0;
    size_t afterStar = wildcard.npos;
    size_t starEnd = 0;
    for (size_t at = 0; at < name.size();) {
        if (next < wildcard.size() && wildcard[next] == '*') {
            afterStar = ++next;
            starEnd = at;
        } else if (next < wildcard.size() && (wildcard[next] == '?' || wildcard[next] == name[at])) {
            ++next;
            ++at;
        } else if (afterStar != wildcard.npos) {
            // For "aab" and "*ab", the star first takes nothing and "b" fails against the second
            // "a". The star then takes one "a", and "ab" fits the rest.
            next = afterStar;
            at = ++starEnd;
        } else {
            return false;
        }
    }
    // The name is used up, so what is left of the pattern may only be stars, which can stand for
    // nothing.
    return wildcard.find_first_not_of('*', next) == wildcard.npos;
}

}  // namespace engine::Path
