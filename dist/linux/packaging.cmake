# The Debian package, where dpkg is there to name its architecture.
find_program(DPKG dpkg)
if(DPKG)
    execute_process(COMMAND ${DPKG} --print-architecture
        OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_FILE_NAME
        ${CPACK_PACKAGE_NAME}_${PROJECT_VERSION}_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}.deb)
    set(deb ${CPACK_PACKAGE_DIRECTORY}/${CPACK_DEBIAN_FILE_NAME})
    set_target_properties(DuctCalc PROPERTIES DUCT_DEB_FILE ${deb})  # for the package tests
    set_property(TARGET packages APPEND PROPERTY DUCT_PACKAGE_FILES ${deb})
    set(CPACK_DEBIAN_PACKAGE_SECTION science)
    # The Qt libraries as dpkg-shlibdeps finds them, and the Song face that
    # ui::MapSongFontFamilies gives the captions.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-arphic-uming)
endif()
