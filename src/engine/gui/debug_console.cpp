/*
 * Keeps the commands by word, runs lines of text against them and shows the log on the screen. Run
 * splits a line into words, finds the operation by the first and passes it the rest as
 * CommandWords, turning exceptions into log entries. The console's History listens to the log
 * between OnCreate and OnDestroy, and may be called from any thread, so the drawing code works on
 * copies of it. The commands and the weak link to the latest console are shared state outside any
 * console, which is why Run needs none.
 */
#include "engine/gui/debug_console.h"

#include <deque>
#include <map>
#include <mutex>

#include "engine/gui/gui.h"
#include "engine/object/error.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/object/strings.h"
#include "engine/os/screen.h"

namespace engine {
namespace {

constexpr size_t kMaxMessages = 200;
/// In UTF-16 units.
constexpr int32_t kMaxMessageLength = 2000;
constexpr float kBarHeight = 26;
constexpr float kButtonWidth = 70;
constexpr float kShareOfScreen = 0.6f;
// Farther down than the messages reach; the scroll view brings it back to the real end.
constexpr float kPastTheEnd = 1e7f;

struct Command {
    std::string word;
    std::string description;
    DebugConsole::Operation operation;
};

struct Shared {
    /// By their words in lower case.
    std::map<std::string, Command> commands;
    Weak<DebugConsole> instance;
};

Resettable<Shared> shared{ResetStage::Game};

// Turns: say "two words" x into three words. A pair of quotes with nothing between gives an empty
// word, and a quote that is never closed takes the rest of the line. A quote inside a word is an
// ordinary character.
std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    while (!(line = Strings::TrimStart(line)).empty()) {
        const bool quoted = line.starts_with('"');
        if (quoted) line.remove_prefix(1);
        words.emplace_back(line.substr(0, line.find_first_of(quoted ? "\"" : " \t")));
        // The one more is the blank or closing quote, which is absent at the line's end.
        line.remove_prefix(std::min(words.back().size() + 1, line.size()));
    }
    return words;
}

template <class T>
void TakeParsed(CommandWords& words, T& value, std::optional<T> (*parse)(std::string_view), std::string_view kind) {
    // Taken as text first, so a missing word fails there and a malformed one below; in both cases
    // the value stays as it was.
    std::string word;
    words.Take(word);
    const std::optional<T> parsed = parse(word);
    if (!parsed) throw FormatError(Format("\"{0}\" is not {1}", word, kind));
    value = *parsed;
}

Color ColorOf(LogType type) {
    return type == LogType::Info      ? Color::White()
           : type == LogType::Warning ? Color(1, 0.85f, 0.3f)
                                      : Color(1, 0.45f, 0.4f);
}

}  // namespace

void CommandWords::Take(std::string& value) {
    if (left.empty()) throw FormatError("it needs more arguments");
    value = left.front();
    left = left.subspan(1);
}

void CommandWords::Take(int32_t& value) {
    TakeParsed(*this, value, &Strings::ParseInt32, "a whole number");
}

void CommandWords::Take(float& value) {
    TakeParsed(*this, value, &Strings::ParseFloat, "a number");
}

void CommandWords::Take(bool& value) {
    TakeParsed(*this, value, &Strings::ParseBool, "true or false");
}

// Leaves nothing over, so RequireEnd passes afterwards.
void CommandWords::Take(std::vector<std::string>& value) {
    value.assign(left.begin(), left.end());
    left = {};
}

void CommandWords::RequireEnd() const {
    if (!left.empty()) throw FormatError(Format("\"{0}\" is one argument too many", left.front()));
}

/// Hears the log, from any thread, for as long as it lives.
class DebugConsole::History final : public LogListener {
public:
    struct Message {
        LogType type;
        std::string text;
    };

    History() { Log::AddListener(*this); }
    // Runs before the members are destroyed, so the listener is gone from the log before its mutex
    // is.
    ~History() { Log::RemoveListener(*this); }

    void OnLogMessage(LogType type, std::string_view text, std::string_view) override {
        const std::lock_guard lock(mutex);
        if (messages.size() == kMaxMessages) messages.pop_front();
        messages.push_back({type, Utf::Substring(text, 0, kMaxMessageLength)});
        // Goes on counting when old messages are dropped or cleared. With 200 kept, their number
        // alone would no longer tell that a new one came.
        ++heard;
    }

