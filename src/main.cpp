// The program: reads its options, opens the window, the sound device and the package's first scene, whose entry starts
// the updater, and runs frames until the player closes the window.
//
//   brindlemoor --package build/play/package --data build/play/data

#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "core/app/first_scene.h"
#include "core/app/game_entry.h"
#include "engine/audio/audio.h"
#include "engine/io/data_folders.h"
#include "engine/io/folder.h"
#include "engine/object/reset.h"
#include "engine/os/application.h"
#include "engine/os/screen.h"
#include "engine/os/window.h"
#include "engine/render/graphics.h"
#include "ui/qv_ui_manager.h"

namespace {

constexpr int kNoWindow = 1;
constexpr int kNoPackage = 2;

struct Options {
    std::string package;
    std::string data;
};

int Play(const Options& options) {
    if (!options.package.empty()) engine::DataFolders::SetApplication(options.package);
    if (!options.data.empty()) engine::DataFolders::SetPersistent(options.data);
    if (!engine::Folder::Exists(engine::DataFolders::Application())) {
        std::fprintf(stderr, "There is no package in %s: give its folder with --package.\n",
                     engine::DataFolders::Application().c_str());
        return kNoPackage;
    }
    // The window the player chose, kept in the data folder's settings; a first start fills the screen instead, as the
    // first scene's entry decides.
    const engine::Resolution window = ZR::GameEntry::ChosenWindow();
    constexpr engine::Resolution least = QVClient::QVUIManager::LeastWindowSize();
    if (!engine::Window::Open({.title = "Brindlemoor",
                               .width = window.width,
                               .height = window.height,
                               .leastWidth = least.width,
                               .leastHeight = least.height}) ||
        !engine::Graphics::Start()) {
        std::fprintf(stderr, "%s\n", engine::Window::DriverAdvice);
        return kNoWindow;
    }
    engine::Audio::OpenDevice();
    ZR::OpenFirstScene();
    const int exitCode = engine::Application::Run();
    engine::ResetAll();
    return exitCode;
}

}  // namespace

/// Under the leak checker of the dev builds: the system's message bus library, which the window's library starts on a
/// desktop, keeps a buffer until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
    CLI::App app{
        "Brindlemoor, the client of an online collectible-card battle game. It updates its data from the "
        "game's web server and then starts the game's scripts.",
        "brindlemoor"};
    app.set_version_flag("--version", engine::Application::Version());
    Options options;
    app.add_option("--package", options.package,
                   "The installed package, which is only read: its texts, packs and bundles (by default the folder "
                   "\"package\" beside the program)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--data", options.data,
                   "The folder of everything the client writes: downloads, logs and settings, with no use of the "
                   "user's home or keyring (by default \"brindlemoor\" in $XDG_DATA_HOME)");
    app.footer(
        "The window fills the screen at the first start. Its size is then a setting of the player's, kept in "
        "preferences.json in the folder \"settings\" of --data (without it, \"brindlemoor\" in $XDG_CONFIG_HOME), "
        "which a game's settings screen sets: while the int value LOCALDATA_RP_BP_RESOLUTION is there, the window "
        "opens in 16:9 at the height of the resolution level SETTING_QUALITY_RESOLUTION (2: 480, 1: 720, 3: 1080, "
        "4: 1440), as far as the display holds it; without it, the window fills the screen. Dragged to any shape, "
        "every screen fills the window; a window manager stops the drag at 720 x 405, below which the texts would "
        "grow too small to read (at the size the window opened at, where the display holds no more).");
    CLI11_PARSE(app, argc, argv);
    return Play(options);
}
