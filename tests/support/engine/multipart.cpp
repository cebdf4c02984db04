/*
 * Splits the body of a recorded request into its form parts by searching for the boundary that the
 * Content-Type header names. Each part's headers end at a blank line, and its contents run up to
 * the line break before the next delimiter. The contents are copied byte for byte, so they may
 * hold line breaks of their own.
 */
#include "support/engine/multipart.h"

namespace testing_support {
namespace {

/// The value of `key="value"` in a header line, or empty.
std::string QuotedValue(std::string_view line, std::string_view key) {
    const std::string marker = std::string(key) + "=\"";
    const size_t start = line.find(marker);
    if (start == std::string_view::npos) return "";
    const size_t from = start + marker.size();
    // Without a closing quote the count is huge, and substr cuts it to the rest of the line.
    return std::string(line.substr(from, line.find('"', from) - from));
}

}  // namespace

std::vector<FormPart> ReadMultipart(const HttpServer::Request& request) {
    const std::string type = request.Header("Content-Type");
    const size_t at = type.find("boundary=");
    if (!type.starts_with("multipart/form-data") || at == std::string::npos) return {};
    const std::string delimiter = "--" + type.substr(at + std::string_view("boundary=").size());
    const std::string_view body = request.body;
    std::vector<FormPart> parts;
    size_t position = body.find(delimiter);
    while (position != std::string_view::npos) {
        position += delimiter.size();
        // Two dashes right after the delimiter mark the end of the form.
        if (body.substr(position, 2) == "--") break;
        position += 2;  // the line break after the delimiter
        const size_t headersEnd = body.find("\r\n\r\n", position);
        if (headersEnd == std::string_view::npos) break;
        const std::string_view headers = body.substr(position, headersEnd - position);
        const size_t contentsStart = headersEnd + 4;
        const size_t next = body.find("\r\n" + delimiter, contentsStart);
        // A part that no delimiter closes is dropped; those before it are kept.
        if (next == std::string_view::npos) break;
        FormPart part{.name = QuotedValue(headers, "name"),
                      .fileName = QuotedValue(headers, "filename"),
                      .contents = std::string(body.substr(contentsStart, next - contentsStart))};
        if (const size_t typeAt = headers.find("Content-Type: "); typeAt != std::string_view::npos) {
            const size_t from = typeAt + std::string_view("Content-Type: ").size();
            part.contentType = std::string(headers.substr(from, headers.find("\r\n", from) - from));
        }
        parts.push_back(std::move(part));
        // Skips only the line break, so that position is at the delimiter again, as the top of the
        // loop expects.
        position = next + 2;
    }
    return parts;
}

}  // namespace testing_support
