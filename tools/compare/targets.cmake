# The programs tools/compare-builds builds in each tree it compares, against
# that tree's libraries.
add_executable(grab_windows ${CMAKE_CURRENT_LIST_DIR}/grab_windows.cpp)
target_link_libraries(grab_windows PRIVATE ductui)
add_executable(render_digits ${CMAKE_CURRENT_LIST_DIR}/render_digits.cpp)
target_link_libraries(render_digits PRIVATE ductcalc)
