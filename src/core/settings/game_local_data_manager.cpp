/*
 * Puts a typed memory cache in front of the device's preferences. Setters go through `Write`,
 * which fills the cache and the preferences together; getters go through `Read`, which asks the
 * preferences only when the cache has no entry. Both turn the caller's key into the stored one
 * with `FormatKey`, so account and server must be settled before an ordinary key is used. Lists,
 * vectors and quaternions travel as comma-separated text through `SetString` and `GetString`.
 */
#include "core/settings/game_local_data_manager.h"

#include <variant>

#include "boot/update/patcher/game_patcher.h"
#include "core/log/qv_log.h"
#include "engine/io/preferences.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/object/error.h"
#include "engine/object/reset.h"
#include "engine/object/strings.h"
#include "net/login/qv_game_account_mgr.h"

namespace ZR {

using engine::Preferences, QVClient::QVLog;
namespace Strings = engine::Strings;

namespace {

// 16,777,216 elements, which is 64 MiB of `int32_t`.
constexpr int32_t kLongestScriptArray = 1 << 24;

// Keyed by the result of `FormatKey`, so the entries of two accounts can stand side by side. The
// variant remembers the type a value was last written or first read as.
engine::Resettable<engine::HashMap<std::string, std::variant<int32_t, float, std::string>>> caches{
    engine::ResetStage::Game};

template <class T, class Store>
void Write(std::string_view key, const T& value, Store store) {
    const std::string stored = GameLocalDataManager::FormatKey(key);
    (*caches)[stored] = value;
    store(stored, value);
}

template <class T, class Load>
T Read(std::string_view key, const T& fallback, Load load, std::string_view complaint) {
    const std::string stored = GameLocalDataManager::FormatKey(key);
    auto cached = caches->find(stored);
    // A miss stores whatever `load` returned, the fallback included. With nothing stored,
    // `GetInt(key, 5)` followed by `GetInt(key, 7)` gives 5 both times.
    if (cached == caches->end()) cached = caches->emplace(stored, load(stored, fallback)).first;
    // Nothing is converted: an entry set as the int 3 does not match float, so `GetFloat` logs and
    // returns its default.
    if (const T* value = std::get_if<T>(&cached->second)) return *value;
    QVLog::Error(complaint, key);
    return fallback;
}

template <class T>
std::vector<T> ReadNumbers(std::string_view key, std::optional<T> (*parse)(std::string_view)) {
    std::vector<T> numbers;
    const std::string text = GameLocalDataManager::GetString(key);
    // Splitting an empty text gives one empty part, which would be logged as a bad number.
    if (text.empty()) return numbers;
    for (const std::string& part : Strings::Split(text, ",")) {
        const std::optional<T> number = parse(part);
        if (!number) QVLog::Error("local data : \"{0}\" is no number !  key : {1}", part, key);
        // A bad part keeps its place, so the later ones do not shift: "1,x,3" gives 1, 0, 3.
        numbers.push_back(number.value_or(0));
    }
    return numbers;
}

}  // namespace

std::string GameLocalDataManager::FormatKey(std::string_view key) {
    if (key == LOCALDATA_RP_BP_RESOLUTION) return std::string(key);
    // With UID 42 and server tag "s1", "RP_NEWHERO" becomes "42_s1_RP_NEWHERO". Both are looked up
    // on each call, so a change of account takes effect at once.
    return Format("{0}_{1}_{2}", QVClient::QVGameAccountMgr::Ins()->UID(), Framework::GamePatcher::serverTag, key);
}

bool GameLocalDataManager::HasKey(std::string_view key) {
    const std::string stored = FormatKey(key);
    return caches->contains(stored) || Preferences::HasKey(stored);
}

void GameLocalDataManager::DeleteKey(std::string_view key) {
    const std::string stored = FormatKey(key);
    // Both copies must go: a leftover cache entry would keep `HasKey` true and feed the old value
    // to `Read`.
    caches->erase(stored);
    Preferences::DeleteKey(stored);
}

void GameLocalDataManager::SetInt(std::string_view key, int32_t value) {
    Write(key, value, &Preferences::SetInt);
}

void GameLocalDataManager::SetFloat(std::string_view key, float value) {
    Write(key, value, &Preferences::SetFloat);
}

void GameLocalDataManager::SetString(std::string_view key, std::string value) {
    Write(key, value, &Preferences::SetString);
}

int32_t GameLocalDataManager::GetInt(std::string_view key, int32_t defaultInt) {
    return Read(key, defaultInt, &Preferences::GetInt, "local data : cannt parse to int !  key : {0}");
}

float GameLocalDataManager::GetFloat(std::string_view key, float defaultFloat) {
    return Read(key, defaultFloat, &Preferences::GetFloat, "local data : cannt parse to float !  key : {0}");
}

std::string GameLocalDataManager::GetString(std::string_view key, std::string defaultString) {
    return Read(key, defaultString, &Preferences::GetString, "local data : cannt parse to string !  key : {0}");
}

void GameLocalDataManager::SetIntArray(std::string_view key, const std::vector<int32_t>& value) {
    SetString(key, Strings::Join(value, ","));
}

void GameLocalDataManager::SetFloatArray(std::string_view key, const std::vector<float>& value) {
    SetString(key, Strings::Join(value, ","));
}

void GameLocalDataManager::SetStringArray(std::string_view key, const std::vector<std::string>& value) {
    SetString(key, Strings::Join(value, ","));
}

void GameLocalDataManager::SetVector2(std::string_view key, Vec2 value) {
    SetString(key, Format("{0},{1}", value.x, value.y));
}

void GameLocalDataManager::SetVector3(std::string_view key, Vec3 value) {
    SetString(key, Format("{0},{1},{2}", value.x, value.y, value.z));
}

void GameLocalDataManager::SetQuaternion(std::string_view key, Quat value) {
    // `GetQuaternion` relies on this order, with w last.
    SetString(key, Format("{0},{1},{2},{3}", value.x, value.y, value.z, value.w));
}

std::vector<int32_t> GameLocalDataManager::GetIntArray(std::string_view key) {
    return ReadNumbers(key, &Strings::ParseInt32);
}

std::vector<float> GameLocalDataManager::GetFloatArray(std::string_view key) {
    return ReadNumbers(key, &Strings::ParseFloat);
}

std::vector<std::string> GameLocalDataManager::GetStringArray(std::string_view key) {
    return Strings::Split(GetString(key), ",");
}

Vec2 GameLocalDataManager::GetVector2(std::string_view key) {
    const std::vector<float> parts = GetFloatArray(key);
    return parts.size() < 2 ? Vec2() : Vec2{parts[0], parts[1]};
}

Vec3 GameLocalDataManager::GetVector3(std::string_view key) {
    const std::vector<float> parts = GetFloatArray(key);
    return parts.size() < 3 ? Vec3() : Vec3{parts[0], parts[1], parts[2]};
}

Quat GameLocalDataManager::GetQuaternion(std::string_view key) {
    const std::vector<float> parts = GetFloatArray(key);
    return parts.size() < 4 ? Quat{0, 0, 0, 1} : Quat{parts[0], parts[1], parts[2], parts[3]};
}

Ref<List<int32_t>> GameLocalDataManager::GetIntArrayByLenth(int32_t lenth) {
    // Checked before the conversion to an unsigned size, where -1 would become a huge length. 0
    // passes and gives an empty list.
    if (lenth < 0 || lenth > kLongestScriptArray) throw engine::Error(Format("No array has the length {0}", lenth));
    return MakeList(std::vector<int32_t>(lenth));
}

Ref<engine::Map<int32_t, bool>> GameLocalDataManager::GetHashSet() {
    return Make<engine::Map<int32_t, bool>>();
}

}  // namespace ZR
