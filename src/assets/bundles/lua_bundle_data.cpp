/*
 * Runs the bundle list's script in a Lua state made for this one load and turns the tables it
 * leaves into a map from bundle name to dependencies and assets. The entries give names as numbers
 * into two string pools, so the reader copies both pools before it touches an entry. Values are
 * checked for their Lua type as they are read; the first mismatch throws, and the load logs it and
 * leaves the caller's list null.
 */
#include "assets/bundles/lua_bundle_data.h"

#include "binding/lua_vm.h"
#include "core/log/game_logger.h"
#include "engine/object/log.h"
#include "engine/object/scope_exit.h"
#include "engine/time/clock.h"
#include "lua/qv_lua_manager.h"

namespace ZR::Framework {
namespace {

using binding::LuaTable, binding::LuaType, binding::LuaValue;

constexpr int32_t kPoolCount = 2;

template <class T>
T Require(const LuaValue& value, LuaType type, std::string_view wanted) {
    // Checked before the conversion, so a wrong type ends in a message that names what was wanted
    // and what was found.
    if (value.Type() != type) throw engine::Error(Format("expected {0}, found \"{1}\"", wanted, value));
    return value.As<T>();
}

LuaTable RequireTable(const LuaValue& value, std::string_view wanted) {
    return Require<LuaTable>(value, LuaType::Table, wanted);
}

/// Reads each item of a sequence, which may have no gaps and no other keys.
template <class Read>
auto ReadSequence(const LuaValue& value, std::string_view wanted, const Read& read) {
    const LuaTable table = RequireTable(value, wanted);
    std::vector<decltype(read(value))> items;
    // The count covers all keys, so a gap or a foreign key makes the loop meet a nil: keys 1, 2
    // and 4 give a count of 3, and index 3 is missing. The `read` functions passed in this file
    // throw on nil.
    for (size_t index = 1, count = table.Pairs().size(); index <= count; ++index) {
        items.push_back(read(table.Get(static_cast<int64_t>(index))));
    }
    return items;
}

class ListReader {
public:
    explicit ListReader(const LuaTable& pools)
        : assetNames(LuaBundleData::ReadInString(pools, "asset")),
          bundleNames(LuaBundleData::ReadInString(pools, "bundle")) {}

    Ref<BundleAssets::ListedBundles> Read(const LuaTable& entries) const {
        const auto bundles = Make<BundleAssets::ListedBundles>();
        for (const auto& [key, entry] : entries.Pairs()) {
            const std::string& name = NameAt(bundleNames, key);
            // Lua keys are unique, so this catches a pool that holds the same string under two
            // numbers. Without the check, `emplace` would silently drop the second bundle.
            if (!bundles->emplace(name, ReadBundle(RequireTable(entry, "a bundle"))).second) {
                throw engine::Error(Format("the bundle \"{0}\" is listed twice", name));
            }
        }
        return bundles;
    }

private:
    // Numbers count from 0, while Lua sequences start at 1: Lua item 1 lands at index 0. With
    // three names, 0 to 2 are valid, and -1 or 3 throws.
    static const std::string& NameAt(const std::vector<std::string>& pool, const LuaValue& number) {
        const auto index = Require<int64_t>(number, LuaType::Integer, "the number of a name");
        if (index < 0 || index >= std::ssize(pool)) throw engine::Error(Format("there is no name {0}", index));
        return pool[index];
    }

    BundleAssets::BundleJsonInfo ReadBundle(const LuaTable& entry) const {
        BundleAssets::BundleJsonInfo bundle;
        // The list of dependencies must be there even if it is empty; only the list of assets may
        // be missing.
        bundle.depends = ReadSequence(entry.Get(1), "a list of dependencies",
                                      [this](const LuaValue& number) { return NameAt(bundleNames, number); });
        if (const LuaValue assets = entry.Get(2); !assets.IsNil()) {
            bundle.assets =
                ReadSequence(assets, "a list of assets", [this](const LuaValue& asset) { return ReadAsset(asset); });
        }
        return bundle;
    }

    BundleAssets::AssetBundleInfo ReadAsset(const LuaValue& asset) const {
        const LuaTable triple = RequireTable(asset, "an asset");
        // Two numbers of names and a kind, so {0, 3, 2} takes the asset names 0 and 3 and casts 2
        // to the kind.
        return {NameAt(assetNames, triple.Get(1)), NameAt(assetNames, triple.Get(2)),
                AssetManager::AssetType{Require<int32_t>(triple.Get(3), LuaType::Integer, "a kind")}};
    }

    std::vector<std::string> assetNames;
    std::vector<std::string> bundleNames;
};

}  // namespace

bool LuaBundleData::LoadLuaConfTables(Ref<BundleAssets::ListedBundles>& bundleList) {
    // Cleared before anything can fail, so an error of the script, which passes through as an
    // exception, leaves no old list behind either.
    bundleList = nullptr;
    const Ref<binding::LuaVm> vm = Make<binding::LuaVm>(binding::LuaLibraries{.host = false, .files = false});
    // Closes the state however the load ends, and whoever still holds one of its tables.
    const engine::ScopeExit close([&] { vm->Close(); });
    // Must precede the run, because `require` finds the module through the searchers.
    vm->AddSearcher(&QVClient::QVLuaManager::CustomLoader);
    vm->Run("require('BundleTable/BundleEntry')", "chunk");

    // Started after the script has run, so the logged time covers only the reading of its tables.
    const engine::Stopwatch watch = engine::Stopwatch::Started();
    try {
        const LuaValue global = vm->Get("BundleLuaInfo");
        if (global.IsNil()) {
            GameLogger::Error("BundleLuaInfo bundleLuaInfo is nil.");
            return false;
        }
        const LuaTable info = RequireTable(global, "the table BundleLuaInfo");
        const ListReader reader(RequireTable(info.Get("BundleStringList"), "the table BundleStringList"));
        // Assigned only once every entry has been read, so an exception halfway leaves the list
        // null.
        bundleList = reader.Read(RequireTable(info.Get("BundleLuaList"), "the table BundleLuaList"));
    } catch (const std::exception& error) {
        GameLogger::Error(Format("LoadLuaConfTables error: {0}", error.what()));
        return false;
    }
    engine::Log::Info("s {0} {1}", watch.ElapsedMilliseconds(), kPoolCount);
    return true;
}

std::vector<std::string> LuaBundleData::ReadInString(LuaTable parentTable, const std::string& tableName) {
    return ReadSequence(parentTable.Get(tableName), Format("the list {0}", tableName),
                        [](const LuaValue& name) { return Require<std::string>(name, LuaType::String, "a name"); });
}

}  // namespace ZR::Framework
