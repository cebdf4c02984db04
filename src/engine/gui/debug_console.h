// The developer's console: the engine's log, and a line for commands.
//
//   bool GiveGold(int32_t amount, bool announce);
//   DebugConsole::AddCommand("gold", "Gives gold", &GiveGold);
//   DebugConsole::Run("gold 500 true");
//
// Commands belong to the process, until the next reset, and work with or without a console on the screen.

#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/math/vec.h"
#include "engine/object/format.h"
#include "engine/scene/component.h"

namespace engine {

/// The words after a command's own, which are taken one by one. A wrong or missing one throws `FormatError`.
class NO_SCRIPT CommandWords {
public:
    explicit CommandWords(std::span<const std::string> words) : left(words) {}

    void Take(std::string& value);
    void Take(int32_t& value);
    void Take(float& value);
    void Take(bool& value);
    /// All that are left, which may be none.
    void Take(std::vector<std::string>& value);
    void RequireEnd() const;

private:
    std::span<const std::string> left;
};

class DebugConsole : public Component {
public:
    /// Answers with what is to be shown of its result, if anything.
    using Operation = Delegate<std::string(CommandWords&)>;

    DebugConsole();
    ~DebugConsole() override;

    /// The one that was created last, while it lives.
    static Ref<DebugConsole> Instance();

    /// In place of any command with that word, whose letter case does not count.
    NO_SCRIPT static void AddOperation(std::string word, std::string description, Operation operation);
    /// The same for a function whose parameters are of the kinds that `CommandWords` takes.
    template <class Result, class... Parameters>
    static void AddCommand(std::string word, std::string description, Result (*function)(Parameters...)) {
        AddOperation(std::move(word), std::move(description), [function](CommandWords& words) {
            std::tuple<std::remove_cvref_t<Parameters>...> arguments;
            std::apply([&](auto&... argument) { (words.Take(argument), ...); }, arguments);
            words.RequireEnd();
            if constexpr (std::is_void_v<Result>) {
                std::apply(function, arguments);
                return std::string();
            } else {
                return ToText(std::apply(function, arguments));
            }
        });
    }

    /// Words are parted by blanks, except within double quotes. "help" lists the commands. Answers whether one ran to
    /// its end; its result, or what went wrong, is logged.
    static bool Run(std::string_view line);

    /// The latest messages since it was created, the oldest first.
    std::vector<std::string> Messages() const;
    void ClearMessages();

    /// Otherwise only a small button shows.
    AUTHORED bool expanded = false;

    void OnCreate() override;
    void OnDestroy() override;
    void OnGui() override;

private:
    class History;

    void ShowMessages();

    std::unique_ptr<History> history;
    std::string commandLine;
    Vec2 scroll;
    int64_t shownCount = 0;
};

}  // namespace engine
