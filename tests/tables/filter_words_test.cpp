/*
 * Writes filter word files byte by byte and checks how ZRTable reads them, tests texts against the
 * words and masks what it finds. Int, Sized and Word nest into a file image, which Install puts in
 * place while dropping the words that the shared ZRTable holds, so that the next question reads
 * the file again. The mask comes by another road, through the string table, which SetMask fills.
 */
#include "tables/filter_words.h"

#include "engine/codec/little_endian.h"
#include "entry_fixture.h"
#include "tables/data_reader.h"
#include "tables/string_local.h"
#include "tables/zr_table.h"

namespace Table {
namespace {

using testing::ElementsAre;

// The cast keeps the bits of a negative number, so Int(-1) is four 0xFF bytes, while Int(2) is 02
// 00 00 00.
std::string Int(int32_t number) {
    Bytes bytes;
    engine::LittleEndian::Append(bytes, static_cast<uint32_t>(number));
    return std::string(engine::AsText(bytes));
}

// The length counts bytes, not characters: for "笨*蛋" in UTF-8 it is 7.
std::string Sized(const std::string& bytes) {
    return Int(static_cast<int32_t>(bytes.size())) + bytes;
}

const std::string kHeader = Sized("VUZUDE") + Int(2);
const std::string kRecord = Int(0xA0000);
const std::string kMark = Int(0x10000);
const std::string kText = Int(0x60001);

// The size after kRecord covers the whole body. For the text "a" it is 17: two tags, the mark and
// the text's length at four bytes each, then one byte of text.
std::string Word(int32_t mark, const std::string& text) {
    return kRecord + Sized(kMark + Int(mark) + kText + Sized(text));
}

class FilterWordsTest : public EntryFixture {
protected:
    void Install(const std::string& file) {
        testing_support::InstallDataFile("Table/FilterWords.bin", file);
        // Words read from an earlier file would go on answering; null makes the next use read the
        // new one.
        tables->SetFilterWords(nullptr);
    }

    void InstallWords(const std::vector<std::string>& words) {
        std::string file = kHeader;
        // Marks count up from 1, because a repeated mark makes the first use throw.
        for (int32_t mark = 0; const std::string& word : words) file += Word(++mark, word);
        Install(file);
    }

    void SetMask(const std::string& mask) {
        // The mask is pasted in unescaped, so it must not hold a quote or a backslash.
        testing_support::InstallDataFile("Table/idToString.json", R"({"1": ")" + mask + R"("})");
        QVClient::LuaInterface::StringLocal::Init();
        // Row 114 of Strings refers to text id 1, which is the mask installed above.
        LoadEntry("define('Strings', {'ID', 'Text'}, {{114, 1}})");
        tables->Init();
    }

    std::vector<std::string> Words() {
        std::vector<std::string> words;
        for (const auto& word : *tables->filterWords()->SensitiveWord) words.push_back(word->Text);
        return words;
    }

