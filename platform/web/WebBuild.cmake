# Initial cache for the browser build (scripts/web passes it with `emcmake cmake -C`): the game
# and the browser front end only, no tests (they need GoogleTest for the host) and no desktop.
set(WORDLOOP_TESTS OFF CACHE BOOL "" FORCE)
set(WORDLOOP_SDL OFF CACHE BOOL "" FORCE)
set(CMAKE_BUILD_TYPE MinSizeRel CACHE STRING "" FORCE)
# Exceptions work as on the desktop (the engine catches some); without this flag a throw would
# end the whole page. The compatibility header fills gaps in the toolchain's libc++.
set(CMAKE_CXX_FLAGS "-fexceptions -include ${CMAKE_CURRENT_LIST_DIR}/LibcxxCompat.h"
    CACHE STRING "" FORCE)
