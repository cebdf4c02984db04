// Reading and writing the text of a JSON tree.

#include <algorithm>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/codec/json.h"
#include "engine/object/format.h"

namespace engine {
namespace {

// Compacts the members in place: those before `kept` have distinct keys and are final, and the
// loop reads at or beyond that point. The members a=1, b=2, a=3 become a=3, b=2.
void MergeRepeatedKeys(std::vector<JsonMember>& members) {
    constexpr size_t kWorthAnIndex = 16;
    const bool indexed = members.size() > kWorthAnIndex;
    std::unordered_map<std::string_view, size_t> places;
    size_t kept = 0;
    // Answers with `kept` for a key that is new, which is why the caller takes only a smaller
    // place for a repeat. Short lists are searched directly, and no map is filled for them.
    auto placeOf = [&](const std::string& key) -> size_t {
        if (indexed) return places.contains(key) ? places[key] : kept;
        return std::ranges::find(members.begin(), members.begin() + kept, key, &JsonMember::key) - members.begin();
    };
    for (JsonMember& member : members) {
        if (const size_t place = placeOf(member.key); place < kept) {
            members[place].value = std::move(member.value);
            continue;
        }
        // Until the first repeat, a member already sits in its slot, and moving it onto itself
        // could empty it.
        if (&member != &members[kept]) members[kept] = std::move(member);
        // The index holds views, so it must refer to the key in its final slot. That key stays
        // put, since a repeat replaces only the value.
        if (indexed) places.emplace(members[kept].key, kept);
        ++kept;
    }
    members.resize(kept);
}

/// Receives the parser's events, whose names the parser sets.
class TreeBuilder {
public:
    // Only a view of the text is kept, so the text must outlive the builder.
    TreeBuilder(std::string_view text, bool flatNumbersAsText) : text(text), flatNumbersAsText(flatNumbersAsText) {}

    // The parser's result needs no check, because `parse_error` throws. The tree is moved out, so
    // a builder serves for one call.
    Json Build() {
        nlohmann::json::sax_parse(text.begin(), text.end(), this, nlohmann::json::input_format_t::json,
                                  /*strict=*/true, /*ignore_comments=*/true);
        return std::move(root);
    }

    bool null() { return Add({}); }
    bool boolean(bool flag) { return Add(flag); }
    bool number_integer(int64_t number) { return Add(number); }
    // Numbers beyond the range of int64_t become reals. For 9223372036854775808 the digits are
    // passed along as the spelling, so that the flat form does not lose any to rounding.
    bool number_unsigned(uint64_t number) {
        if (std::in_range<int64_t>(number)) return Add(number);
        return number_float(static_cast<double>(number), std::to_string(number));
    }
    bool number_float(double number, const std::string& spelling) {
        // One open container means a direct member of the outermost object, so 1.50 stays "1.50"
        // there. Reals nested deeper remain numbers, since they are written out as JSON later.
        return flatNumbersAsText && open.size() == 1 ? Add(spelling) : Add(number);
    }
    bool string(std::string& value) { return Add(value); }
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool start_array(size_t) { return Open(Json::Array()); }
    bool end_array() { return Close(); }
    bool start_object(size_t) { return Open(Json::Object()); }
    bool key(std::string& name) {
        // The null holds the place until the value arrives, and `Add` then fills in the last
        // member. A nested object or array arrives only when it is closed.
        open.back().Members().push_back({name, {}});
        return true;
    }
    bool end_object() {
        // Merging has to wait until each member has its value, and must come before `Close` moves
        // the object away.
        MergeRepeatedKeys(open.back().Members());
        return Close();
    }

    bool parse_error(size_t bytesRead, const std::string&, const nlohmann::json::exception& error) {
        const std::string_view before = text.substr(0, bytesRead > 0 ? bytesRead - 1 : 0);
        // On the first line `rfind` finds nothing, and adding 1 to npos wraps around to 0, the
        // start of the text.
        const size_t lineStart = before.rfind('\n') + 1;
        throw JsonError(ReasonOf(error), static_cast<int32_t>(std::ranges::count(before, '\n') + 1),
                        static_cast<int32_t>(before.size() - lineStart + 1));
    }

private:
    /// Drops the library's preamble, and its quotation of the input, which may be huge or secret.
    static std::string ReasonOf(const nlohmann::json::exception& error) {
        std::string_view reason = error.what();
        // The tail goes first, so that the search for the preamble's ends does not run into quoted
        // input. "[x] while parsing value - invalid literal; last read: 'ab'" comes down to
        // "invalid literal".
        reason = reason.substr(0, std::min(reason.find("; last read"), reason.find(" parsing '")));
        for (std::string_view preambleEnd : {"] ", " - "}) {
            if (size_t at = reason.find(preambleEnd); at != reason.npos) reason.remove_prefix(at + preambleEnd.size());
        }
        return std::string(reason);
    }

