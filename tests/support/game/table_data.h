// Gives a test its tables, packed by the real packer into the test's own application folder.
//
//   InstallTables({{"Cards", R"({ ID = 7, Name = "Bog Hound" }, { ID = 8, IsMagic = true })"}});
//   LoadTables();

#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/object/bytes.h"

namespace testing_support {

/// Puts a file where `TableLoader` finds it under this name.
void InstallDataFile(std::string_view name, engine::ByteView contents);

/// The descriptor set of the wire schema, without which the game does not start.
void InstallMessageTypes();

/// Takes each table's rows as an author writes them, without the list around them. Other tables are empty, and a
/// cell may name a row that none holds.
void InstallTables(const std::map<std::string, std::string>& rowsByTable);
/// Takes a folder of authored tables, whose cells name only rows that they hold unless `allowMissingRows`. Both throw
/// if the packer refuses them.
void InstallTablesFrom(std::string_view folder, bool allowMissingRows = false);
void InstallSampleTables();

/// Loads the texts and the tables as start-up does.
void LoadTables();

}  // namespace testing_support
