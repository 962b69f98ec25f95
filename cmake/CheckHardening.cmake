# Reads one built binary with readelf and fails unless it carries every
# hardening property of a distribution's release build:
#   cmake -DREADELF=<readelf> -DBINARY=<file> [-DFORTIFIED=ON] -P CheckHardening.cmake
# FORTIFIED=ON also asks for fortified libc calls (__*_chk), which only
# appear where the code calls a printf-family function, or a string or memory
# function on a buffer whose size the compiler knows.

foreach(required READELF BINARY)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "CheckHardening.cmake needs -D${required}=...")
    endif()
endforeach()

function(read_elf section out)
    execute_process(COMMAND "${READELF}" -W ${section} "${BINARY}"
        OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "readelf ${section} ${BINARY} failed: ${errors}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(missing "")
function(expect what text pattern)
    if(NOT text MATCHES "${pattern}")
        set(missing "${missing}\n  ${what}" PARENT_SCOPE)
    endif()
endfunction()

read_elf(--file-header header)
read_elf(--dynamic dynamic)
read_elf(--program-headers segments)
read_elf(--dyn-syms symbols)

string(REGEX MATCH "\\(FLAGS_1\\)[^\n]*" flags_1 "${dynamic}")
expect("PIE: ELF type DYN" "${header}" "Type:[ \t]+DYN")
expect("PIE: FLAGS_1 PIE" "${flags_1}" "PIE")
expect("immediate binding: BIND_NOW" "${dynamic}" "BIND_NOW")
expect("immediate binding: FLAGS_1 NOW" "${flags_1}" "NOW")
expect("full RELRO: GNU_RELRO segment" "${segments}" "GNU_RELRO")
expect("stack protector: __stack_chk_fail" "${symbols}" "__stack_chk_fail")

string(REGEX MATCHALL "__[a-z0-9_]+_chk" fortified "${symbols}")
list(REMOVE_ITEM fortified __stack_chk)
list(REMOVE_DUPLICATES fortified)
if(FORTIFIED AND NOT fortified)
    set(missing "${missing}\n  _FORTIFY_SOURCE: no __*_chk call")
endif()

if(missing)
    message(FATAL_ERROR "${BINARY} lacks:${missing}")
endif()
list(JOIN fortified " " fortified)
message(STATUS "${BINARY}: PIE, BIND_NOW, GNU_RELRO, stack protector; fortified: ${fortified}")
