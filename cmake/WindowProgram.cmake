# The build of a windowed program of ours, laid out alike in its folder:
#   <name>.cpp               the program block
#   <name>form.cpp .h .ui    the window unit, in the library <name>_form so
#                            that the window tests load the very window the
#                            program shows; the .ui is embedded in it
#   <name>.svg               the icon, as the window's description names it
#   <name>.manifest          the application manifest (Windows)
# The back end adds what its platform needs besides (icon, manifest and
# version resources) through
#   add_backend_program_resources(<name> <icon file> <icon name>),
# the icon being the one the window's description names (described_icon).
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/EmbedDescription.cmake)

# described_icon(<description> <file variable> <name variable>): the icon the
# window's description names (windowIcon, ":/<folder>/<file>"): the file of
# that name beside the description, and the name itself ("/<folder>/<file>")
# as the window asks for it. Every back end packs this one picture.
function(described_icon description file_variable name_variable)
    file(READ ${description} ui)
    if(NOT ui MATCHES "<property name=\"windowIcon\">[ \n]*<iconset>[ \n]*<normaloff>:(/[^<]+)</normaloff>")
        message(FATAL_ERROR "${description}: no windowIcon to give the program")
    endif()
    set(named ${CMAKE_MATCH_1})
    get_filename_component(file ${named} NAME)
    get_filename_component(folder ${description} DIRECTORY)
    set(${file_variable} ${folder}/${file} PARENT_SCOPE)
    set(${name_variable} ${named} PARENT_SCOPE)
endfunction()

# add_window_program(<name> [FORM_LIBRARIES <library>...])
# FORM_LIBRARIES are what the window's handlers compute with.
function(add_window_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FORM_LIBRARIES")

    add_library(${name}_form STATIC ${name}form.cpp ${name}form.h ${name}form.ui)
    target_include_directories(${name}_form PUBLIC ${PROJECT_NEUTRAL_INCLUDE})
    target_link_libraries(${name}_form PUBLIC classlib_forms ${arg_FORM_LIBRARIES} project::options)
    embed_description(${name}_form ${name}form.ui ${name}form)

    add_executable(${name} ${name}.cpp)
    target_link_libraries(${name} PRIVATE ${name}_form classlib_application project::options)
    described_icon(${CMAKE_CURRENT_SOURCE_DIR}/${name}form.ui icon icon_name)
    add_backend_program_resources(${name} ${icon} ${icon_name})
endfunction()

# add_program_packaging_tests(<name>): the manifest is well-formed and makes
# the requests it exists for (common controls 6.0, no elevation, per-monitor
# DPI awareness); with the windows built, the icon is well-formed too.
function(add_program_packaging_tests name)
    find_program(XMLLINT_EXECUTABLE xmllint)
    set(manifest ${CMAKE_CURRENT_SOURCE_DIR}/${name}.manifest)
    add_test(NAME ${name}_manifest_wellformed COMMAND ${XMLLINT_EXECUTABLE} --noout ${manifest})
    add_test(NAME ${name}_manifest_requests
             COMMAND ${XMLLINT_EXECUTABLE} --xpath
                 "boolean(//*[local-name()='dependentAssembly']/*[local-name()='assemblyIdentity'][@name='Microsoft.Windows.Common-Controls' and @version='6.0.0.0']) and boolean(//*[local-name()='requestedExecutionLevel'][@level='asInvoker']) and boolean(//*[local-name()='windowsSettings']/*[local-name()='dpiAwareness' and namespace-uri()='http://schemas.microsoft.com/SMI/2016/WindowsSettings'][translate(., ' ', '')='PerMonitorV2,PerMonitor']) and boolean(//*[local-name()='windowsSettings']/*[local-name()='dpiAware' and namespace-uri()='http://schemas.microsoft.com/SMI/2005/WindowsSettings'][normalize-space(.)='true/pm'])"
                 ${manifest})
    set_tests_properties(${name}_manifest_requests PROPERTIES PASS_REGULAR_EXPRESSION "^true")
    set_tests_properties(${name}_manifest_wellformed ${name}_manifest_requests
                         PROPERTIES LABELS packaging)
    if(WITH_GUI)
        add_test(NAME ${name}_icon_wellformed
                 COMMAND ${XMLLINT_EXECUTABLE} --noout ${CMAKE_CURRENT_SOURCE_DIR}/${name}.svg)
        set_tests_properties(${name}_icon_wellformed PROPERTIES LABELS packaging)
    endif()
endfunction()
