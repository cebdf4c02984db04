/*
 * Keeps the story log as one shared list that Add extends and Init empties.
 */
#include "story/dialog_log_manager.h"

namespace ZR::Framework {

DialogLogManager::DialogLogManager() : list(MakeList<Ref<DialogLog>>()) {}

void DialogLogManager::Add(DialogLog::DialogLogType type, std::string title, std::string content, int32_t optionIndex) {
    Ref<DialogLog> log = Make<DialogLog>();
    // Taken before the push, so the first entry gets 0 and the third gets 2.
    log->index = static_cast<int32_t>(list->size());
    log->type = type;
    log->title = std::move(title);
    log->content = std::move(content);
    log->optionIndex = optionIndex;
    list->push_back(log);
}

Ref<List<Ref<DialogLog>>> DialogLogManager::GetList() {
    return list;
}

void DialogLogManager::Init() {
    // Clears in place: whoever holds the Ref from GetList sees the log empty too.
    list->clear();
}

}  // namespace ZR::Framework
