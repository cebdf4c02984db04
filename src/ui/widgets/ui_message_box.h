// How host code tells the player something: a message box or a confirmation box, which the scripts draw.
//
//   UIMessageBox::Instance()->Show(TableString::Get(214), TableString::Get(215));
//   UIMessageBox::ShowErrorMsg(static_cast<int32_t>(reply.result), nullptr);
//
// A text that cannot be formatted is shown as it is.

#pragma once

#include <vector>

#include "core/runtime/singleton_behavior.h"

namespace ZR {

class UIMessageBox : public Framework::SingletonBehavior<UIMessageBox> {
public:
    using Callback = Delegate<void()>;

    void Show(std::string title, std::string content);
    void Show(std::string title, std::string content, Callback onYes);
    /// `format` takes `strParams` as {0}, {1} and so on.
    void ShowFormat(std::string title, std::string format, std::vector<std::string> strParams);
    /// The title is the text of `titleIndex`; the text is formatted without arguments, so "{{" shows as "{".
    void ShowNetError(int32_t titleIndex, std::string enum2str);
    /// Titled by text 21, with the code's own text, or else its name as a result code, or else its number. Also
    /// logged as a warning.
    static void ShowErrorMsg(int32_t errorCode, Callback onYes);
    void ShowConfirmBox(std::string title, std::string content, Callback onYes, Callback onCancel);

    /// The text of a message box: the format's placeholders filled, or the format itself when that fails.
    static std::string Compose(std::string_view format, const std::vector<std::string>& strParams);
    /// The result code's name, or its number when it is none.
    static std::string ErrorName(int32_t errorCode);
    /// What a box shows for a result code: its text in the string table, or else `ErrorName`, so never nothing.
    static std::string ErrorText(int32_t errorCode);
};

}  // namespace ZR
