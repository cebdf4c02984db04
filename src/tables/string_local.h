// Every text by its string id, in the current language, and back. Tables hold ids in place of texts, and scripts pass
// them to the interface.
//
//   int32_t id = StringLocal::Get("{0} wins", {name});
//   label->SetText(StringLocal::GetString(id));
//
// Texts made while the game runs get ids above those of the file. No id is ever given twice.

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/runtime/prelude.h"

namespace QVClient::LuaInterface {

class StringLocal {
public:
    StringLocal() = delete;

    /// Replaces all texts with those of the current language's file, or of the default one if that is missing or empty.
    /// A malformed file throws `JsonError` and changes nothing.
    static void Init();

    /// Counts the loads of `Init`, so that a text kept from an earlier load, perhaps of another language, can be
    /// read again.
    NO_SCRIPT static uint32_t Loads();

    /// Empty for an unknown id.
    static std::string GetString(int32_t key);
    /// 0 for an unknown text. Of several ids with one text, the last in the file.
    static int32_t GetID(std::string_view str);
    /// The text's id, which is a new one if it had none.
    static int32_t Add(std::string_view s);

    /// The id of the formatted text, which lasts until `ClearCacheString`. Without arguments this is `Add`; with more
    /// than eight the text stays unformatted. Throws `FormatError` if the format does not fit them.
    static int32_t Get(std::string_view s, const std::vector<std::string>& ps);
    /// With the arguments as string ids.
    static int32_t Get(std::string_view s, const std::vector<int32_t>& ps);
    // With the format as a string id; -1 if that is unknown.
    static int32_t Get(int32_t key, const std::vector<std::string>& ps);
    static int32_t Get(int32_t key, const std::vector<int32_t>& ps);

    /// Marks an id for `ClearCacheString`.
    static void AddCacheString(int32_t key);
    static void ClearCacheString();
    /// The file's own texts are never removed.
    static void Remove(int32_t key);

    /// How the table reaches the asset layer, which sets this as the program starts.
    struct NO_SCRIPT Hooks {
        /// The tag of the language to translate into; empty for the default language.
        static inline std::string (*translationTag)() = [] { return std::string(); };
    };
};

}  // namespace QVClient::LuaInterface
