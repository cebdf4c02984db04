/*
 * Writes the HTTP request that opens a WebSocket and judges the reply. The constructor turns the
 * nonce into a key, Request sends that key, and ExpectedAccept derives from it what the reply has
 * to carry. ReadAnswer gathers the reply over as many calls as it takes, and hands it to
 * CheckAnswer once the blank line has come.
 */
#include "engine/socket/websocket_handshake.h"

#include <algorithm>
#include <array>
#include <map>

#include <openssl/sha.h>

#include "engine/codec/ascii.h"
#include "engine/object/error.h"
#include "engine/object/strings.h"

namespace engine {
namespace {

// The GUID that RFC 6455 fixes for both sides; with any other, the two digests would not agree.
constexpr std::string_view kAcceptSalt = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
constexpr size_t kLongestAnswer = 16 << 10;

/// By lower-case name. The values of a repeated header are joined by commas.
std::map<std::string, std::string> HeadersOf(std::span<const std::string> lines) {
    std::map<std::string, std::string> headers;
    for (const std::string_view line : lines) {
        const size_t colon = line.find(':');
        if (colon == line.npos) continue;
        std::string& value = headers[Strings::ToLower(line.substr(0, colon))];
        // The first value gets no comma. "Connection: keep-alive" and then "Connection: Upgrade"
        // give "keep-alive,Upgrade", which HasToken takes apart again.
        if (!value.empty()) value += ',';
        value += Strings::Trim(line.substr(colon + 1));
    }
    return headers;
}

// Compares whole tokens, so "keep-alive, Upgrade" has "upgrade" but "upgrades" has not.
bool HasToken(std::string_view list, std::string_view wanted) {
    return std::ranges::any_of(Strings::SplitAny(list, ", \t"),
                               [wanted](const std::string& token) { return Strings::EqualsIgnoreCase(token, wanted); });
}

}  // namespace

WebSocketHandshake::WebSocketHandshake(ByteView nonce) : key(Base64::Encode(nonce)) {}

std::string WebSocketHandshake::Request(const WebSocketUrl& url) const {
    return Format(
        "GET {0} HTTP/1.1\r\nHost: {1}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: {2}\r\nSec-WebSocket-Version: 13\r\n\r\n",
        url.target, url.authority, key);
}

std::string WebSocketHandshake::ExpectedAccept() const {
    const std::string salted = key + std::string(kAcceptSalt);
    std::array<uint8_t, SHA_DIGEST_LENGTH> digest;
    // The hash runs over the Base64 text of the key, not over the nonce's raw bytes.
    SHA1(ByteView(salted).data(), salted.size(), digest.data());
    return Base64::Encode(digest);
}

// Goes byte by byte so as to stop right behind the blank line. On false, `input` is used up and
// the part read so far waits in `answer` for the next call.
bool WebSocketHandshake::ReadAnswer(ByteView& input) {
    while (!answer.ends_with("\r\n\r\n")) {
        if (input.empty()) return false;
        if (answer.size() == kLongestAnswer) throw Error("The answer to the WebSocket handshake has no end");
        answer += static_cast<char>(input.front());
        input = input.subspan(1);
    }
    CheckAnswer();
    return true;
}

void WebSocketHandshake::CheckAnswer() const {
    const std::vector<std::string> lines = Strings::Split(Utf::Repaired(answer), "\r\n");
    // The added space lets a bare "HTTP/1.1 101" without a reason pass, while "HTTP/1.1 1010"
    // still fails.
    if (!(lines.front() + " ").starts_with("HTTP/1.1 101 ")) {
        throw Error(Format("The server refused the WebSocket handshake: {0}", Utf::Substring(lines.front(), 0, 100)));
    }
    // Not const, because looking up an absent header inserts an empty value. An empty value fails
    // each of the three checks that follow.
    auto headers = HeadersOf(std::span(lines).subspan(1));
    if (!HasToken(headers["upgrade"], "websocket") || !HasToken(headers["connection"], "upgrade") ||
        headers["sec-websocket-accept"] != ExpectedAccept()) {
        throw Error("The server did not confirm the WebSocket handshake");
    }
    // Request offers neither, so a server that names one would go on to speak something this
    // client did not ask for.
    if (!headers["sec-websocket-extensions"].empty() || !headers["sec-websocket-protocol"].empty()) {
        throw Error("The server chose a WebSocket extension or subprotocol that was not offered");
    }
}

}  // namespace engine