    /// With how many there have been in all.
    std::pair<std::deque<Message>, int64_t> Copy() {
        // Copied under the lock and used without it, so a caller may log while it goes through the
        // messages; with the lock still held, OnLogMessage would block on it.
        const std::lock_guard lock(mutex);
        return {messages, heard};
    }

    void Clear() {
        const std::lock_guard lock(mutex);
        messages.clear();
    }

private:
    std::mutex mutex;
    std::deque<Message> messages;
    int64_t heard = 0;
};

DebugConsole::DebugConsole() = default;
// Defined here, where History is complete, as the unique pointer needs to delete it.
DebugConsole::~DebugConsole() = default;

Ref<DebugConsole> DebugConsole::Instance() {
    return shared->instance ? shared->instance.Lock() : nullptr;
}

void DebugConsole::AddOperation(std::string word, std::string description, Operation operation) {
    // Made before the word is moved from. "Gold" is found as "gold" but listed as it was written.
    const std::string key = Strings::ToLower(word);
    shared->commands[key] = {std::move(word), std::move(description), std::move(operation)};
}

bool DebugConsole::Run(std::string_view line) {
    const std::vector<std::string> words = SplitWords(line);
    if (words.empty()) return false;
    const auto found = shared->commands.find(Strings::ToLower(words.front()));
    if (found == shared->commands.end()) {
        // Reached only if no command has that word, so one added as "help" replaces the list.
        if (!Strings::EqualsIgnoreCase(words.front(), "help")) {
            Log::Error("There is no command \"{0}\"; \"help\" lists them", words.front());
            return false;
        }
        for (const auto& [key, command] : shared->commands) Log::Info("{0}  {1}", command.word, command.description);
        return true;
    }
    try {
        // Only views the words, which therefore have to outlive the operation.
        CommandWords arguments{std::span(words).subspan(1)};
        const std::string result = found->second.operation(arguments);
        if (!result.empty()) Log::Info("{0}: {1}", words.front(), result);
        return true;
    } catch (const std::exception& error) {
        Log::Error("Command \"{0}\" failed: {1}", words.front(), error.what());
        return false;
    }
}

std::vector<std::string> DebugConsole::Messages() const {
    std::vector<std::string> texts;
    // There is no history before OnCreate or after OnDestroy.
    if (!history) return texts;
    for (const History::Message& message : history->Copy().first) texts.push_back(message.text);
    return texts;
}

void DebugConsole::ClearMessages() {
    if (history) history->Clear();
}

void DebugConsole::OnCreate() {
    shared->instance = this;
    history = std::make_unique<History>();
}

void DebugConsole::OnDestroy() {
    history.reset();
}

void DebugConsole::OnGui() {
    const float width = Screen::Size().x;
    if (Gui::Button(expanded ? "Close" : "Console",
                    {.place = Rect(width - kButtonWidth, 0, kButtonWidth, kBarHeight)})) {
        expanded = !expanded;
    }
    if (!expanded) return;
    // On a screen 1280 wide the text field ends at 1140, "Clear" at 1210 and the button that
    // closes at 1280.
    const float lineWidth = width - 2 * kButtonWidth;
    if (Gui::Button("Clear", {.place = Rect(lineWidth, 0, kButtonWidth, kBarHeight)})) ClearMessages();
    ShowMessages();
    // Last, because a command may destroy the console.
    if (Gui::TextField(commandLine, {.place = Rect(0, 0, lineWidth, kBarHeight)})) Run(std::exchange(commandLine, {}));
}

void DebugConsole::ShowMessages() {
    // The count is compared with that of the last drawing, so the view jumps to the end only after
    // new messages and otherwise stays where the user scrolled it.
    const auto [messages, heard] = history->Copy();
    const GuiOptions panel{.place = Rect(0, kBarHeight, Screen::Size().x, Screen::Size().y * kShareOfScreen)};
    const auto showAll = [&] {
        GuiStyle style = GuiStyle::ForLabels();
        for (const auto& [type, text] : messages) {
            style.color = ColorOf(type);
            Gui::Label(text, {.style = style});
        }
    };
    // Before the scroll view, as it is the ground beneath the messages.
    Gui::Box("", panel);
    Gui::ScrollView(scroll, showAll, panel);
    // In the next frame, by when the view knows how long it has become.
    if (std::exchange(shownCount, heard) != heard) scroll.y = kPastTheEnd;
}

}  // namespace engine
