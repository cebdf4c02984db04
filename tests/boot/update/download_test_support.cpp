/*
 * Builds zip archives byte by byte and serves in-memory files over loopback HTTP, so the download
 * tests control each answer. Put and Fail fill two maps keyed by request target, and Serve reads
 * both for each call the HTTP server hands it. The mutex guards these maps, which lets a test
 * change them while requests are being answered. A target's faults form a queue: each request
 * takes one from the front, and once it is empty the file is served normally.
 */
#include "download_test_support.h"

#include "engine/codec/digest.h"
#include "engine/object/format.h"
#include "engine/object/strings.h"

namespace ZR::Framework::testing_download {

using engine::Format;

namespace {

// Zip fields are little-endian, so the low byte goes first: 0x0800 is written as 00 08. Bits above
// the low 16 are dropped.
void Put16(std::string& out, uint32_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

void Put32(std::string& out, uint32_t value) {
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

}  // namespace

std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries, bool badCrc) {
    std::string out;
    std::string central;
    for (const auto& [name, contents] : entries) {
        const uint32_t offset = static_cast<uint32_t>(out.size());
        // Flipping the lowest bit guarantees a wrong checksum while lengths and offsets stay
        // right, so a reader can still walk the archive and fails only on the check.
        const uint32_t crc = engine::Crc32(contents) ^ (badCrc ? 1u : 0u);
        // Both records share most of their fields in the same order. The central one adds a second
        // version field up front and, after the extra length, the fields that end with the offset
        // of the local header.
        const auto header = [&](std::string& to, bool isCentral) {
            Put32(to, isCentral ? 0x02014b50 : 0x04034b50);
            if (isCentral) Put16(to, 20);
            Put16(to, 20);      // version needed
            Put16(to, 0x0800);  // UTF-8 names
            Put16(to, 0);       // stored
            Put16(to, 0);       // time
            Put16(to, 0x21);    // date
            Put32(to, crc);
            Put32(to, static_cast<uint32_t>(contents.size()));
            Put32(to, static_cast<uint32_t>(contents.size()));
            Put16(to, static_cast<uint32_t>(name.size()));
            Put16(to, 0);  // extra
            if (isCentral) {
                Put16(to, 0);  // comment
                Put16(to, 0);  // disk
                Put16(to, 0);  // internal attributes
                Put32(to, 0);  // external attributes
                Put32(to, offset);
            }
            to += name;
        };
        header(out, false);
        out += contents;
        header(central, true);
    }
    const uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out += central;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put32(out, static_cast<uint32_t>(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

ContentServer::ContentServer() = default;

void ContentServer::Put(const std::string& target, std::string contents) {
    std::lock_guard lock(mutex);
    files[target] = std::move(contents);
}

void ContentServer::Fail(const std::string& target, Fault fault, int times) {
    std::lock_guard lock(mutex);
    for (int i = 0; i < times; ++i) faults[target].push_back(fault);
}

std::vector<std::string> ContentServer::Targets() const {
    std::vector<std::string> targets;
    for (const auto& request : server.Requests()) targets.push_back(request.target);
    return targets;
}

void ContentServer::Serve(testing_support::HttpServer::Call& call) {
    Fault fault = Fault::None;
    std::string contents;
    bool found = false;
    {
        std::lock_guard lock(mutex);
        if (auto pending = faults.find(call.target); pending != faults.end() && !pending->second.empty()) {
            // The fault is used up even if no file is stored under the target.
            fault = pending->second.front();
            pending->second.erase(pending->second.begin());
        }
        if (auto file = files.find(call.target); file != files.end()) {
            found = true;
            contents = file->second;
        }
    }
    if (!found || fault == Fault::NotFound) return call.Answer(404, "not here");
    if (fault == Fault::Garbage) return call.Answer(200, std::string(contents.size(), 'x'));

    int64_t start = 0;
    const std::string range = call.Header("Range");
    if (!range.empty() && fault != Fault::IgnoreRange && range.starts_with("bytes=")) {
        // For "bytes=1000-" the dash is at index 10, so four characters from index 6 give 1000. A
        // number that cannot be parsed counts as 0.
        start = engine::Strings::ParseInt64(range.substr(6, range.find('-') - 6)).value_or(0);
        if (start >= static_cast<int64_t>(contents.size())) {
            return call.Answer(416, "", Format("Content-Range: bytes */{0}\r\n", contents.size()));
        }
    }
    const std::string body = contents.substr(static_cast<size_t>(start));
    if (fault == Fault::CutOff) {
        // The full length is announced but half is sent: a 3000-byte body stops after 1500.
        call.Send(Format("HTTP/1.1 200 OK\r\nContent-Length: {0}\r\nConnection: close\r\n\r\n", body.size()));
        call.Send(body.substr(0, body.size() / 2));
        return;
    }
    // A range from byte 0 gets a plain 200. The end in Content-Range is inclusive, hence the size
    // minus one.
    if (start > 0) {
        return call.Answer(206, body,
                           Format("Content-Range: bytes {0}-{1}/{2}\r\n", start, contents.size() - 1, contents.size()));
    }
    call.Answer(200, body);
}

}  // namespace ZR::Framework::testing_download
