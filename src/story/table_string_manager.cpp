#include "story/table_string_manager.h"

#include <optional>
#include <string_view>

#include "core/log/qv_log.h"
#include "net/login/qv_game_account_mgr.h"
#include "tables/card.h"
#include "tables/rows/system.h"
#include "tables/zr_table.h"

namespace ZR::Framework {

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
    // One pass over the authored text, names first at each place, so that a name never reads as a placeholder.
    const std::string_view source = text;
    std::string filled;
    size_t at = 0;
    while (at < source.size()) {
        const std::string_view rest = source.substr(at);
        if (rest.starts_with(kNamePlaceholder)) {
            filled += name;
            at += kNamePlaceholder.size();
            continue;
        }
        if (rest.starts_with(kGenderOpening)) {
            const size_t end = GenderPlaceholderEnd(source, at);
            // A placeholder without its closing "$" or its forms stands as it is.
            std::optional<std::string_view> form;
            if (end != std::string_view::npos) form = GenderForm(source.substr(at + 1, end - at - 1), gender);
            if (form) {
                filled += FillNames(*form, name);
                at = end + 1;
                continue;
            }
        }
        filled += source[at++];
    }
    return filled;
}

}  // namespace ZR::Framework
