/*
 * Works out where the client's folders are, from a folder set by the program or else from the
 * environment. The two choices are shared between threads behind `choicesMutex`; an empty string
 * means unset. Readers take a copy through Chosen, and the setters go through Choose. The paths
 * are built anew on each call, so a changed choice or variable counts from the next call on.
 */
#include "engine/io/data_folders.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include <pwd.h>
#include <unistd.h>

#include "engine/codec/text_encoding.h"
#include "engine/io/file.h"
#include "engine/io/path.h"
#include "engine/object/format.h"

namespace engine::DataFolders {
namespace {

namespace fs = std::filesystem;

struct Choices {
    std::string persistent;
    std::string application;
};

std::mutex choicesMutex;

// Never destroyed: files are still saved while the process ends.
Choices& TheChoices() {
    static auto* choices = new Choices;
    return *choices;
}

// Returns a copy, so that callers can use the strings after the lock is gone.
Choices Chosen() {
    const std::lock_guard lock(choicesMutex);
    return TheChoices();
}

void Choose(std::string& choice, std::string_view path) {
    // A relative path is tied to the working directory of this moment, so a later change of
    // directory does not move the folder. The empty path is kept apart, because it means unset.
    std::string absolute = path.empty() ? "" : fs::absolute(path).lexically_normal();
    // Normalizing keeps a final slash: "/data/" becomes "/data" here, while the root "/" stays as
    // it is.
    if (absolute.size() > 1 && absolute.ends_with('/')) absolute.pop_back();
    const std::lock_guard lock(choicesMutex);
    choice = std::move(absolute);
}

/// The convention says to ignore a variable that holds no absolute path.
const char* AbsolutePathIn(const char* variable) {
    const char* path = std::getenv(variable);
    return path && path[0] == '/' ? path : nullptr;
}

std::string Home() {
    if (const char* home = AbsolutePathIn("HOME")) return home;
    passwd record{};
    passwd* found = nullptr;
    char texts[4096];
    getpwuid_r(getuid(), &record, texts, sizeof texts, &found);
    // A failed lookup, a user without an entry and an entry too long for the buffer all leave
    // `found` null.
    if (!found) throw IoError("Cannot find the user's home folder");
    // The name points into `texts`, so it has to be copied into the result before this function
    // returns.
    return found->pw_dir;
}

std::string UserFolder(const char* variable, std::string_view defaultInHome) {
    const char* base = AbsolutePathIn(variable);
    // Home is asked only if the variable gives no base, so its exception cannot arise otherwise.
    // With HOME=/home/me and no XDG_CONFIG_HOME, the base is /home/me/.config.
    return Path::Join(base ? base : Path::Join(Home(), defaultInHome), "brindlemoor");
}

}  // namespace

std::string Persistent() {
    std::string path = Chosen().persistent;
    if (path.empty()) path = UserFolder("XDG_DATA_HOME", ".local/share");
    std::error_code leftToWhoeverWrites;
    // The error code keeps this from throwing: the path is returned even if the folder could not
    // be made, and writing there will then fail.
    fs::create_directories(path, leftToWhoeverWrites);
    return path;
}

std::string Settings() {
    const std::string chosen = Chosen().persistent;
    return chosen.empty() ? UserFolder("XDG_CONFIG_HOME", ".config") : Path::Join(chosen, "settings");
}

void SetPersistent(std::string_view path) {
    Choose(TheChoices().persistent, path);
}

bool IsSelfContained() {
    return !Chosen().persistent.empty();
}

std::string Application() {
    if (std::string chosen = Chosen().application; !chosen.empty()) return chosen;
    // On Linux this link leads to the running program, whatever the working directory is.
    return fs::read_symlink("/proc/self/exe").parent_path() / "package";
}

void SetApplication(std::string_view path) {
    Choose(TheChoices().application, path);
}

std::string PackagedRaw() {
    return Path::Join(Application(), "raw");
}

std::optional<std::string> PackagedText(std::string_view name) {
    // A name that would lead out of the folder is answered like a text that does not exist.
    if (!Path::StaysInside(name)) return {};
    // The order decides: if both files exist, the .json one is used.
    for (std::string_view extension : {".json", ".txt"}) {
        const std::string path = Format("{0}/texts/{1}{2}", Application(), name, extension);
        if (File::Exists(path)) return DecodeText(File::Read(path));
    }
    return {};
}

}  // namespace engine::DataFolders
