/*
 * Cuts a ws or wss address from left to right into its parts, and throws at the first one that
 * does not hold. The characters are checked before anything is cut, so what Request copies into
 * its lines is printable ASCII.
 */
#include "engine/socket/websocket_url.h"

#include <algorithm>
#include <charconv>

#include "engine/object/error.h"
#include "engine/object/strings.h"

namespace engine {
namespace {

constexpr uint16_t kPlainPort = 80;
constexpr uint16_t kSecurePort = 443;

/// Blanks and line breaks would let an address add to the handshake.
bool IsPrintable(char character) {
    // Bytes above 0x7F fail either way: as negative numbers where char is signed, as too large
    // where it is not.
    return character > ' ' && character < 0x7F;
}

// Fails on no digits, on a sign, on more than 65535, and through the test of `end` on a tail as in
// "80x".
bool ParsePort(std::string_view digits, uint16_t& port) {
    const auto [end, failure] = std::from_chars(digits.begin(), digits.end(), port);
    return failure == std::errc() && end == digits.end();
}

}  // namespace

WebSocketUrl WebSocketUrl::Parse(std::string_view text) {
    const auto require = [text](bool sound) {
        if (!sound) throw FormatError(Format("\"{0}\" is not a valid address", text));
    };
    const size_t schemeEnd = text.find("://");
    require(schemeEnd != text.npos && std::ranges::all_of(text, IsPrintable));
    const std::string scheme = Strings::ToLower(text.substr(0, schemeEnd));
    if (scheme != "ws" && scheme != "wss") throw FormatError("Unsupported protocol: " + scheme);

    WebSocketUrl url;
    url.secure = scheme == "wss";
    url.port = url.secure ? kSecurePort : kPlainPort;

    std::string_view rest = text.substr(schemeEnd + 3);
    rest = rest.substr(0, rest.find('#'));
    url.authority = rest.substr(0, rest.find_first_of("/?"));
    url.target = rest.substr(url.authority.size());
    if (!url.target.starts_with('/')) url.target.insert(0, "/");

    rest = url.authority;
    const bool bracketed = rest.starts_with('[');
    // Without a colon the host runs to the end. A missing "]" stays npos, which the next line
    // refuses.
    const size_t hostEnd = bracketed ? rest.find(']') : std::min(rest.find(':'), rest.size());
    require(hostEnd != rest.npos);
    // `bracketed` counts as 0 or 1 here. For "[::1]:8080" hostEnd is 4, the host is the 3
    // characters from 1, and dropping 5 leaves ":8080".
    url.host = rest.substr(bracketed, hostEnd - bracketed);
    rest.remove_prefix(hostEnd + bracketed);
    require(!url.host.empty() && url.host.find('@') == url.host.npos);
    require(rest.empty() || (rest.starts_with(':') && ParsePort(rest.substr(1), url.port)));
    return url;
}

}  // namespace engine
