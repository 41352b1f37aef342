# Build for the browser with Debian's emscripten: its own CMake platform,
# with programs run under Node. Its JavaScript glue takes Node's fetch for a
# browser's and fails to load the .wasm beside it, so Node runs without it.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
find_program(DUCT_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${DUCT_NODE};--no-experimental-fetch)
