# A portable ZIP, and an installer of our own NSIS script (installer.nsi.in,
# built by installer.cmake through CPack's External generator): for all
# users when run by an administrator, else for the user alone; a Start-menu
# folder with the program and its uninstaller; an uninstaller that removes
# what the installs put there, all of it or, while the program runs or
# another program holds a file, nothing.
set(CPACK_GENERATOR ZIP External)
set(CPACK_SYSTEM_NAME windows-x64)
set(CPACK_PACKAGE_FILE_NAME DuctCalc-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_DUCT_ZIP_FOLDER DuctCalc-${PROJECT_VERSION})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/dist/windows/package_generator.cmake)
set(zip ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip)
set(installer ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.exe)
set_target_properties(windows_runtime PROPERTIES  # for the package tests
    DUCT_ZIP_FILE ${zip} DUCT_ZIP_FOLDER ${CPACK_DUCT_ZIP_FOLDER} DUCT_INSTALLER_FILE ${installer})
set_property(TARGET packages APPEND PROPERTY DUCT_PACKAGE_FILES ${zip} ${installer})
# The files are stripped once when they are built (dist/windows/), so that
# both packages ship the same bytes.
set(CPACK_STRIP_FILES OFF)

find_program(MAKENSIS makensis REQUIRED)
set(DUCT_REGISTRY_KEY DuctCalc)  # under the vendor's key, and the Add/Remove entry's
# The installer's icon is the program's ($<TARGET_PROPERTY:DuctCalc,DUCT_ICO>).
configure_file(${PROJECT_SOURCE_DIR}/dist/windows/installer.nsi.in installer.nsi.in @ONLY)
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/installer.nsi INPUT ${CMAKE_CURRENT_BINARY_DIR}/installer.nsi.in)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${PROJECT_SOURCE_DIR}/dist/windows/installer.cmake)
set(CPACK_DUCT_MAKENSIS ${MAKENSIS})
set(CPACK_DUCT_INSTALLER_SCRIPT ${CMAKE_CURRENT_BINARY_DIR}/installer.nsi)
# The licence page shows the program's licence, once it has one.
if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
    set(CPACK_DUCT_LICENCE_FILE ${PROJECT_SOURCE_DIR}/LICENSE)
endif()
