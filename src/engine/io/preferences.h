// Small values that outlast the run, in "preferences.json" in the settings folder. Main thread only.
//
//   Preferences::SetFloat("MusicVolume", 0.5f);
//   float volume = Preferences::GetFloat("MusicVolume", 1);
//
// A key holds one value of one type; asked for as another type, it gives the fallback. The file is read at the first
// use. A damaged one is logged and set aside. A change is written at the end of its frame (at most twice a second while
// values keep changing), so that it outlasts any end of the program.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    static int32_t GetInt(std::string_view key, int32_t fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = "");

    static void SetInt(std::string_view key, int32_t value);
    /// A value that is not finite is logged and not stored.
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes what has changed at once, as the end of a frame and shutdown do too. After a failure, which is logged,
    /// the next call tries again.
    static bool Save();
};

}  // namespace engine
