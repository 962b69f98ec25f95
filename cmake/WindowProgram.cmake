# The build of a windowed program of ours, laid out alike in its folder:
#   <name>.cpp               the program block
#   <name>form.cpp .h .ui    the window unit, in the library <name>_form so
#                            that the window tests load the very window the
#                            program shows
#   <name>.svg               the icon, a resource under :/<name>/
#   <name>.manifest          the application manifest, with <name>.rc.in for
#                            toolchains that take it as a resource
include_guard(GLOBAL)

# add_window_program(<name> [FORM_LIBRARIES <library>...])
# FORM_LIBRARIES are what the window's handlers compute with.
function(add_window_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FORM_LIBRARIES")
    find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)

    add_library(${name}_form STATIC ${name}form.cpp ${name}form.h ${name}form.ui)
    set_target_properties(${name}_form PROPERTIES AUTOMOC ON AUTOUIC ON)
    target_include_directories(${name}_form PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name}_form
        PUBLIC classlib_forms ${arg_FORM_LIBRARIES} Qt6::Widgets project::options)
    qt_add_resources(${name}_form ${name}_icon PREFIX /${name} FILES ${name}.svg)

    add_executable(${name} ${name}.cpp)
    target_link_libraries(${name} PRIVATE ${name}_form classlib_application project::options)

    # The program asks for the themed common controls and no elevation.
    if(WIN32)
        set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON)
        if(MSVC)
            target_sources(${name} PRIVATE ${name}.manifest)
        else()
            enable_language(RC)
            configure_file(${name}.rc.in ${name}.rc @ONLY)
            target_sources(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
        endif()
    endif()
endfunction()

# add_program_packaging_tests(<name>): the manifest is well-formed and makes
# the two requests it exists for; with the windows built, the icon is
# well-formed too.
function(add_program_packaging_tests name)
    find_program(XMLLINT_EXECUTABLE xmllint)
    set(manifest ${CMAKE_CURRENT_SOURCE_DIR}/${name}.manifest)
    add_test(NAME ${name}_manifest_wellformed COMMAND ${XMLLINT_EXECUTABLE} --noout ${manifest})
    add_test(NAME ${name}_manifest_requests
             COMMAND ${XMLLINT_EXECUTABLE} --xpath
                 "boolean(//*[local-name()='dependentAssembly']/*[local-name()='assemblyIdentity'][@name='Microsoft.Windows.Common-Controls' and @version='6.0.0.0']) and boolean(//*[local-name()='requestedExecutionLevel'][@level='asInvoker'])"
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
