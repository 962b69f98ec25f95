# Build for the browser with Debian's Emscripten: WebAssembly and its
# script, linked to .js (tools/build-web puts each page together). Test
# programs run under Node through the emulator Emscripten's platform file
# sets. emcc runs Node tools that need Debian's module folder: NODE_PATH
# must hold /usr/share/nodejs (tools/build-web sets it).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# C++ exceptions as JavaScript ones: a failure is caught by the event
# dispatch as on the other platforms, and the page's event loop can take
# over from main() with its stack in place (WebAssembly exceptions would
# unwind it, destroying the application).
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