    Ref<ZRTable> tables = ZRTable::Instance();
};

TEST_F(FilterWordsTest, WordsAreCheckedLiterallyAndMaskedAsPatterns) {
    struct Case {
        std::vector<std::string> words;
        std::string mask, text, masked;
        bool passes;
    };
    // CheckWords looks for a word as written, so "ab*c" lets "abc" pass although FilterWords masks
    // it. Words are applied in turn to the result so far: with "ab", "bc" and the mask "b", "abc"
    // becomes "bc" and then "b". In "<$1>" the first pattern fills in the space it captured, while
    // the word "c" captures nothing and leaves the mask as it stands.
    const Case cases[] = {
        {{"abc"}, "#", "xabcabcx ABC", "x##x ABC", false},
        {{"abc"}, "", "ABC abc", "ABC ", false},
        {{"ab*c"}, "#", "abc, a b c, a\tbc", "#, #, #", true},
        {{"笨*蛋"}, "#", "笨\u3000蛋\xFF", "#\xFF", true},
        {{"ab", "bc"}, "b", "abc", "b", false},
        {{"f.o*o", "x*y("}, "#", "foo xy z", "# #z", true},
        {{"a *b", "c*#d"}, "_", "ab c d", "_ _d", true},
        {{"a*b", "c"}, "<$1>", "a b c", "< > <$1>", false},
        {{"", "*"}, "#", "ab", "ab", true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        InstallWords(each.words);
        SetMask(each.mask);
        EXPECT_EQ(tables->CheckWords(each.text), each.passes);
        EXPECT_EQ(tables->FilterWords(each.text), each.masked);
    }
}

TEST_F(FilterWordsTest, APatternThatIsInvalidOrEndlessIsPassedOver) {
    const std::string text = "a" + std::string(5000, ' ') + "!b c";
    InstallWords({"[*a", "a*      b", "c"});
    // The final "c" is gone, so the third word was still applied after two patterns failed. It
    // leaves nothing behind because no mask was set.
    EXPECT_EQ(tables->FilterWords(text), text.substr(0, text.size() - 1));
    EXPECT_TRUE(TakeError("[*a"));
    EXPECT_TRUE(TakeError("a*      b"));
}

TEST_F(FilterWordsTest, WithoutAValidFileEveryTextPassesAndItIsTriedAgain) {
    EXPECT_TRUE(tables->CheckWords("a"));
    for (const std::string& header : {Sized("VUZUDE") + Int(3), Sized("vuzude") + Int(2)}) {
        Install(header + Word(1, "a"));
        EXPECT_EQ(tables->FilterWords("a"), "a");
        EXPECT_FALSE(tables->filterWords());
    }
    // Installed without Install, so the words are not reset here: the failed reads above must have
    // left none behind.
    testing_support::InstallDataFile("Table/FilterWords.bin", kHeader + Word(1, "a"));
    EXPECT_FALSE(tables->CheckWords("a"));
}

TEST_F(FilterWordsTest, FieldsComeInAnyOrderAndUnknownTagsAlone) {
    // The later text of the first record wins, giving "a". In the second, -1 ends the record
    // before its stated size, and reading goes on right behind it, so the nested Word becomes a
    // third record. The three bytes of "end" are too few for a tag and are ignored.
    Install(kHeader + Int(0x20000) + kRecord +
            Sized(kText + Sized("x") + Int(7) + kText + Sized("a") + kMark + Int(5)) + kRecord +
            Sized(kMark + Int(6) + Int(-1) + Word(7, "b")) + "end");
    EXPECT_THAT(Words(), ElementsAre("a", "", "b"));
    const Ref<FilterWords> words = tables->filterWords();
    EXPECT_EQ(words->GetSensitiveWordByMarkID(6), words->SensitiveWord->at(1));
    // The second argument is what an unknown mark gives; without it the answer is null.
    EXPECT_EQ(words->GetSensitiveWordByMarkID(9, words->SensitiveWord->at(0))->MarkID, 5);
    EXPECT_FALSE(words->GetSensitiveWordByMarkID(9));

    Install(kHeader + Word(1, "a") + Int(-1) + Word(2, "b"));
    EXPECT_THAT(Words(), ElementsAre("a"));
}

TEST_F(FilterWordsTest, DamageThrowsOnceAndKeepsTheWordsBeforeIt) {
    const std::string whole = Word(2, "bcd");
    std::vector<std::string> damaged = {kRecord + Sized(kText + Int(-1)), kRecord + Sized(kText + Int(2) + "b") + whole,
                                        kRecord + Int(INT32_MAX) + kText + Int(1 << 30)};
    // The whole record has 27 bytes, so this adds the 23 prefixes of 4 to 26 bytes. A shorter one
    // would not hold a full tag and would count as the end.
    for (size_t size = kRecord.size(); size < whole.size(); ++size) damaged.push_back(whole.substr(0, size));

    for (const std::string& rest : damaged) {
        std::string damagedFile = kHeader + Word(1, "a");
        damagedFile += rest;
        Install(damagedFile);
        EXPECT_THAT([&] { tables->CheckWords(""); }, testing::ThrowsMessage<engine::Error>("Out of struct bound"));
        EXPECT_THAT(Words(), ElementsAre("a"));
        // The word is in the list but cannot be found by its mark, since the exception came before
        // the lookup was filled.
        EXPECT_FALSE(tables->filterWords()->GetSensitiveWordByMarkID(1));
    }
}

TEST_F(FilterWordsTest, TheReadersAreMadeOnceAndFillWhatTheyAreGiven) {
    const auto readerOf = [](const std::string& bytes) { return Make<DataReader>(Bytes(bytes.begin(), bytes.end())); };
    const FilterWords::FilterWordsReader& readWords = FilterWords::FilterWordsDeserializeHandler();
    EXPECT_EQ(&readWords, &FilterWords::FilterWordsDeserializeHandler());
    EXPECT_EQ(&FilterWords::SensitiveWordDefineDeserializeHandler(),
              &FilterWords::SensitiveWordDefineDeserializeHandler());

    const auto words = Make<FilterWords>();
    // The reader gets bare records: the header is no part of what it reads.
    readWords(words, readerOf(Word(4, "a") + Word(5, "b")));
    EXPECT_THAT(*words->SensitiveWord,
                ElementsAre(words->GetSensitiveWordByMarkID(4), words->GetSensitiveWordByMarkID(5)));

    const auto word = Make<SensitiveWordDefine>();
    FilterWords::SensitiveWordDefineDeserializeHandler()(word, readerOf(kText + Sized("c") + kMark + Int(6)));
    EXPECT_EQ(word->MarkID, 6);
    EXPECT_EQ(word->Text, "c");
}

TEST_F(FilterWordsTest, ARepeatedMarkThrowsOnceAndKeepsEveryWord) {
    Install(kHeader + Word(1, "a") + Word(1, "b") + Word(2, "c"));
    EXPECT_THROW(tables->CheckWords(""), engine::Error);
    // The second call no longer throws, and "c", which follows the repeated mark, is known.
    EXPECT_FALSE(tables->CheckWords("c"));
    EXPECT_EQ(tables->filterWords()->GetSensitiveWordByMarkID(1)->Text, "a");
}

}  // namespace
}  // namespace Table
