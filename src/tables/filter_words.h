// The sensitive words of "Table/FilterWords.bin". `ZRTable` loads them, and checks and masks texts with them.

#pragma once

#include <string>

#include "tables/row_index.h"

namespace Table {

class DataReader;
class Logger;

class SensitiveWordDefine final : public Object {
public:
    SensitiveWordDefine();

    int32_t MarkID = 0;
    std::string Text;
};

class FilterWords final : public Object {
public:
    FilterWords();

    /// The record, else `def`, else none.
    Ref<SensitiveWordDefine> GetSensitiveWordByMarkID(int32_t MarkID, const Ref<SensitiveWordDefine>& def = {}) const;

    /// Reads what follows the header. Damage or a repeated `MarkID` throws, and the words read so far stay in the list.
    static void Deserialize(Ref<FilterWords> ins, Ref<DataReader> reader);
    /// Reads the fields of one record.
    static void Deserialize(Ref<SensitiveWordDefine> ins, Ref<DataReader> reader);

    // The two readers as callbacks, each made on first use and kept from then on. The file is read through them.
    using FilterWordsReader = Delegate<void(Ref<FilterWords>, Ref<DataReader>)>;
    using SensitiveWordDefineReader = Delegate<void(Ref<SensitiveWordDefine>, Ref<DataReader>)>;
    NO_SCRIPT static const FilterWordsReader& FilterWordsDeserializeHandler();
    NO_SCRIPT static const SensitiveWordDefineReader& SensitiveWordDefineDeserializeHandler();

    const Ref<Logger> TableLogger;
    /// In the order of the file.
    const RowList<SensitiveWordDefine> SensitiveWord;

private:
    NumberIndex _SensitiveWordByMarkID;
};

}  // namespace Table
