/*
 * Collects fields and turns them into the body and content type of a POST. `PostTo` picks the
 * encoding by whether a field has a file name, so a non-empty `fileName` is what marks a file. It
 * leaves the form unchanged, and can be called again.
 */
#include "engine/http/http_form.h"

#include <algorithm>

#include "engine/codec/ascii.h"
#include "engine/codec/crypto.h"
#include "engine/object/format.h"

namespace engine {
namespace {

/// Escapes what could end a quoted name or the header that holds it, as browsers do.
std::string ForHeader(std::string_view text) {
    // Turns `a"b` into `a%22b`, and leaves all other characters as they are.
    std::string escaped;
    for (char c : text) {
        const std::string single(1, c);
        escaped += c == '"' || c == '\r' || c == '\n' ? Percent::Encode(single) : single;
    }
    return escaped;
}

}  // namespace

void HttpForm::AddField(std::string_view name, std::string_view value) {
    fields.push_back({std::string(name), ToBytes(value)});
}

void HttpForm::AddField(std::string_view name, int64_t value) {
    AddField(name, ToText(value));
}

void HttpForm::AddFile(std::string_view name, Bytes contents, std::string_view fileName, std::string_view mimeType) {
    // The name is never left empty, since the field would then be sent as text: a file in the
    // field "save" becomes "save.dat".
    fields.push_back({.name = std::string(name),
                      .contents = std::move(contents),
                      .fileName = fileName.empty() ? Format("{0}.dat", name) : std::string(fileName),
                      .mimeType = std::string(mimeType.empty() ? "application/octet-stream" : mimeType)});
}

HttpOptions HttpForm::PostTo(std::string_view url) const {
    HttpOptions options{.url = std::string(url)};
    // Holds for a form without fields too, which gives an empty body rather than none, so the
    // request is still a POST.
    if (std::ranges::all_of(fields, [](const Field& field) { return field.fileName.empty(); })) {
        options.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
        options.body = ToBytes(UrlEncoded());
    } else {
        // The boundary must not occur in the contents. 16 random bytes, as 32 hex digits, make
        // that practically impossible without a search.
        const std::string boundary = Hex::Encode(SecureRandomBytes(16));
        options.headers = {{"Content-Type", "multipart/form-data; boundary=" + boundary}};
        options.body = ToBytes(Multipart(boundary));
    }
    return options;
}

std::string HttpForm::UrlEncoded() const {
    std::string body;
    for (const Field& field : fields) {
        // Even a field with an empty name and value has added "=", so the body is empty only
        // before the first one. Two fields give "a=1&b=2".
        if (!body.empty()) body += '&';
        body += Percent::EncodeFormField(field.name) + "=" + Percent::EncodeFormField(AsText(field.contents));
    }
    return body;
}

std::string HttpForm::Multipart(std::string_view boundary) const {
    std::string body;
    for (const Field& field : fields) {
        body += Format("--{0}\r\nContent-Disposition: form-data; name=\"{1}\"", boundary, ForHeader(field.name));
        if (!field.fileName.empty()) {
            body +=
                Format("; filename=\"{0}\"\r\nContent-Type: {1}", ForHeader(field.fileName), ForHeader(field.mimeType));
        }
        // The blank line ends the part's headers. The last line break belongs to the next boundary
        // and not to the contents.
        body.append("\r\n\r\n").append(AsText(field.contents)).append("\r\n");
    }
    // The two dashes after the boundary mark the end of the form.
    return body + Format("--{0}--\r\n", boundary);
}

}  // namespace engine
