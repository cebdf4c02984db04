// Reads the multipart form that a test server received.
//
//   for (const FormPart& part : ReadMultipart(request)) fields[part.name] = part.contents;

#pragma once

#include <string>
#include <vector>

#include "support/engine/http_server.h"

namespace testing_support {

struct FormPart {
    std::string name;
    /// Empty for a text field.
    std::string fileName;
    std::string contentType;
    std::string contents;
};

/// The parts in the order they came; none if the request holds no multipart form.
std::vector<FormPart> ReadMultipart(const HttpServer::Request& request);

}  // namespace testing_support
