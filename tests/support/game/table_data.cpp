/*
 * Puts data files into the application's GameResource folder and loads them from there. Rows given
 * as text become a temporary folder of Lua files, which takes the same way through the external
 * packer as the sample's authored tables. Installing has to come before LoadTables, which reads
 * what is there at that moment.
 */
#include "support/game/table_data.h"

#include <cstdlib>

#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/io/path.h"
#include "engine/object/strings.h"
#include "support/engine/project_paths.h"
#include "tables/lua_conf_data.h"
#include "tables/string_local.h"
#include "tables/zr_table.h"

namespace testing_support {
namespace {

std::string InApplication(std::string_view name) {
    return engine::Path::Join(engine::DataFolders::Application(), name);
}

}  // namespace

void InstallDataFile(std::string_view name, engine::ByteView contents) {
    engine::File::Write(engine::Path::Join(InApplication("GameResource"), name), contents);
}

void InstallMessageTypes() {
    // Copied from the build's generated files, so those must have been built first.
    InstallDataFile("Message/pack_msg", engine::File::Read(BuildPath("generated/Message/pack_msg")));
}

void InstallTables(const std::map<std::string, std::string>& rowsByTable) {
    const std::string folder = InApplication("AuthoredTables");
    engine::Folder::Create(folder);
    for (const auto& [table, rows] : rowsByTable) {
        // Rows "{ ID = 7 }" become "return {{ ID = 7 }" with the closing brace on its own line, so
        // that a Lua line comment ending the rows can't swallow it.
        engine::File::Write(engine::Path::Join(folder, table + ".lua"), "return {" + rows + "\n}");
    }
    // A test's tables hold only what it needs, and may name rows that are missing on purpose.
    InstallTablesFrom(folder, true);
    // The packer has finished by now, as std::system waits for it, so its input can go.
    engine::Folder::Delete(folder);
}

void InstallTablesFrom(std::string_view folder, bool allowMissingRows) {
    // Both folders and the tool's path are quoted for the shell, so blanks in them don't split the
    // arguments.
    const std::string command = engine::Format(
        "{0} {1} tables {2} {3}{4}", PythonCommand(), ShellQuoted(SourcePath("tools/pack")), ShellQuoted(folder),
        ShellQuoted(InApplication("GameResource")), allowMissingRows ? " --allow-missing-rows" : "");
    // Any non-zero status counts as a refusal, also when the command could not be started.
    if (std::system(command.c_str()) != 0) throw engine::Error("The packer refused the tables");
}

void InstallSampleTables() {
    InstallTablesFrom(SourcePath("sample/content/tables"));
}

void LoadTables() {
    // The texts come first, then the Lua tables, and ZRTable last; a failed load throws before
    // ZRTable is initialised.
    QVClient::LuaInterface::StringLocal::Init();
    if (!Table::LuaConfData::LoadLuaConfTables()) throw engine::Error("The tables did not load");
    ZRTable::Instance()->Init();
}

}  // namespace testing_support
