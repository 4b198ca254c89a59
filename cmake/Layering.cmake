# The layering of the areas, checked over the source tree under CTest (cmake/CheckLayering.cmake),
# and the check itself, run over a fixture tree with broken includes.
add_test(NAME layering COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -P
                               ${PROJECT_SOURCE_DIR}/cmake/CheckLayering.cmake)
add_test(NAME layering_check_finds_broken_includes
         COMMAND ${CMAKE_COMMAND} -DCHECK=${PROJECT_SOURCE_DIR}/cmake/CheckLayering.cmake -P
                 ${PROJECT_SOURCE_DIR}/tests/layering/CheckFixture.cmake)
set_tests_properties(layering layering_check_finds_broken_includes PROPERTIES LABELS layering)
