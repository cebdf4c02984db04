/*
 * Keeps typed values in a map and mirrors them in a JSON file. The static functions forward to one
 * `Store`, which reads the file when it is built. Setters and deleters only mark the store as
 * changed; the frame hook then calls `SaveWhenDue`, which limits how often the file is written. An
 * explicit `Save` and the destructor write without waiting for that limit.
 */
#include "engine/io/preferences.h"

#include <cmath>
#include <map>
#include <variant>

#include "engine/codec/json.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/internal/set_aside.h"
#include "engine/io/path.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/scene/frame.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

// `Read` throws for any other number, so files with the old one are no longer accepted once this
// is raised.
constexpr int32_t kFormatVersion = 1;

/// A change is on disk by the end of its frame, so that a choice outlasts a kill; while values keep changing, as a
/// slider drags, the file is written at most this often.
constexpr double kSecondsBetweenWrites = 0.5;

using Value = std::variant<int32_t, float, std::string>;

/// The file has a section for each type, in the order of `Value`.
constexpr std::string_view kSections[] = {"int", "float", "text"};

// `changed` means that the map differs from what was last written, `stuck` holds back the
// automatic retries, and `writable` guards a file that could not be moved away.
class Store {
public:
    Store() {
        try {
            if (File::Exists(path)) Read(Json::Parse(File::ReadText(path)));
        } catch (const Error& error) {
            // Reading may have failed halfway, so the values that were already taken are dropped.
            // If the file could not be renamed, `writable` becomes false and `Save` leaves it
            // untouched.
            values.clear();
            writable = detail::SetAside(path, error.what());
        }
    }

    ~Store() { Save(); }

    template <class T>
    T Get(std::string_view key, T fallback) const {
        const auto found = values.find(key);
        // `get_if` gives null when the key holds another type, which leads to the fallback just as
        // a missing key does.
        const T* value = found == values.end() ? nullptr : std::get_if<T>(&found->second);
        return value ? *value : fallback;
    }

    void Set(std::string_view key, const Value& value) {
        // A new key is inserted here; an existing one keeps its old value until it has been
        // compared. Setting 3 over 3 therefore causes no write, while 3.0 as a float over the
        // integer 3 does, as the types differ.
        const auto [place, added] = values.try_emplace(std::string(key), value);
        Changed(added || place->second != value);
        place->second = value;
    }

    bool Has(std::string_view key) const { return values.contains(key); }
    void Delete(std::string_view key) { Changed(values.erase(std::string(key)) > 0); }

    void DeleteAll() {
        Changed(!values.empty());
        values.clear();
    }

    // Answers whether the file is up to date: true if there was nothing to write, false if changes
    // remain because the write failed or is not allowed.
    bool Save() {
        if (changed && writable) {
            // Set before the attempt, so that a failed write also counts towards the interval.
            lastWrite = Clock::MonotonicSeconds();
            try {
                File::Write(path, ToJson().ToIndentedString() + "\n", FileAccess::OwnerOnly);
                // Reached only if the write did not throw; otherwise the change stays pending for
                // a later call.
                changed = false;
            } catch (const IoError& error) {
                Log::Error("The preferences were not saved. {0}", error.what());
            }
        }
        return !changed;
    }

    /// Writes what has changed unless the last write was a moment ago. After a failure, which is logged, the next
    /// change tries again, rather than every frame.
    void SaveWhenDue() {
        if (!changed || stuck || Clock::MonotonicSeconds() - lastWrite < kSecondsBetweenWrites) return;
        stuck = !Save();
    }

private:
    void Changed(bool really) {
        changed |= really;
        // A real change lifts the block after a failure; setting an equal value does not.
        stuck &= !really;
    }

    void Read(const Json& file) {
        if (file.At("version").AsInt() != kFormatVersion) throw JsonError("its version is unknown");
        for (const auto& [key, value] : file.At(kSections[0]).Members()) values[key] = value.AsInt();
        for (const auto& [key, value] : file.At(kSections[1]).Members()) values[key] = value.AsFloat();
        for (const auto& [key, value] : file.At(kSections[2]).Members()) values[key] = value.AsText();
    }

    Json ToJson() const {
        Json file = Json::Object({{"version", kFormatVersion}});
        // Every section is created, even an empty one, because `Read` asks for all three.
        for (std::string_view section : kSections) file.Set(section, Json::Object());
        for (const auto& [key, value] : values) {
            Json member = std::visit([](const auto& held) { return Json(held); }, value);
            // The variant's index picks the section, so an integer goes to "int" and a string to
            // "text". The map holds each key once, so members can be appended without looking for
            // duplicates.
            file.Find(kSections[value.index()])->Members().push_back({key, std::move(member)});
        }
        return file;
    }

    const std::string path = Path::Join(DataFolders::Settings(), "preferences.json");
    std::map<std::string, Value, std::less<>> values;
    bool changed = false;
    bool writable = true;
    bool stuck = false;  // the last write failed, and nothing has changed since
    // Lets the first change through at once, even if the clock still stands at 0: 0 - (-0.5) is
    // not less than 0.5.
    double lastWrite = -kSecondsBetweenWrites;
};

Resettable<Store> store{ResetStage::Engine};

void SaveChanges() {
    // If the store was never used, there is nothing to save.
    if (Store* held = store.Peek()) held->SaveWhenDue();
}

const FrameHook saving{FramePhase::Destruction, &SaveChanges};

}  // namespace

int32_t Preferences::GetInt(std::string_view key, int32_t fallback) {
    return store->Get(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    return store->Get(key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return store->Get(key, std::string(fallback));
}

void Preferences::SetInt(std::string_view key, int32_t value) {
    store->Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    // NaN differs even from itself, so storing it would count as a change every time, and JSON has
    // no number for it or for infinity.
    if (!std::isfinite(value)) return Log::Error("The preference \"{0}\" cannot be {1}", key, value);
    store->Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    store->Set(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) {
    return store->Has(key);
}

void Preferences::DeleteKey(std::string_view key) {
    store->Delete(key);
}

void Preferences::DeleteAll() {
    store->DeleteAll();
}

bool Preferences::Save() {
    // Without a store nothing can have changed, which counts as saved.
    return !store.Peek() || store->Save();
}

}  // namespace engine
