# A portable ZIP, and an installer: for all users when run as an
# administrator, else for the user alone; a Start-menu shortcut named
# after the program; an uninstaller that removes what it installed.
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_SYSTEM_NAME windows-x64)
set(CPACK_PACKAGE_FILE_NAME DuctCalc-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
set(DUCT_ZIP_FILE ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip)  # for the package tests
set(DUCT_INSTALLER_FILE ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.exe)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGE_INSTALL_DIRECTORY DuctCalc)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY DuctCalc)
set(CPACK_PACKAGE_EXECUTABLES DuctCalc ${DUCT_PRODUCT_NAME})
set(CPACK_NSIS_PACKAGE_NAME ${DUCT_PRODUCT_NAME})
set(CPACK_NSIS_DISPLAY_NAME ${DUCT_PRODUCT_NAME})
set(CPACK_NSIS_INSTALLED_ICON_NAME DuctCalc.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/dist/windows/DuctCalc.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/dist/windows/DuctCalc.ico)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# CPack's uninstaller removes the program's key but leaves the vendor's
# key it made above it; the vendor's goes too when nothing else is in it.
set(vendor_key "Software\\${CPACK_PACKAGE_VENDOR}")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "DeleteRegKey SHCTX \"${vendor_key}\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}\"
  DeleteRegKey /ifempty SHCTX \"${vendor_key}\"")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
# A 64-bit installer for the 64-bit program; Unicode for the Chinese names.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
