#pragma once
// SDL loads the window system's libraries at run time and unloads them when it quits, just
// before the process ends. Memory those libraries still hold then looks leaked to
// LeakSanitizer, which can no longer even name them. In sanitizer builds every library loaded
// so far stays mapped until exit instead, so the leak check sees what they hold; elsewhere
// this does nothing.
namespace engine::sdl {

void KeepLoadedLibrariesForLeakCheck();

}  // namespace engine::sdl
