# The packages CPack builds from the install rules: on Debian a .deb,
# `cpack --config build/CPackConfig.cmake` -> build/package/ductcalc_1.0_amd64.deb.
set(CPACK_PACKAGE_NAME ${DUCT_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR ${DUCT_VENDOR})
set(CPACK_PACKAGE_CONTACT "Kestrume <kestrume@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "friction loss calculator for ventilation ducts")
set(CPACK_PACKAGE_DESCRIPTION [[
A desktop calculator for ventilation duct design, with its window in
Simplified Chinese (通风管道阻力计算). For one straight duct segment carrying
air, round or rectangular, it takes the nominal size in millimetres and the
air flow in cubic metres per hour, and shows the mean air velocity, the
friction loss per metre in Pa/m and in millimetres of water, with the
friction factor from the Colebrook-White equation, and, for a given segment
length, the friction loss of the whole segment.]])
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
# Every value reaches the generators as it is set here, quotes and
# backslashes included.
set(CPACK_VERBATIM_VARIABLES ON)
# Whatever the umask of the machine that builds it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

find_program(DPKG dpkg)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND DPKG)
    execute_process(COMMAND ${DPKG} --print-architecture
        OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_FILE_NAME
        ${CPACK_PACKAGE_NAME}_${PROJECT_VERSION}_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}.deb)
    set(DUCT_DEB_FILE ${CPACK_PACKAGE_DIRECTORY}/${CPACK_DEBIAN_FILE_NAME})  # for the package tests
    set(CPACK_DEBIAN_PACKAGE_SECTION science)
    # The Qt libraries as dpkg-shlibdeps finds them, and the Song face that
    # ui::MapSongFontFamilies gives the captions.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-arphic-uming)
endif()

if(WIN32)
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
    set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/ui/windows/DuctCalc.ico)
    set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/ui/windows/DuctCalc.ico)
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
endif()

include(CPack)
