#include "platform/sdl/LeakCheck.h"

#if defined(__SANITIZE_ADDRESS__)
#define WL_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define WL_LEAK_CHECKED 1
#endif
#endif

#ifdef WL_LEAK_CHECKED
#include <dlfcn.h>
#include <link.h>
#endif

namespace engine::sdl {

void KeepLoadedLibrariesForLeakCheck() {
#ifdef WL_LEAK_CHECKED
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                // Not loading anything: only marking what is loaded as never to be unloaded.
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
#endif
}

}  // namespace engine::sdl
