# The one include folder of everything but the back ends: each folder's
# headers as <folder>/<file>, linked from the build tree
# (PROJECT_NEUTRAL_INCLUDE). The class library's neutral headers are linked
# one by one, so that a back end's (classlib/qt/, classlib/win32/,
# classlib/web/) cannot be reached from it: only the back end's own sources,
# which are compiled into the class library's targets, and the tests, through
# test_cases, see the source tree itself.
include_guard(GLOBAL)

set(PROJECT_NEUTRAL_INCLUDE ${PROJECT_BINARY_DIR}/include)

function(link_neutral_header original link)
    if(NOT IS_SYMLINK ${link})
        file(CREATE_LINK ${original} ${link} SYMBOLIC)
    endif()
endfunction()

file(MAKE_DIRECTORY ${PROJECT_NEUTRAL_INCLUDE}/classlib)
foreach(folder IN ITEMS common shifter converter)
    link_neutral_header(${PROJECT_SOURCE_DIR}/${folder} ${PROJECT_NEUTRAL_INCLUDE}/${folder})
endforeach()
file(GLOB neutral_classlib_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/classlib/*.h)
foreach(header IN LISTS neutral_classlib_headers)
    get_filename_component(file ${header} NAME)
    link_neutral_header(${header} ${PROJECT_NEUTRAL_INCLUDE}/classlib/${file})
endforeach()
