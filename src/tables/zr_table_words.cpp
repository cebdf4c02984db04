// The sensitive-word operations of `ZRTable`.

#include <malloc.h>

#include "boot/data/table_loader.h"
#include "core/log/qv_log.h"
#include "engine/codec/pattern.h"
#include "engine/object/strings.h"
#include "tables/data_reader.h"
#include "tables/filter_words.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"

using namespace engine::prelude;

namespace {

// The row of `Strings` whose text takes the place of a found word.
constexpr int32_t kMaskTextId = 114;
// These have a meaning in pattern syntax, so `InsertBlank` drops them from the word and does not
// escape them.
constexpr std::u32string_view kLeftOutOfPatterns = U"().\\";

std::string MaskSpacedWord(const std::string& text, std::string_view word, std::string_view mask) {
    const std::string pattern = ZRTable::InsertBlank(word);
    // An empty pattern matches at every position and would scatter the mask through the whole
    // text.
    if (pattern.empty()) return text;
    try {
        // With `(?x)`, white space that belongs to the word itself is ignored in the pattern. A
        // word that gives no valid pattern costs only itself: the text goes back unchanged and
        // `FilterWords` continues with the next.
        return engine::Pattern("(?x)" + pattern).Replace(text, mask);
    } catch (const engine::CodecError& error) {
        QVClient::QVLog::Error("The sensitive word \"{0}\" is passed over: {1}", word, error.what());
        return text;
    }
}

}  // namespace

Ref<Table::FilterWords> ZRTable::filterWords() {
    // After a failed load the member is still null, so each later call tries the file again.
    if (!_filterWords) LoadFilterWords();
    return _filterWords;
}

void ZRTable::SetFilterWords(Ref<Table::FilterWords> value) {
    _filterWords = std::move(value);
}

void ZRTable::LoadFilterWords() {
    std::optional<Bytes> file = ZR::Framework::TableLoader::FromFile("Table/FilterWords.bin");
    if (!file || file->empty()) return;
    const auto reader = Make<Table::DataReader>(std::move(*file));
    if (!reader->ReadHeader()) return;
    // Replaced only once the header is accepted; a reload that stops earlier keeps the words
    // already in place.
    _filterWords = Make<Table::FilterWords>();
    Table::FilterWords::FilterWordsDeserializeHandler()(_filterWords, reader);
    // What the reading freed goes back to the system at once, since the words are read once in a run.
    malloc_trim(0);
}

bool ZRTable::CheckWords(std::string_view str) {
    const Ref<Table::FilterWords> words = filterWords();
    if (!words) return true;
    for (const auto& word : *words->SensitiveWord) {
        // Every text contains the empty word, so without this test one empty row would refuse
        // everything.
        if (!word->Text.empty() && engine::Strings::Contains(str, word->Text)) return false;
    }
    return true;
}

std::string ZRTable::FilterWords(std::string_view str) {
    const std::string mask = TableString::Get(kMaskTextId);
    std::string text(str);
    const Ref<Table::FilterWords> words = filterWords();
    for (size_t i = 0; words && i < words->SensitiveWord->size(); ++i) {
        const Ref<Table::SensitiveWordDefine> word = (*words->SensitiveWord)[i];
        // Each word searches the result of the previous ones, so the order of the rows matters and
        // a later word can also match inside an inserted mask.
        text = engine::Strings::Contains(word->Text, "*") ? MaskSpacedWord(text, word->Text, mask)
                                                          : engine::Strings::Replace(text, word->Text, mask);
    }
    return text;
}

// Works on characters, not bytes, so no group lands inside a multi-byte letter. "b*ad" becomes
// `b(\s*)a(\s*)d`; a word of nothing but "*" and left-out characters gives the empty pattern.
std::string ZRTable::InsertBlank(std::string_view text) {
    const std::u32string characters = engine::Utf::ToCharacters(engine::Strings::Replace(text, "*", ""));
    std::string pattern;
    for (size_t i = 0; i < characters.size(); ++i) {
        if (engine::Contains(kLeftOutOfPatterns, characters[i])) continue;
        engine::Utf::Append(pattern, characters[i]);
        if (i + 1 < characters.size()) pattern += R"((\s*))";
    }
    return pattern;
}
