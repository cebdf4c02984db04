/*
 * Keeps the list of languages and the fallback fonts of each. `LoadI18NConfig` fills both from
 * JSON files and has to run before the methods that take an index and before `LoadFontFallback`.
 * The saved list, or else the package's, is the base, and the one in the pack "Config" is merged
 * over it. `I18N_TAG` then picks the current language and its fonts. Loading again can reorder the
 * list, so an index should not be kept across it.
 */
#include <algorithm>
#include <limits>
#include <utility>

#include "assets/asset_manager.h"
#include "assets/qv_asset_mgr.h"
#include "boot/data/game_consts.h"
#include "boot/data/table_loader.h"
#include "boot/update/patcher/game_patcher.h"
#include "core/log/qv_log.h"
#include "engine/fields/json_fields.h"
#include "engine/object/strings.h"
#include "engine/text/font.h"
#include "net/login/platform/platform_sdk.h"

namespace QVClient {

using engine::Font, engine::Json;
using ZR::Framework::GameConsts, ZR::Framework::GamePatcher;

namespace {

/// An entry may be absent.
using Languages = std::vector<Ref<I18N_LangSetting>>;

constexpr int32_t kPublished = 1;

// Keeps the file's order, and a place for an entry that comes out as none, which is why later
// steps test each one.
Languages ToLanguages(const Json& file) {
    Languages languages;
    for (const Json& entry : file.Items()) {
        languages.push_back(engine::FromJson<I18N_LangSetting>(entry, {.tolerant = true}));
    }
    return languages;
}

QVAssetMgr::FallbacksByLanguage ToFallbacks(const Json& file) {
    QVAssetMgr::FallbacksByLanguage languages;
    for (const auto& [tag, fonts] : file.Members()) {
        QVAssetMgr::FallbacksByFont& byFont = languages[tag];
        for (const auto& [font, fallbacks] : fonts.Members()) {
            std::vector<std::string>& paths = byFont[font];
            // The order of the paths is the order of preference, which `LoadFontFallback`
            // preserves.
            for (const Json& path : fallbacks.Items()) paths.push_back(path.AsText());
        }
    }
    return languages;
}

/// The step's result; none, and a line in the log, for a file that is malformed.
template <class Read>
auto Reading(std::string_view fileName, const Read& read) -> std::optional<decltype(read())> {
    try {
        // Only an `engine::Error` turns into none. The step runs in here, parsing included, so
        // that one broken file does not stop the others from being read.
        return read();
    } catch (const engine::Error& error) {
        QVLog::Error("\"{0}\" cannot be read: {1}", fileName, error.what());
        return std::nullopt;
    }
}

/// A file of the pack "Config". None if it is missing, empty or malformed.
template <class T>
std::optional<T> ReadPacked(std::string_view fileName, T (*convert)(const Json&)) {
    const std::string path = Format("Config/{0}", fileName);
    const std::string text = ZR::Framework::TableLoader::FromFileTxt(path);
    if (engine::Strings::IsBlank(text)) return std::nullopt;
    return Reading(path, [&] { return convert(Json::Parse(text)); });
}

/// The saved list, or else the package's.
Languages ReadKnownLanguages() {
    // The saved list goes first because it holds what earlier merges added. One that is missing,
    // malformed or empty gives way to the package's.
    for (const bool inpack : {false, true}) {
        const std::optional<Json> file = GamePatcher::LoadJsonConfig<Json>(GameConsts::supportLang, inpack);
        const auto known = file ? Reading(GameConsts::supportLang, [&] { return ToLanguages(*file); }) : std::nullopt;
        if (known && !known->empty()) return *known;
    }
    return {};
}

Languages::iterator FindLanguage(Languages& languages, std::string_view tag) {
    // Absent entries are passed over; reading their tag would go through a null reference.
    return std::ranges::find_if(languages, [&](const auto& language) { return language && language->tag == tag; });
}

// With "en" and "fr" known, and a newer "fr" and "de", the result is "en", the newer "fr", "de".
// An entry is replaced as a whole and in its place, and languages that the newer list lacks stay.
void Merge(Languages& languages, const Languages& newer) {
    for (const Ref<I18N_LangSetting>& language : newer) {
        if (!language) continue;
        if (const auto known = FindLanguage(languages, language->tag); known != languages.end()) {
            *known = language;
        } else {
            languages.push_back(language);
        }
    }
}

void Save(const Languages& languages) {
    const std::string path = Format("{0}/{1}", ZR::Framework::AssetManager::fileRootPath(), GameConsts::supportLang);
    Json file = Json::Array();
    for (const Ref<I18N_LangSetting>& language : languages) {
        // Absent entries are left out, so the saved file has only real languages.
        if (language) file.Append(engine::ToJson(*language));
    }
    GamePatcher::SaveTextToFile(path, file.ToString());
}

int32_t PublishOf(const Ref<I18N_LangSetting>& language) {
    // The lowest number puts an absent entry behind all others in the sort, and it can never equal
    // `kPublished`.
    return language ? language->publish : std::numeric_limits<int32_t>::min();
}

int32_t LastPublished(const Languages& languages) {
    auto index = static_cast<int32_t>(languages.size()) - 1;
    while (index >= 0 && PublishOf(languages[index]) != kPublished) --index;
    // This is -1 if no language is published, which `GetLangListCount` turns into 0.
    return index;
}

}  // namespace

void QVAssetMgr::LoadI18NConfig() {
    // The known list is read only once. Later calls merge the pack into the list in memory.
    if (!mListI18nSetting) mListI18nSetting = MakeList(ReadKnownLanguages());
    Languages& languages = *mListI18nSetting;
    if (const auto packed = ReadPacked(GameConsts::supportLang, ToLanguages)) {
        Merge(languages, *packed);
        Save(languages);
    }
    // Descending, so published entries come before those with 0, and stable, so equals keep their
    // order. The values 0, 1, absent, 1 become 1, 1, 0, absent; the last published index is then 1
    // and the count 2.
    std::ranges::stable_sort(languages, std::greater(), PublishOf);
    mI18nValidCnt = LastPublished(languages);
    // A file that cannot be read leaves the table empty, not with its former content.
    mDictEntryFallBack = ReadPacked(GameConsts::fontFallback, ToFallbacks).value_or(FallbacksByLanguage());
}

int32_t QVAssetMgr::GetLangListCount() {
    return mI18nValidCnt + 1;
}

bool QVAssetMgr::CheckLangIndexInvalid(int32_t index) {
    // Covers the whole list, including languages that are not published, and so accepts more than
    // `GetLangListCount` promises to the menu.
    if (mListI18nSetting && index >= 0 && index < std::ssize(*mListI18nSetting)) return true;
    QVLog::Error("lang setting : invalid index -> {0}", index);
    return false;
}

Ref<I18N_LangSetting> QVAssetMgr::GetLangSettingByIndex(int32_t index) {
    if (!mListI18nSetting || !CheckLangIndexInvalid(index)) return nullptr;
    Ref<I18N_LangSetting> language = mListI18nSetting->at(index);
    if (!language) QVLog::Error("lang setting : cannt find setting cfg ! index -> {0}", index);
    return language;
}

bool QVAssetMgr::CheckLangCanChangeByIndex(int32_t index) {
    // Checking here as well gets a list that is not loaded into the log, which
    // `GetLangSettingByIndex` would pass over in silence. A bad index is logged just once, as the
    // second call is then skipped.
    const Ref<I18N_LangSetting> language = CheckLangIndexInvalid(index) ? GetLangSettingByIndex(index) : nullptr;
    return language && language->tag != I18N_TAG;
}

void QVAssetMgr::SetI18nTagByIndex(int32_t index) {
    const Ref<I18N_LangSetting> language = CheckLangIndexInvalid(index) ? GetLangSettingByIndex(index) : nullptr;
    if (language) SetI18nTag(language->tag);
}

std::string QVAssetMgr::GetLangImgPathByIndex(int32_t index) {
    const Ref<I18N_LangSetting> language = CheckLangIndexInvalid(index) ? GetLangSettingByIndex(index) : nullptr;
    return language ? language->itemRes : "";
}

std::string QVAssetMgr::GetCurrentLangImgPath() {
    if (const Ref<I18N_LangSetting> language = CurrentLanguage()) return language->itemRes;
    QVLog::Error("lang setting : cannt find setting cfg ! tag -> {0}", I18N_TAG);
    return "";
}

Ref<I18N_LangSetting> QVAssetMgr::CurrentLanguage() {
    if (!mListI18nSetting) return nullptr;
    const auto found = FindLanguage(*mListI18nSetting, I18N_TAG);
    return found == mListI18nSetting->end() ? nullptr : *found;
}

void QVAssetMgr::LoadFontFallback() {
    const auto fonts = mDictEntryFallBack.find(I18N_TAG);
    // A language without an entry ends the call before anything is released, so the fonts of the
    // previous call stay held.
    if (fonts == mDictEntryFallBack.end()) return QVLog::Error("Get Font Asset Config Failed!!! Lang : {0}", I18N_TAG);

    // The old ones are released last, so that a font which both languages use stays loaded.
    const std::vector<std::string> previous = std::exchange(mQLoadedAsset, {});
    // Walks a copy, so the loop does not depend on the table staying unchanged during the loads.
    for (const auto& [fontPath, fallbackPaths] : FallbacksByFont(fonts->second)) {
        const Ref<Font> font = HoldFont(fontPath);
        if (!font) {
            QVLog::Error("Load Font: {0} failed!!", fontPath);
            continue;
        }
        // Each fallback goes in at the front, so the list is walked backwards: for A, B the font
        // gets B, then A before it, and ends with A, B ahead of those it already had.
        for (auto path = fallbackPaths.rbegin(); path != fallbackPaths.rend(); ++path) {
            if (const Ref<Font> fallback = HoldFont(*path)) font->InsertFallback(0, fallback);
        }
    }
    for (const std::string& path : previous) Release(path);
}

Ref<Font> QVAssetMgr::HoldFont(const std::string& path) {
    Ref<Font> font = Load<Font>(path);
    // Only a load that succeeded took a reference, so only that path may be released later.
    if (font) mQLoadedAsset.push_back(path);
    return font;
}

void QVAssetMgr::InitLangSettingFromSteam() {
    const Ref<ZR::PlatformSDK> sdk = ZR::PlatformSDK::GetIns();
    const std::optional<std::string> storeLanguage = sdk->GetSteamUILanguage();
    QVLog::Info("GetSteamUILanguage : {0}", storeLanguage.value_or(""));
    // Sets the tag directly and not through `SetI18nTag`, so the store's choice is not saved.
    // Whether that language is published is checked in `SteamResetTagIfNotSupport`.
    I18N_TAG = sdk->SteamAPILang2WebLang(storeLanguage).value_or("");
}

void QVAssetMgr::SteamResetTagIfNotSupport() {
    LoadI18NConfig();
    if (!mListI18nSetting) {
        I18N_TAG = DefaultTag();
        return QVLog::Info("ResetTagIfNotSupport : mListI18nSetting==null {0}", I18N_TAG);
    }
    // A tag that is not in the list counts as not published, since `PublishOf` gives an absent
    // language the lowest number.
    if (PublishOf(CurrentLanguage()) == kPublished) return;
    // The list is sorted by now, so among the published languages this is the first in the menu's
    // order. The match cannot be an absent entry, which makes reading its tag below possible.
    const auto first = std::ranges::find(*mListI18nSetting, kPublished, PublishOf);
    I18N_TAG = first == mListI18nSetting->end() ? DefaultTag() : (*first)->tag;
    QVLog::Info("ResetTagIfNotSupport : mListI18nSetting!=null {0}", I18N_TAG);
}

}  // namespace QVClient
