# Reads one built Windows binary and fails unless it is fit to ship alone:
#   cmake -DOBJDUMP=<x86_64-w64-mingw32-objdump> -DBINARY=<file.exe>
#         [-DALLOWED_DLLS=a.dll;b.dll] [-DMANIFEST=ON -DWRESTOOL=... -DXMLLINT=...]
#         [-DRESOURCES=ON -DVERSION=<x.y.z>] -DWORK_DIR=<folder> -P CheckWindowsBinary.cmake
# Always: it imports system DLLs only (so no MinGW run-time DLL has to ship
# beside it), and it is built for ASLR with a 64-bit range and for DEP.
# MANIFEST=ON: resource 1 of type 24, the manifest the loader reads, is
# there, well-formed, and asks for the common controls 6.0, no elevation and
# per-monitor DPI awareness (PerMonitorV2, then PerMonitor, then the older
# true/pm).
# RESOURCES=ON: the version resource carries VERSION, and an icon group is
# there for Explorer to show.

cmake_minimum_required(VERSION 3.25)

foreach(required OBJDUMP BINARY WORK_DIR)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "CheckWindowsBinary.cmake needs -D${required}=...")
    endif()
endforeach()
file(MAKE_DIRECTORY "${WORK_DIR}")

set(problems "")
macro(problem text)
    string(APPEND problems "\n  ${text}")
endmacro()

function(run out)
    execute_process(COMMAND ${ARGN}
        OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command} failed (${status}): ${errors}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

run(headers "${OBJDUMP}" -p "${BINARY}")

# Imports: the DLLs every Windows installation has. What MinGW would
# otherwise add (libstdc++-6, libgcc_s_seh-1, libwinpthread-1) is not among
# them.
set(system_dlls
    kernel32 user32 gdi32 comctl32 comdlg32 shell32 shlwapi ole32 oleaut32 oleacc
    uxtheme advapi32 msvcrt imm32 version dwmapi shcore winmm ws2_32 bcrypt)
foreach(extra IN LISTS ALLOWED_DLLS)
    string(TOLOWER "${extra}" extra)
    string(REGEX REPLACE "\\.dll$" "" extra "${extra}")
    list(APPEND system_dlls "${extra}")
endforeach()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
set(imported "")
foreach(line IN LISTS imports)
    string(REGEX REPLACE "^DLL Name: " "" dll "${line}")
    string(STRIP "${dll}" dll)
    list(APPEND imported "${dll}")
    string(TOLOWER "${dll}" name)
    string(REGEX REPLACE "\\.dll$" "" name "${name}")
    if(NOT name IN_LIST system_dlls)
        problem("imports ${dll}, which is no system DLL")
    endif()
endforeach()
if(NOT imported)
    problem("no import table read")
endif()

# DllCharacteristics: HIGH_ENTROPY_VA 0x20, DYNAMIC_BASE 0x40, NX_COMPAT
# 0x100. ASLR also needs the relocations kept.
if(headers MATCHES "DllCharacteristics[ \t]+([0-9a-fA-F]+)")
    math(EXPR characteristics "0x${CMAKE_MATCH_1}")
    foreach(flag "HIGH_ENTROPY_VA;32" "DYNAMIC_BASE;64" "NX_COMPAT;256")
        list(GET flag 0 name)
        list(GET flag 1 bit)
        math(EXPR set "${characteristics} & ${bit}")
        if(set EQUAL 0)
            problem("DllCharacteristics lack ${name}")
        endif()
    endforeach()
else()
    problem("no DllCharacteristics read")
endif()
if(headers MATCHES "relocations stripped")
    problem("relocations stripped: the loader cannot move it (no ASLR)")
endif()

# wrestool -x --raw writes one resource, as stored, into FILE.
function(extract_resource file)
    execute_process(COMMAND "${WRESTOOL}" -x --raw ${ARGN} "${BINARY}"
        OUTPUT_FILE "${file}" ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "wrestool -x ${ARGN} ${BINARY} failed: ${errors}")
    endif()
    file(SIZE "${file}" size)
    set(extracted_size ${size} PARENT_SCOPE)
endfunction()

if(MANIFEST OR RESOURCES)
    foreach(required WRESTOOL)
        if(NOT ${required})
            message(FATAL_ERROR "the resource checks need -D${required}=... (icoutils)")
        endif()
    endforeach()
endif()

