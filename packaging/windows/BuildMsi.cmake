# Builds the MSI with wixl from the configured .wxs, in a folder of its own
# that holds the files it packs:
#   cmake -DWIXL=<wixl> -DMSIBUILD=<msibuild> -DFAKETIME=<faketime>
#         -DWXS=<file.wxs> -DSTAGE=<folder> -DOUTPUT=<file.msi>
#         -DNAMESPACE=<uuid> -DSUBJECT=<text> -DAUTHOR=<text>
#         -DFILES=<a.exe;b.exe;icon.ico> -P BuildMsi.cmake
# The same files give the same bytes: the package code comes from the
# files' contents (and a changed file gives a new one, as Windows Installer
# requires), and under SOURCE_DATE_EPOCH the files' times in the cabinet and
# the package's own times are that moment, not the build's.
foreach(required WIXL MSIBUILD WXS STAGE OUTPUT NAMESPACE SUBJECT AUTHOR FILES)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "BuildMsi.cmake needs -D${required}=...")
    endif()
endforeach()

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
set(contents "")
foreach(source IN LISTS FILES)
    file(COPY ${source} DESTINATION ${STAGE})
    file(SHA256 ${source} digest)
    string(APPEND contents "${digest}\n")
endforeach()
string(UUID package_code NAMESPACE ${NAMESPACE} NAME "package ${contents}" TYPE SHA1 UPPER)

# wixl and libmsi take the time from the clock and the files; faketime
# stops the clock at SOURCE_DATE_EPOCH for them.
set(clock "")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    if(NOT FAKETIME)
        message(FATAL_ERROR "SOURCE_DATE_EPOCH is set, and faketime is missing to keep wixl to it")
    endif()
    file(GLOB staged ${STAGE}/*)
    execute_process(COMMAND touch -d @$ENV{SOURCE_DATE_EPOCH} ${staged} COMMAND_ERROR_IS_FATAL ANY)
    string(TIMESTAMP moment "%Y-%m-%d %H:%M:%S" UTC) # SOURCE_DATE_EPOCH's
    set(clock env TZ=UTC ${FAKETIME} -f "${moment}")
endif()

get_filename_component(output ${OUTPUT} ABSOLUTE)
file(REMOVE ${output})
execute_process(
    COMMAND ${clock} ${WIXL} --arch x64 -o ${output} ${WXS}
    WORKING_DIRECTORY ${STAGE}
    RESULT_VARIABLE status)
# wixl draws a random package code; this writes ours (with the same subject,
# author and template as the .wxs gives).
if(status EQUAL 0)
    execute_process(
        COMMAND ${clock} ${MSIBUILD} ${output} -s ${SUBJECT} ${AUTHOR} "x64;1033" {${package_code}}
        RESULT_VARIABLE status)
endif()
if(NOT status EQUAL 0)
    file(REMOVE ${output})
    message(FATAL_ERROR "wixl or msibuild failed: ${status}")
endif()
