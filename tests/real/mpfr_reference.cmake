# The elementary functions against MPFR on millions of arguments, and the
# committed constants against their generator. These are built optimised,
# with the reals' sources compiled in, so that even the sanitizers' build runs
# them in seconds.
if(MPFR_FOUND)
  add_test(NAME elementary_constants_match_their_generator
           COMMAND ${CMAKE_COMMAND} ${VP_RUN_GENERATOR})
  # The reals' sources, compiled once for both reference programs.
  get_target_property(real_sources vp_real SOURCES)
  list(TRANSFORM real_sources PREPEND ${PROJECT_SOURCE_DIR}/real/)
  add_library(vp_real_for_mpfr OBJECT ${real_sources})
  target_compile_options(vp_real_for_mpfr PRIVATE -O2)
  target_link_libraries(vp_real_for_mpfr PRIVATE vp_base)
  foreach(reference sine_cosine power)
    set(target real_mpfr_${reference})
    add_executable(${target} ${CMAKE_CURRENT_SOURCE_DIR}/real/mpfr_${reference}.cpp
                             $<TARGET_OBJECTS:vp_real_for_mpfr>)
    target_compile_options(${target} PRIVATE -O2)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE vp_base PkgConfig::MPFR GTest::gtest GTest::gtest_main)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
  endforeach()

  # By hand (see their sources): a billion arguments against MPFR, and the
  # hardest reductions of every binade with their proven bound.
  foreach(hand_run sine_cosine_against_mpfr hardest_reductions)
    add_executable(${hand_run} EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/exhaustive/${hand_run}.cpp)
    target_link_libraries(${hand_run} PRIVATE vp_real PkgConfig::MPFR Threads::Threads)
    target_include_directories(${hand_run} PRIVATE ${CMAKE_SOURCE_DIR})
  endforeach()
endif()
