# Read by CPack for each generator: the ZIP's files in one folder, as
# portable programs have them; the installer installs them as they are.
if(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_PACKAGING_INSTALL_PREFIX /${CPACK_DUCT_ZIP_FOLDER})
endif()
