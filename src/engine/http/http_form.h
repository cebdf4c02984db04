// A form to post. Its fields keep their order and their case, and a name may repeat.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/http/http_message.h"
#include "engine/object/object.h"

namespace engine {

class HttpForm : public Object {
public:
    void AddField(std::string_view name, std::string_view value);
    void AddField(std::string_view name, int64_t value);
    /// Without a file name, it is the field's name and ".dat"; without a type, "application/octet-stream".
    void AddFile(std::string_view name, Bytes contents, std::string_view fileName = "", std::string_view mimeType = "");

    /// A POST of the form: URL-encoded, or multipart if it has a file.
    NO_SCRIPT HttpOptions PostTo(std::string_view url) const;

private:
    struct Field {
        std::string name;
        Bytes contents;
        std::string fileName;  // empty for a text field
        std::string mimeType;
    };

    std::string UrlEncoded() const;
    std::string Multipart(std::string_view boundary) const;

    std::vector<Field> fields;
};

}  // namespace engine
