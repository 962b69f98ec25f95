# Settings every target of ours links: the language level, the warnings, and
# the build variants chosen by option.
add_library(project_options INTERFACE)
add_library(project::options ALIAS project_options)
target_compile_features(project_options INTERFACE cxx_std_20)
target_compile_options(project_options INTERFACE -Wall -Wextra -Wpedantic)

if(WITH_REPRODUCIBLE_PATHS)
    # The later map is tried first: the build folder may lie in the source.
    target_compile_options(project_options INTERFACE
        -ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()

if(WITH_SANITIZERS)
    target_compile_options(project_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()

if(WITH_FUZZING)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "WITH_FUZZING needs clang: -DCMAKE_CXX_COMPILER=clang++-14")
    endif()
    # Coverage feedback and the sanitizers in every library the fuzz targets
    # link; each fuzz target adds libFuzzer's main itself.
    target_compile_options(project_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()

if(WITH_HARDENING)
    # Position-independent executables, linked with -pie (policy CMP0083).
    include(CheckPIESupported)
    check_pie_supported()
    set_property(TARGET project_options PROPERTY INTERFACE_POSITION_INDEPENDENT_CODE ON)
    target_compile_options(project_options INTERFACE
        -fstack-protector-strong -fstack-clash-protection
        # The fortified calls need optimisation to know the buffer sizes.
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    target_link_options(project_options INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()

if(EMSCRIPTEN)
    if(WITH_HARDENING OR WITH_SANITIZERS OR WITH_FUZZING)
        message(FATAL_ERROR "WITH_HARDENING, WITH_SANITIZERS and WITH_FUZZING are Linux builds")
    endif()
    # A page is loaded over the network: the smallest code, in a release
    # also at link time, where wasm-opt runs, and optimised across the
    # sources, which drops what no caller reaches (a third of the module).
    target_compile_options(project_options INTERFACE $<$<CONFIG:Release,MinSizeRel>:-Oz -flto>)
    target_link_options(project_options INTERFACE $<$<CONFIG:Release,MinSizeRel>:-Oz -flto>)
endif()

if(WIN32)
    # The Linux hardening above is ELF-only; a Windows program gets its own
    # below. The sanitizers and libFuzzer have no MinGW run-time here.
    if(WITH_HARDENING OR WITH_SANITIZERS OR WITH_FUZZING)
        message(FATAL_ERROR "WITH_HARDENING, WITH_SANITIZERS and WITH_FUZZING are Linux builds")
    endif()
    # The wide-character API by default (UNICODE for windows.h, _UNICODE for
    # tchar.h), and std::min/std::max not broken by windows.h's macros.
    # Programs keep a plain main: no -municode.
    target_compile_definitions(project_options INTERFACE UNICODE _UNICODE NOMINMAX)
    # The C and C++ run-times and winpthreads linked in, so that a program
    # imports system DLLs only (msvcrt.dll is one); ASLR with a 64-bit
    # address range and DEP.
    # No build time in the PE header, so that one commit gives one program.
    target_link_options(project_options INTERFACE
        -static LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat
        LINKER:--no-insert-timestamp)
    # A release program ships without its symbols, which would make up two
    # thirds of it; the relocations ASLR needs stay.
    target_link_options(project_options INTERFACE $<$<CONFIG:Release,MinSizeRel>:-s>)
endif()
