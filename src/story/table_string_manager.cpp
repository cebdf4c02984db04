#include "story/table_string_manager.h"

#include <optional>
#include <string_view>

#include "core/log/qv_log.h"
#include "net/login/qv_game_account_mgr.h"
#include "tables/card.h"
#include "tables/rows/system.h"
#include "tables/zr_table.h"

namespace ZR {

namespace {

constexpr std::string_view kNamePlaceholder = "$Name$";
constexpr std::string_view kGenderOpening = "$Sex";

std::string FillNames(std::string_view text, std::string_view name) {
    std::string filled;
    for (size_t at = 0; at < text.size();) {
        if (text.substr(at).starts_with(kNamePlaceholder)) {
            filled += name;
            at += kNamePlaceholder.size();
        } else {
            filled += text[at++];
        }
    }
    return filled;
}

// The end of a gender placeholder that opens at `at`: its closing "$", past any "$Name$" in its forms, or npos.
size_t GenderPlaceholderEnd(std::string_view text, size_t at) {
    for (size_t i = at + kGenderOpening.size(); i < text.size();) {
        if (text.substr(i).starts_with(kNamePlaceholder)) {
            i += kNamePlaceholder.size();
        } else if (text[i] == '$') {
            return i;
        } else {
            ++i;
        }
    }
    return std::string_view::npos;
}

// The piece of `text` between the `n`th and the next `separator`, counted from 0, when there is one.
std::optional<std::string_view> Piece(std::string_view text, char separator, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        size_t cut = text.find(separator);
        if (cut == std::string_view::npos) return std::nullopt;
        text.remove_prefix(cut + 1);
    }
    return text.substr(0, text.find(separator));
}

// "$Sex:" form for gender 0 "/" form for the others "$", as the body between "$" and the closing "$".
std::optional<std::string_view> GenderForm(std::string_view body, int32_t gender) {
    std::optional<std::string_view> forms = Piece(body, ':', 1);
    if (!forms) return std::nullopt;
    return Piece(*forms, '/', gender == 0 ? 0 : 1);
}

}  // namespace

std::string TableStringManager::Get(std::string key) {
    Ref<::Table::CnDefine> row = ::ZRTable::Instance()->card()->GetCnByCn(key);
    if (row) return TextFormat(row->Text());
    QVClient::QVLog::Warning("can not find key={0}", key);
    return TextFormat("");
}

std::string TableStringManager::TextFormat(std::string text) {
    const auto account = QVClient::QVGameAccountMgr::Ins();
    const std::string& name = account->LocalPlayerName();
    const int32_t gender = account->Gender();
    // One pass over the authored text, so that a name never reads as a placeholder of its own.
    std::string_view source = text;
    std::string filled;
    size_t done = 0;
    for (size_t at = source.find(kGenderOpening); at != std::string_view::npos;
         at = source.find(kGenderOpening, at + 1)) {
        if (at < done) continue;
        size_t end = GenderPlaceholderEnd(source, at);
        if (end == std::string_view::npos) break;
        std::optional<std::string_view> form = GenderForm(source.substr(at + 1, end - at - 1), gender);
        // A malformed placeholder stands as it is.
        if (!form) continue;
        filled += FillNames(source.substr(done, at - done), name);
        filled += FillNames(*form, name);
        done = end + 1;
    }
    filled += FillNames(source.substr(done), name);
    return filled;
}

}  // namespace ZR
