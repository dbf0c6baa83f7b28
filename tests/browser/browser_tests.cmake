# The web page in real headless Chromium. The site is built by its own
# preset (another compiler) whenever this build is, so that the tests see
# the page of the sources they test, on the libraries its diagram needs
# (built once, see scripts/lib/web_prefix.sh). It configures every time, as
# scripts/run does (it is cheap), so that an edited preset takes effect in
# an existing build folder: a preset's flags reach only a configure.
find_program(VP_EMCMAKE emcmake)
if(VP_EMCMAKE)
  add_custom_target(web_site ALL
    COMMAND scripts/lib/web_prefix.sh
    COMMAND sh -c "'${CMAKE_COMMAND}' --preset web >/dev/null"
    COMMAND ${CMAKE_COMMAND} --build --preset web
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Building the web page"
    VERBATIM)
endif()

# Debian's selenium is installed for Debian's own python3.
find_program(VP_BROWSER_TEST_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(VP_BROWSER_TEST_PYTHON python3)
foreach(page_case title frames chaos keys break error buttons buttons_break buttons_error prompt
                  typed_ahead file downloads hidden pacing long_trace long_text abort
                  script_file addresses focus touch offline lesson start_values gif diagram phase
                  readme_picture)
  add_test(NAME browser_${page_case}
           COMMAND ${VP_BROWSER_TEST_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/browser/page_test.py
                   $<TARGET_FILE:vibrated-pendulum> ${CMAKE_SOURCE_DIR}/build/web/site ${page_case})
  set_tests_properties(browser_${page_case} PROPERTIES LABELS browser SKIP_RETURN_CODE 77 TIMEOUT 300)
endforeach()
