// The client as a child process that a test drives: it starts as the program does, with the same options, and takes
// a player's input on its standard input, one order a line:
//
//   click Updater/Confirm/Panel/Ok      a mouse click on the middle of the object at that path
//
// An order takes effect in the next frame; one that cannot be carried out is logged as an error. It ends as the
// program does, on a termination signal, or when it is killed.

#include <deque>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "core/app/first_scene.h"
#include "engine/input/input_feed.h"
#include "engine/io/data_folders.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/os/application.h"
#include "engine/os/window.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame.h"
#include "support/engine/pointer_driver.h"

namespace {

std::mutex ordersMutex;
std::deque<std::string> orders;

void ReadOrders() {
    for (std::string line; std::getline(std::cin, line);) {
        const std::lock_guard lock(ordersMutex);
        orders.push_back(line);
    }
}

void Click(const std::string& path) {
    const engine::Ref<engine::SceneObject> object = engine::SceneObject::Find(path);
    if (!object || !object->IsActiveInHierarchy()) return engine::Log::Error("There is no object {0} to click", path);
    const engine::Vec2 spot = testing_support::ScreenSpot(object).position;
    engine::InputFeed::MoveMouse(spot);
    engine::InputFeed::SetMouseButton(engine::MouseButton::Left, true);
    engine::InputFeed::SetMouseButton(engine::MouseButton::Left, false);
    engine::Log::Info("Clicked {0}", path);
}

void CarryOutOrders() {
    std::deque<std::string> due;
    {
        const std::lock_guard lock(ordersMutex);
        due.swap(orders);
    }
    for (const std::string& order : due) {
        constexpr std::string_view kClick = "click ";
        if (order.starts_with(kClick)) {
            Click(order.substr(kClick.size()));
        } else {
            engine::Log::Error("Unknown order: {0}", order);
        }
    }
}

const engine::FrameHook carryOutOrders{engine::FramePhase::Input, &CarryOutOrders, engine::InputFeed::FrameOrder - 1};

}  // namespace

int main(int argc, char** argv) {
    for (int index = 1; index + 1 < argc; index += 2) {
        const std::string option = argv[index];
        if (option == "--package") engine::DataFolders::SetApplication(argv[index + 1]);
        if (option == "--data") engine::DataFolders::SetPersistent(argv[index + 1]);
    }
    if (!engine::Window::Open({.title = "Brindlemoor"}) || !engine::Graphics::Start()) return 1;
    std::thread(ReadOrders).detach();

    ZR::OpenFirstScene();
    const int exitCode = engine::Application::Run();
    engine::ResetAll();
    return exitCode;
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
