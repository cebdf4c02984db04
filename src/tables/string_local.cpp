/*
 * Keeps two maps, from id to text and from text to id, that are filled from a language file and
 * grow as the game makes new texts. `Init` has to come first, since it raises the id counter to
 * the file's largest id and new ids continue from there. Formatted texts are also put on a list,
 * which `ClearCacheString` later uses to remove them from both maps.
 */
#include "tables/string_local.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "boot/data/table_loader.h"
#include "core/log/qv_log.h"
#include "engine/codec/json.h"
#include "engine/object/hash.h"
#include "engine/object/reset.h"
#include "engine/object/strings.h"

namespace QVClient::LuaInterface {
namespace {

using ZR::Framework::TableLoader;

constexpr size_t kMaxArguments = 8;

struct Texts {
    /// The largest id ever in use.
    int32_t mSindex = -1;
    // The two maps mirror each other, except where several ids share a text: the reverse map can
    // name only one of them.
    engine::HashMap<int32_t, std::string> mIdToStringMap;
    engine::HashMap<std::string, int32_t> mStringToIdMap;
    std::vector<int32_t> mCacheString;
    /// Ids up to this one count as the file's.
    int32_t maxIdToStringNum = 0;
    uint32_t loads = 0;
};

constinit engine::Resettable<Texts> texts{engine::ResetStage::Engine};

/// The languages whose missing texts have been told of in this run.
constinit engine::Resettable<std::set<std::string>> toldOfMissing{engine::ResetStage::Engine};

std::string ReadFileOfLanguage() {
    const std::string tag = StringLocal::Hooks::translationTag();
    // A missing file and an empty one are treated alike, and both lead to the default texts.
    std::string file = tag.empty() ? "" : TableLoader::FromFileTxt(Format("Table/idToString_{0}.json", tag));
    if (!file.empty()) return file;
    // A language without texts of its own reads the game's own, which every release has.
    if (!tag.empty() && toldOfMissing->insert(tag).second) {
        QVClient::QVLog::Warning("The game has no texts for the language \"{0}\"; it shows its own", tag);
    }
    return TableLoader::FromFileTxt("Table/idToString.json");
}

std::vector<std::pair<int32_t, std::string>> ParseEntries(std::string_view file) {
    std::vector<std::pair<int32_t, std::string>> entries;
    // Empty text is not valid JSON, so it is answered here with no entries instead of an
    // exception.
    if (file.empty()) return entries;

    const engine::Json json = engine::Json::Parse(file);
    // An id written twice ("4" and "04") keeps its first place and takes its last text, as in a map, so that no text
    // is left in the reverse map under an id that no longer carries it.
    engine::HashMap<int32_t, size_t> placeOf;
    for (const auto& [name, text] : json.Members()) {
        const std::optional<int32_t> id = engine::Strings::ParseInt32(name);
        if (!id || !text.IsText()) throw engine::JsonError(Format("\"{0}\" is not a string id with its text", name));
        // For "4": a, "7": b, "04": c the result is 4 with c, then 7 with b.
        if (const auto [place, isNew] = placeOf.try_emplace(*id, entries.size()); !isNew) {
            entries[place->second].second = text.AsText();
        } else {
            entries.emplace_back(*id, text.AsText());
        }
    }
    return entries;
}

// An unknown id gives an empty argument, so the others keep their positions in the format.
std::vector<std::string> TextsOf(const std::vector<int32_t>& ids) {
    std::vector<std::string> found;
    found.reserve(ids.size());
    for (int32_t id : ids) found.push_back(StringLocal::GetString(id));
    return found;
}

std::string Formatted(std::string_view format, const std::vector<std::string>& arguments) {
    if (arguments.size() > kMaxArguments) return std::string(format);
    return engine::FormatList(format, std::vector<engine::FormatArg>(arguments.begin(), arguments.end()));
}

}  // namespace

void StringLocal::Init() {
    // Parsing comes before the maps are cleared, so an exception leaves the old texts in place.
    auto entries = ParseEntries(ReadFileOfLanguage());
    texts->mIdToStringMap.clear();
    texts->mStringToIdMap.clear();
    for (auto& [id, text] : entries) {
        // The counter is never lowered. If it had reached 120 and the new file ends at 100, the
        // next new id is 121.
        texts->mSindex = std::max(texts->mSindex, id);
        // Must come before the next line, which moves the text away.
        texts->mStringToIdMap[text] = id;
        texts->mIdToStringMap[id] = std::move(text);
    }
    // Covers every id given out so far, so ids still marked from before this load are ignored by
    // `Remove`.
    texts->maxIdToStringNum = texts->mSindex;
    ++texts->loads;
}

uint32_t StringLocal::Loads() {
    return texts->loads;
}

std::string StringLocal::GetString(int32_t key) {
    const auto found = texts->mIdToStringMap.find(key);
    return found == texts->mIdToStringMap.end() ? "" : found->second;
}

int32_t StringLocal::GetID(std::string_view str) {
    const auto found = texts->mStringToIdMap.find(str);
    return found == texts->mStringToIdMap.end() ? 0 : found->second;
}

int32_t StringLocal::Add(std::string_view s) {
    if (const auto found = texts->mStringToIdMap.find(s); found != texts->mStringToIdMap.end()) return found->second;
    // Checked before the increment, because overflow of a signed integer is undefined.
    if (texts->mSindex == std::numeric_limits<int32_t>::max()) throw engine::Error("There is no string id left");

    const int32_t id = ++texts->mSindex;
    texts->mIdToStringMap.emplace(id, s);
    texts->mStringToIdMap.emplace(s, id);
    return id;
}

int32_t StringLocal::Get(std::string_view s, const std::vector<std::string>& ps) {
    if (ps.empty()) return Add(s);
    const int32_t id = Add(Formatted(s, ps));
    // The text may equal one from the file and so get that id. Marking it does no harm, as
    // `Remove` skips the file's ids.
    AddCacheString(id);
    return id;
}

int32_t StringLocal::Get(std::string_view s, const std::vector<int32_t>& ps) {
    return Get(s, TextsOf(ps));
}

int32_t StringLocal::Get(int32_t key, const std::vector<std::string>& ps) {
    // Without arguments the result is the id found by text, which may differ from `key` if several
    // ids share that text.
    return texts->mIdToStringMap.contains(key) ? Get(GetString(key), ps) : -1;
}

int32_t StringLocal::Get(int32_t key, const std::vector<int32_t>& ps) {
    return Get(key, TextsOf(ps));
}

void StringLocal::AddCacheString(int32_t key) {
    if (!engine::Contains(texts->mCacheString, key)) texts->mCacheString.push_back(key);
}

void StringLocal::ClearCacheString() {
    // The list is emptied before the loop and its old content is walked, so marking can start
    // afresh.
    for (int32_t id : std::exchange(texts->mCacheString, {})) Remove(id);
}

void StringLocal::Remove(int32_t key) {
    if (key <= texts->maxIdToStringNum) return;
    // The extracted entry still owns its text, which is needed to find the reverse entry. An
    // unknown id extracts nothing and is ignored.
    if (const auto removed = texts->mIdToStringMap.extract(key)) texts->mStringToIdMap.erase(removed.mapped());
}

}  // namespace QVClient::LuaInterface
