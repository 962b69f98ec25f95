include_guard(GLOBAL)

# embed_description(<target> <file.ui> <namespace>): gives <target> the
# header <file>_ui.h, holding the description's text as
# <namespace>::kDescription. It is made again whenever the .ui changes.
function(embed_description target ui namespace)
    get_filename_component(ui ${ui} ABSOLUTE)
    get_filename_component(base ${ui} NAME_WE)
    set(header ${CMAKE_CURRENT_BINARY_DIR}/${base}_ui.h)
    add_custom_command(OUTPUT ${header}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${ui} -DOUTPUT=${header} -DNAMESPACE=${namespace}
            -DNAME=kDescription -P ${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake
        DEPENDS ${ui} ${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake
        COMMENT "Embedding ${base}.ui"
        VERBATIM)
    target_sources(${target} PRIVATE ${header})
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
