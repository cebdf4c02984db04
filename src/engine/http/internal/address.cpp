#include "engine/http/internal/address.h"

#include <algorithm>

#include <arpa/inet.h>
#include <strings.h>

#include "engine/codec/ascii.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/path.h"
#include "engine/object/format.h"

namespace engine::detail {
namespace {

constexpr std::string_view kFileScheme = "file://";

template <class Predicate>
std::string EscapeIf(std::string_view text, Predicate needsEscape) {
    std::string escaped;
    for (char c : text) {
        const std::string single(1, c);
        escaped += needsEscape(static_cast<uint8_t>(c)) ? Percent::Encode(single) : single;
    }
    return escaped;
}

bool LiesIn(std::string_view path, std::string_view folder) {
    const std::string prefix = Path::Join(folder, "/");
    return path.starts_with(prefix) && Path::StaysInside(path.substr(prefix.size()));
}

/// Addresses also come from servers, which have no business with the user's files.
std::string UrlOfOwnFile(std::string_view path) {
    if (!LiesIn(path, DataFolders::Application()) && !LiesIn(path, DataFolders::Persistent())) {
        throw Error(Format("\"{0}\" is neither a web address nor one of the client's files", path));
    }
    if (!File::Exists(path)) throw Error(Format("There is no file \"{0}\"", path));
    return std::string(kFileScheme) + EscapeIf(path, [](uint8_t c) { return c != '/'; });
}

bool IsLoopback(std::string_view authority) {
    const std::string host(authority.substr(0, authority.find(':')));
    in_addr numeric{};
    if (inet_pton(AF_INET, host.c_str(), &numeric) == 1) return ntohl(numeric.s_addr) >> 24 == IN_LOOPBACKNET;
    return host == "localhost" || authority.starts_with("[::1]");
}

}  // namespace

Address::Address(std::string_view given) {
    if (given.empty()) throw Error("The address is empty");
    isFile = given.starts_with('/') || given.starts_with(kFileScheme);
    if (isFile) {
        url = given.starts_with('/') ? UrlOfOwnFile(given)
                                     : UrlOfOwnFile(Percent::Decode(given.substr(kFileScheme.size())));
        return;
    }
    url = EscapeIf(given, [](uint8_t c) { return c <= ' ' || c > '~'; });
    isSecure = strncasecmp(url.c_str(), "https:", 6) == 0;
    const size_t separator = given.find("://");
    const std::string_view rest = separator == given.npos ? given : given.substr(separator + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    host = authority.substr(authority.find('@') + 1);
    isLoopback = IsLoopback(authority);
}

}  // namespace engine::detail