    // Puts a finished value where it belongs: at the root, at the end of the innermost array, or
    // into the member that `key` has just begun.
    bool Add(Json value) {
        if (open.empty()) {
            root = std::move(value);
        } else if (open.back().IsArray()) {
            open.back().Append(std::move(value));
        } else {
            open.back().Members().back().value = std::move(value);
        }
        return true;
    }

    bool Open(Json container) {
        // The check precedes the push, so 256 levels pass and the 257th is refused. This error
        // carries no line or column.
        if (open.size() == Json::kMaxDepth) throw JsonError(Format("nested deeper than {0} levels", Json::kMaxDepth));
        open.push_back(std::move(container));
        return true;
    }

    bool Close() {
        // The container leaves the stack before it is added, so that `Add` sees its parent as the
        // innermost one, or an empty stack if it was the root.
        Json closed = std::move(open.back());
        open.pop_back();
        return Add(std::move(closed));
    }

    std::string_view text;
    bool flatNumbersAsText;
    // The containers still being filled, outermost first. None of them is in its parent yet.
    std::vector<Json> open;
    Json root;
};

class TextWriter {
public:
    explicit TextWriter(bool indented) : indented(indented) {}

    std::string Finish(const Json& root) {
        Write(root, 0);
        return std::move(text);
    }

private:
    void Write(const Json& value, size_t depth) {
        switch (value.GetKind()) {
            case Json::Kind::Null: text += "null"; break;
            case Json::Kind::Bool: text += value.AsBool() ? "true" : "false"; break;
            case Json::Kind::Integer: text += std::to_string(value.AsInt64()); break;
            case Json::Kind::Real: WriteScalar(value.AsDouble()); break;
            case Json::Kind::Text: WriteScalar(value.AsText()); break;
            case Json::Kind::Array: WriteAll('[', value.Items(), ']', depth); break;
            case Json::Kind::Object: WriteAll('{', value.Members(), '}', depth); break;
        }
    }

    // An overload beside the one for plain values, so that `WriteAll` can treat items and members
    // alike.
    void Write(const JsonMember& member, size_t depth) {
        WriteScalar(member.key);
        text += indented ? ": " : ":";
        Write(member.value, depth);
    }

    // The library does the escaping and the spelling of reals. Its default error handler would
    // throw on malformed UTF-8, so another is chosen here.
    void WriteScalar(const nlohmann::json& scalar) {
        text += scalar.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::replace);
    }

    template <class Part>
    void WriteAll(char opening, const std::vector<Part>& parts, char closing, size_t depth) {
        text += opening;
        for (const Part& part : parts) {
            if (&part != &parts.front()) text += ',';
            NewLine(depth + 1);
            Write(part, depth + 1);
        }
        // Skipped when there are no parts, which keeps an empty container as "[]" or "{}" in the
        // indented form too.
        if (!parts.empty()) NewLine(depth);
        text += closing;
    }

    void NewLine(size_t depth) {
        if (indented) text.append("\n").append(2 * depth, ' ');
    }

    bool indented;
    std::string text;
};

}  // namespace

Json Json::Parse(std::string_view text) {
    return TreeBuilder(text, /*flatNumbersAsText=*/false).Build();
}

std::vector<std::pair<std::string, std::string>> Json::ParseFlat(std::string_view text) {
    Json object = TreeBuilder(text, /*flatNumbersAsText=*/true).Build();
    std::vector<std::pair<std::string, std::string>> flat;
    // `Members` throws if the root is not an object. The tree is ours alone, so its keys can be
    // moved out.
    for (auto& [key, member] : object.Members()) flat.emplace_back(std::move(key), member.PlainText());
    return flat;
}

std::string Json::ToString() const {
    return TextWriter(/*indented=*/false).Finish(*this);
}

std::string Json::ToIndentedString() const {
    return TextWriter(/*indented=*/true).Finish(*this);
}

}  // namespace engine
