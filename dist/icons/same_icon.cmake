# Fails unless WRITE_ICO writes the same bytes as the icon file KEPT.
# After a change to the drawing: write_ico dist/windows/DuctCalc.ico
execute_process(COMMAND ${WRITE_ICO} ${CMAKE_CURRENT_BINARY_DIR}/drawn.ico COMMAND_ERROR_IS_FATAL ANY)
file(SHA256 ${CMAKE_CURRENT_BINARY_DIR}/drawn.ico drawn)
file(SHA256 ${KEPT} kept)
if(NOT drawn STREQUAL kept)
    message(FATAL_ERROR "${KEPT} is not the drawing: run write_ico ${KEPT}")
endif()
