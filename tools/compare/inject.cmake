# Given to a tree's configure step by tools/compare-builds: once the tree's
# own top level is read, its targets exist and the comparison programs are
# added against them.
set(DUCT_COMPARE_TARGETS ${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL include ${DUCT_COMPARE_TARGETS})
