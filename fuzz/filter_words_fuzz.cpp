// The input is a word file. Whatever words come of it are then used on a text, so that they meet the pattern compiler.

#include "engine/object/error.h"
#include "engine/object/log.h"
#include "tables/data_reader.h"
#include "tables/filter_words.h"
#include "tables/zr_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetConsoleEnabled(false);
    const auto reader = engine::Make<Table::DataReader>(engine::Bytes(data, data + size));
    const auto words = engine::Make<Table::FilterWords>();
    try {
        // The fields are read after another format's header too, which the fuzzer finds sooner than ours.
        reader->ReadHeader();
        Table::FilterWords::Deserialize(words, reader);
    } catch (const engine::Error&) {
        // Rejected: the words before the damage stay in use.
    }

    const auto tables = ZRTable::Instance();
    tables->SetFilterWords(words);
    tables->CheckWords("a b  c 笨蛋");
    tables->FilterWords("a b  c 笨蛋");
    return 0;
}
