# The packages CPack builds from the install rules: on Debian a .deb,
# `cpack --config build/CPackConfig.cmake` -> build/package/ductcalc_1.0_amd64.deb;
# for Windows a ZIP and an installer.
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
length, the friction loss of the whole segment. The console program
ductcalc-cli computes a whole duct system's hydraulic table from a CSV file,
for spreadsheets and scripts: every segment's losses, the resistance summed
to the fan along every run, the most unfavourable run and the imbalance of
parallel branches.]])
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
# Every value reaches the generators as it is set here, quotes and
# backslashes included.
set(CPACK_VERBATIM_VARIABLES ON)
# Whatever the umask of the machine that builds it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# tools/dev package and tools/dev windows, once the build is done: the
# packages, and where they are, which each platform adds to the target's
# DUCT_PACKAGE_FILES.
add_custom_target(packages
    COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
    COMMAND ${CMAKE_COMMAND} -E echo "The packages:" "$<TARGET_PROPERTY:packages,DUCT_PACKAGE_FILES>"
    USES_TERMINAL VERBATIM COMMAND_EXPAND_LISTS)

# What each platform makes of it: dist/PLATFORM/packaging.cmake.
include(${PROJECT_SOURCE_DIR}/dist/${DUCT_PLATFORM}/packaging.cmake)

include(CPack)