if(MANIFEST)
    if(NOT XMLLINT)
        message(FATAL_ERROR "the manifest checks need -DXMLLINT=... (libxml2-utils)")
    endif()
    set(manifest "${WORK_DIR}/manifest.xml")
    extract_resource("${manifest}" --type=24 --name=1)
    if(extracted_size EQUAL 0)
        problem("no manifest: resource 1 of type 24 (RT_MANIFEST) missing")
    else()
        execute_process(COMMAND "${XMLLINT}" --noout "${manifest}"
            ERROR_VARIABLE errors RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            problem("the embedded manifest is not well-formed: ${errors}")
        else()
            set(requests
                "//*[local-name()='dependentAssembly']/*[local-name()='assemblyIdentity'][@name='Microsoft.Windows.Common-Controls' and @version='6.0.0.0' and @publicKeyToken='6595b64144ccf1df']"
                "//*[local-name()='requestedExecutionLevel'][@level='asInvoker']"
                "//*[local-name()='windowsSettings']/*[local-name()='dpiAwareness' and namespace-uri()='http://schemas.microsoft.com/SMI/2016/WindowsSettings'][translate(., ' ', '')='PerMonitorV2,PerMonitor']"
                "//*[local-name()='windowsSettings']/*[local-name()='dpiAware' and namespace-uri()='http://schemas.microsoft.com/SMI/2005/WindowsSettings'][normalize-space(.)='true/pm']")
            foreach(request IN LISTS requests)
                run(answer "${XMLLINT}" --xpath "boolean(${request})" "${manifest}")
                if(NOT answer MATCHES "^true")
                    problem("the embedded manifest lacks ${request}")
                endif()
            endforeach()
        endif()
    endif()
endif()

if(RESOURCES)
    if(NOT DEFINED VERSION)
        message(FATAL_ERROR "the version check needs -DVERSION=...")
    endif()
    # VS_FIXEDFILEINFO starts with the signature 0xFEEF04BD (little-endian
    # bytes bd04effe), then the structure version, then the file version as
    # two 32-bit words: major<<16|minor, patch<<16|tweak.
    set(versioninfo "${WORK_DIR}/versioninfo.bin")
    extract_resource("${versioninfo}" --type=16)
    if(extracted_size EQUAL 0)
        problem("no VERSIONINFO resource (type 16)")
    else()
        file(READ "${versioninfo}" bytes HEX)
        string(REPLACE "." ";" parts "${VERSION}")
        list(APPEND parts 0 0 0 0)
        list(SUBLIST parts 0 4 parts)
        set(expected "")
        foreach(halves "0;1" "2;3")
            list(GET halves 0 high)
            list(GET halves 1 low)
            list(GET parts ${high} high)
            list(GET parts ${low} low)
            math(EXPR word "(${high} << 16) | ${low}" OUTPUT_FORMAT HEXADECIMAL)
            string(SUBSTRING "${word}" 2 -1 word)
            string(LENGTH "${word}" length)
            math(EXPR pad "8 - ${length}")
            string(REPEAT "0" ${pad} zeros)
            set(word "${zeros}${word}")
            # Little-endian: the lowest byte first.
            foreach(index 6 4 2 0)
                string(SUBSTRING "${word}" ${index} 2 byte)
                string(APPEND expected "${byte}")
            endforeach()
        endforeach()
        string(TOLOWER "${expected}" expected)
        # The file version, the word after the structure version.
        if(NOT bytes MATCHES "bd04effe........${expected}")
            problem("the fixed file version is not ${VERSION}")
        endif()
        # The version as text (UTF-16), as Explorer's properties show it.
        set(text_hex "")
        string(HEX "${VERSION}" ascii)
        string(LENGTH "${ascii}" length)
        math(EXPR last "${length} - 2")
        foreach(index RANGE 0 ${last} 2)
            string(SUBSTRING "${ascii}" ${index} 2 byte)
            string(APPEND text_hex "${byte}00")
        endforeach()
        if(NOT bytes MATCHES "${text_hex}")
            problem("no version text ${VERSION} in the VERSIONINFO strings")
        endif()
    endif()
    execute_process(COMMAND "${WRESTOOL}" -l --type=14 "${BINARY}"
        OUTPUT_VARIABLE icons RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT icons MATCHES "--type=14")
        problem("no icon group (type 14)")
    endif()
endif()

if(problems)
    message(FATAL_ERROR "${BINARY}:${problems}")
endif()
list(JOIN imported " " imported)
set(checked "imports ${imported}; HIGH_ENTROPY_VA, DYNAMIC_BASE, NX_COMPAT")
if(MANIFEST)
    string(APPEND checked "; manifest")
endif()
if(RESOURCES)
    string(APPEND checked "; version ${VERSION} and icon")
endif()
message(STATUS "${BINARY}: ${checked}")
