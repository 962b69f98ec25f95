# CTest checks of a built Windows executable (see CheckWindowsBinary.cmake
# and tests/windows/check-common-controls.sh):
#   add_windows_binary_checks(<target> [MANIFEST] [RESOURCES] [COMMON_CONTROLS]
#                             [ALLOWED_DLLS <dll>...])
# Always: system DLLs only, ASLR with a 64-bit range, DEP.
# MANIFEST         the embedded manifest asks for common controls 6.0, asInvoker
# RESOURCES        the version resource carries PROJECT_VERSION; an icon group
# COMMON_CONTROLS  started under Wine, the program loads the side-by-side
#                  common controls 6.0 (the test runs inside tools/with-wine)
# ALLOWED_DLLS     more system DLLs the target may import
include_guard(GLOBAL)

function(add_windows_binary_checks target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "MANIFEST;RESOURCES;COMMON_CONTROLS" ""
        "ALLOWED_DLLS")
    if(NOT CMAKE_OBJDUMP)
        message(FATAL_ERROR "add_windows_binary_checks needs CMAKE_OBJDUMP (the toolchain's)")
    endif()
    set(arguments -DOBJDUMP=${CMAKE_OBJDUMP} -DBINARY=$<TARGET_FILE:${target}>
        "-DALLOWED_DLLS=${arg_ALLOWED_DLLS}"
        -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/${target}_binary_checks)
    if(arg_MANIFEST OR arg_RESOURCES)
        find_program(WRESTOOL wrestool REQUIRED)
        list(APPEND arguments -DWRESTOOL=${WRESTOOL})
    endif()
    if(arg_MANIFEST)
        find_program(XMLLINT_EXECUTABLE xmllint REQUIRED)
        list(APPEND arguments -DMANIFEST=ON -DXMLLINT=${XMLLINT_EXECUTABLE})
    endif()
    if(arg_RESOURCES)
        list(APPEND arguments -DRESOURCES=ON -DVERSION=${PROJECT_VERSION})
    endif()
    add_test(NAME windows_binary_${target}
        COMMAND ${CMAKE_COMMAND} ${arguments}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckWindowsBinary.cmake)
    set_tests_properties(windows_binary_${target} PROPERTIES LABELS windows)

    if(arg_COMMON_CONTROLS)
        add_test(NAME windows_common_controls_${target}
            COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/check-common-controls.sh
                $<TARGET_FILE:${target}>)
        # It shows the program's window: one at a time on the session's
        # desktop, like every test that does.
        set_tests_properties(windows_common_controls_${target} PROPERTIES
            LABELS "windows;window" RESOURCE_LOCK wine_desktop TIMEOUT 60)
    endif()
endfunction()
