# Read by cpack once for each generator (CPACK_PROJECT_CONFIG_FILE): the
# zip carries the read-me beside the programs; the installer does not.
if(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_INSTALLED_DIRECTORIES "${CPACK_PORTABLE_DIRECTORY};.")
endif()
