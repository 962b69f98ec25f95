# Read by cpack once for each generator (CPACK_PROJECT_CONFIG_FILE): the
# zip carries the read-me beside the programs; the installer does not.
if(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_INSTALLED_DIRECTORIES "${CPACK_PORTABLE_DIRECTORY};.")
endif()

# Signed releases (tools/release): makensis signs the uninstaller before it
# packs it, and the installer once it is written, with tools/codesign, which
# reads CODESIGN_PKCS12 and CODESIGN_PASSWORD_FILE.
if(CPACK_GENERATOR STREQUAL "NSIS" AND DEFINED ENV{CODESIGN_PKCS12})
    set(CPACK_NSIS_SIGN_COMMANDS
        "  !uninstfinalize '\"${CPACK_CODESIGN_COMMAND}\" \"%1\"' = 0
  !finalize '\"${CPACK_CODESIGN_COMMAND}\" \"%1\"' = 0")
endif()
