#include "platform/sdl/QuietSoundLibrary.h"

#include <dlfcn.h>

namespace engine::sdl {
namespace {

// The library's handler type: where the error arose, then printf-style text.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                              const char* fmt, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

extern "C" void DropSoundLibraryError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietSoundLibrary() {
    // The same library SDL loads by the same name; kept loaded, so the handler stays set.
    static void* const library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (library == nullptr) {
        return;  // no ALSA here: nothing to quieten
    }
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"))) {
        set(&DropSoundLibraryError);
    }
}

}  // namespace engine::sdl
