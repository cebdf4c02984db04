// A content server on loopback and hand-made zips, shared by the download tests.

#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/bytes.h"
#include "support/engine/http_server.h"

namespace ZR::Framework::testing_download {

/// A stored (uncompressed) zip of these entries, names as they are. `badCrc` spoils every entry's checksum.
std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries, bool badCrc = false);

/// Serves files by path, with Range, and misbehaves on request.
class ContentServer {
public:
    enum class Fault { None, NotFound, CutOff, IgnoreRange, Garbage };

    ContentServer();

    void Put(const std::string& target, std::string contents);
    /// The next `times` requests for that target answer with the fault.
    void Fail(const std::string& target, Fault fault, int times = 1);

    std::string Url(std::string_view prefix) const { return server.Url(prefix); }
    std::vector<testing_support::HttpServer::Request> Requests() const { return server.Requests(); }
    /// The targets asked for, in order.
    std::vector<std::string> Targets() const;

private:
    void Serve(testing_support::HttpServer::Call& call);

    mutable std::mutex mutex;
    std::map<std::string, std::string> files;
    std::map<std::string, std::vector<Fault>> faults;
    testing_support::HttpServer server{[this](testing_support::HttpServer::Call& call) { Serve(call); }};
};

}  // namespace ZR::Framework::testing_download
