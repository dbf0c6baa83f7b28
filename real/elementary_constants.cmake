# The generator of real/elementary_constants.h needs MPFR; a normal build
# uses the committed header and needs neither. `cmake --build <dir> --target
# regenerate_elementary_constants` rewrites the header in the source tree.
# A cross build (the page, another processor) could not run the generator.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND AND NOT CMAKE_CROSSCOMPILING)
  pkg_check_modules(MPFR QUIET IMPORTED_TARGET GLOBAL mpfr gmp)
endif()
if(MPFR_FOUND)
  add_executable(generate_elementary_constants ${CMAKE_CURRENT_SOURCE_DIR}/generate_elementary_constants.cpp)
  target_link_libraries(generate_elementary_constants PRIVATE PkgConfig::MPFR)
  set(VP_RUN_GENERATOR
      -DGENERATOR=$<TARGET_FILE:generate_elementary_constants>
      -DCOMMITTED=${CMAKE_CURRENT_SOURCE_DIR}/elementary_constants.h
      -P ${CMAKE_CURRENT_SOURCE_DIR}/run_generator.cmake)
  add_custom_target(regenerate_elementary_constants
    COMMAND ${CMAKE_COMMAND} -DWRITE=ON ${VP_RUN_GENERATOR}
    COMMENT "Writing real/elementary_constants.h from its generator")
else()
  message(STATUS "MPFR not found: the constant generator and the reference tests are not built")
endif()
