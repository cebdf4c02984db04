/*
 * Gathers the text for message and confirmation boxes and passes it to the Lua-side UIInterface,
 * which opens them. Formatted texts go through Compose first, and error codes go through
 * ErrorText, which tries the string table, then the enumerator name, then the number.
 */
#include "ui/widgets/ui_message_box.h"

#include "core/log/qv_log.h"
#include "engine/object/error.h"
#include "lua/facades/ui_interface.h"
#include "protocol/records/error_code.h"
#include "tables/table_string.h"

namespace ZR {
namespace {

/// The title of every error box.
constexpr int32_t kErrorTitle = 21;

}  // namespace

void UIMessageBox::Show(std::string title, std::string content) {
    Show(std::move(title), std::move(content), nullptr);
}

void UIMessageBox::Show(std::string title, std::string content, Callback onYes) {
    QVClient::LuaInterface::UIInterface::ShowMessageBox(std::move(title), std::move(content), std::move(onYes), "");
}

std::string UIMessageBox::Compose(std::string_view format, const std::vector<std::string>& strParams) {
    std::vector<engine::FormatArg> args;
    args.reserve(strParams.size());
    for (const std::string& param : strParams) args.emplace_back(param);
    try {
        return engine::FormatList(format, args);
    } catch (const engine::FormatError& error) {
        QVClient::QVLog::Warning("A message box text cannot be formatted ({0}); it is shown as it is", error.what());
        return std::string(format);
    }
}

void UIMessageBox::ShowFormat(std::string title, std::string format, std::vector<std::string> strParams) {
    Show(std::move(title), Compose(format, strParams), nullptr);
}

void UIMessageBox::ShowNetError(int32_t titleIndex, std::string enum2str) {
    // The empty parameter list still sends the text through Compose, so doubled braces are reduced
    // and a failure falls back to the raw text.
    ShowFormat(TableString::Get(titleIndex), std::move(enum2str), {});
}

std::string UIMessageBox::ErrorName(int32_t errorCode) {
    const auto code = static_cast<Protocol::ErrorCode>(errorCode);
    std::string name = engine::EnumName(code);
    // The name counts only if parsing it gives the same code back. Otherwise the number is used,
    // so a code without a name, say 99999, yields "99999".
    if (name.empty() || engine::ParseEnum<Protocol::ErrorCode>(name) != code) return std::to_string(errorCode);
    return name;
}

std::string UIMessageBox::ErrorText(int32_t errorCode) {
    std::string text = TableString::Get(errorCode);
    return text.empty() ? ErrorName(errorCode) : text;
}

void UIMessageBox::ShowErrorMsg(int32_t errorCode, Callback onYes) {
    // Kept in a local because both the box and the log below need the same text.
    const std::string text = ErrorText(errorCode);
    Instance()->Show(TableString::Get(kErrorTitle), text, std::move(onYes));
    QVClient::QVLog::Warning(text);
}

void UIMessageBox::ShowConfirmBox(std::string title, std::string content, Callback onYes, Callback onCancel) {
    QVClient::LuaInterface::UIInterface::ShowConfirmBox(std::move(title), std::move(content), std::move(onYes),
                                                        std::move(onCancel), "", "");
}

}  // namespace ZR
