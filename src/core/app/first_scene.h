// How the client starts: the package's entry scene, whose `GameEntry` loads the update scene. The program and the test
// clients start it the same way.
//
//   engine::Window::Open({.title = "Brindlemoor"});
//   ZR::OpenFirstScene();           // appears in the next frame
//   engine::Application::Run();

#pragma once

namespace ZR {

/// The package's entry scene, which carries `GameEntry`.
inline constexpr const char* kFirstScene = "Launch";

/// Hangs the root's story start-up on the first scene's load and opens the first scene from the bundle that the
/// package's entry list gives for it; it appears in the next frame.
void OpenFirstScene();

}  // namespace ZR
