/*
 * Turns the fields behind a table file's header into a list of words and an index over it. The
 * outer `Deserialize` collects the records, and calls the inner one through its cached delegate
 * while `ReadRecord` bounds what it may read. The index is built only once the list is complete,
 * so a failed read leaves the index as it was. Lookups go through the index alone.
 */
#include "tables/filter_words.h"

#include "engine/object/reset.h"
#include "tables/data_reader.h"
#include "tables/internal/container_steps.h"

namespace Table {
namespace {

// A tag's upper half is the kind of its value, and its lower half the field's number. A reader that does not know a tag
// takes the next four bytes as the next one.
constexpr int32_t kSensitiveWordTag = 0xA0000;
constexpr int32_t kMarkIDTag = 0x10000;
// 0x60001 is field 1 of kind 6, while 0x10000 above is field 0 of kind 1.
constexpr int32_t kTextTag = 0x60001;

constinit engine::Resettable<FilterWords::FilterWordsReader> filterWordsHandler{engine::ResetStage::Game};
constinit engine::Resettable<FilterWords::SensitiveWordDefineReader> sensitiveWordHandler{engine::ResetStage::Game};

}  // namespace

// The cast picks one of the two `Deserialize` overloads, which a bare name would leave ambiguous.
const FilterWords::FilterWordsReader& FilterWords::FilterWordsDeserializeHandler() {
    if (!*filterWordsHandler) {
        *filterWordsHandler = FilterWordsReader(static_cast<void (*)(Ref<FilterWords>, Ref<DataReader>)>(&Deserialize));
    }
    return *filterWordsHandler;
}

const FilterWords::SensitiveWordDefineReader& FilterWords::SensitiveWordDefineDeserializeHandler() {
    if (!*sensitiveWordHandler) {
        *sensitiveWordHandler =
            SensitiveWordDefineReader(static_cast<void (*)(Ref<SensitiveWordDefine>, Ref<DataReader>)>(&Deserialize));
    }
    return *sensitiveWordHandler;
}

SensitiveWordDefine::SensitiveWordDefine() = default;

FilterWords::FilterWords() : TableLogger(Make<Logger>()), SensitiveWord(MakeList<Ref<SensitiveWordDefine>>()) {}

Ref<SensitiveWordDefine> FilterWords::GetSensitiveWordByMarkID(int32_t MarkID,
                                                               const Ref<SensitiveWordDefine>& def) const {
    // The cast down holds because only `SensitiveWordDefine` rows enter this index, and `def` is
    // one too.
    return static_cast<SensitiveWordDefine*>(Lookup(_SensitiveWordByMarkID, MarkID, def.Identity(), *TableLogger,
                                                    "GetSensitiveWordByMarkID failed, MarkID: {0}"));
}

void FilterWords::Deserialize(Ref<FilterWords> ins, Ref<DataReader> reader) {
    while (const std::optional<int32_t> tag = reader->ReadTag()) {
        if (*tag != kSensitiveWordTag) continue;
        auto word = Make<SensitiveWordDefine>();
        reader->ReadRecord([word, reader] { SensitiveWordDefineDeserializeHandler()(word, reader); });
        // Added after its record is read, so a word whose record throws never joins the list.
        ins->SensitiveWord->push_back(word);
    }

    // A second read into the same object appends to the list, so the index starts afresh;
    // otherwise the earlier words would count as repeats of themselves. A record without a
    // `MarkID` is indexed under 0, and two such records throw.
    ins->_SensitiveWordByMarkID.Clear();
    for (const auto& word : *ins->SensitiveWord) {
        AddToIndex(ins->_SensitiveWordByMarkID, word->MarkID, word.Identity(), "SensitiveWord.MarkID");
    }
}

void FilterWords::Deserialize(Ref<SensitiveWordDefine> ins, Ref<DataReader> reader) {
    while (const std::optional<int32_t> tag = reader->ReadTag()) {
        if (*tag == kMarkIDTag) {
            ins->MarkID = reader->ReadInt32();
        } else if (*tag == kTextTag) {
            ins->Text = reader->ReadString();
        }
    }
}

}  // namespace Table
