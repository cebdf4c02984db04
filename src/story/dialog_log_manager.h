// The log of the current main story: its lines and the answers chosen, as text keys, for the review window.
//
//   DialogManager::Ins()->dialogLogManager->Add(DialogLog::DialogLogType::Text, part->speakerName, part->text, 0);

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"

namespace ZR::Framework {

/// One entry of the log.
class DialogLog : public Object {
public:
    enum class DialogLogType : int32_t { Text = 0, Option = 1 };

    /// Its place in the log, from 0.
    int32_t index = 0;
    DialogLogType type = DialogLogType::Text;
    /// The speaker's key, or the question's.
    std::string title;
    /// The line's key, or the chosen answer's.
    std::string content;
    /// The chosen answer, from 0; 0 for a line.
    int32_t optionIndex = 0;
};

class DialogLogManager : public Object {
public:
    DialogLogManager();

    /// Appends an entry whose index is the number of entries before it.
    void Add(DialogLog::DialogLogType type, std::string title, std::string content, int32_t optionIndex);
    /// The log itself, not a copy, oldest first.
    Ref<List<Ref<DialogLog>>> GetList();
    /// Empties the log.
    void Init();

private:
    Ref<List<Ref<DialogLog>>> list;
};

}  // namespace ZR::Framework

namespace ZR {
using Framework::DialogLog;
using Framework::DialogLogManager;
}  // namespace ZR
