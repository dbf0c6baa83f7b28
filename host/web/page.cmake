# Included by main/ for the page's entry point, so that the program and its
# page are assembled where the program is defined.
set(vp_page_folder ${CMAKE_CURRENT_LIST_DIR})

# The page: the program compiled to WebAssembly with the page's own host.
# build/web/site/ gets index.html beside vibrated-pendulum.js and .wasm, and
# vibrated-pendulum.html, the same page with everything inside it.


# The program ends its runs by exception; the key poll hands the thread back
# to the browser through Asyncify, which this compiler's WebAssembly
# exceptions would break, so exceptions are the JavaScript-based kind.
set(vp_web_exceptions -fexceptions -sDISABLE_EXCEPTION_CATCHING=0)
foreach(layer vp_base vp_real vp_sim vp_motion vp_display vp_program vp_views vp_host_core vp_host_keys
               vp_host_files vp_host_script vp_host_gif vp_host_web vp_start_options vp_option_values
               vp_sweep vp_host_images)
  get_target_property(layer_type ${layer} TYPE)
  if(NOT layer_type STREQUAL "INTERFACE_LIBRARY")
    target_compile_options(${layer} PRIVATE ${vp_web_exceptions})
  endif()
endforeach()

set(vp_site ${CMAKE_BINARY_DIR}/site)
set(vp_page_library ${vp_page_folder}/page_library.js)
add_executable(vibrated-pendulum ${PROJECT_SOURCE_DIR}/main/web_main.cpp)
target_compile_options(vibrated-pendulum PRIVATE ${vp_web_exceptions})
target_link_libraries(vibrated-pendulum PRIVATE vp_program vp_views vp_host_web vp_start_options)
set_target_properties(vibrated-pendulum PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${vp_site}
  SUFFIX ".js"
  LINK_DEPENDS ${vp_page_library})
# Debian's emscripten runs its JavaScript tools with node, which finds their
# modules only through NODE_PATH: the link carries it, so that a plain
# `cmake --build` works as well as the preset.
find_path(VP_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(VP_NODE_MODULES)
  set_target_properties(vibrated-pendulum PROPERTIES
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${VP_NODE_MODULES}")
endif()
target_link_options(vibrated-pendulum PRIVATE
  ${vp_web_exceptions}
  -sASYNCIFY
  # Nothing in the standard library waits for the page: leaving it out of
  # Asyncify's instrumentation makes the code a fifth smaller.
  "-sASYNCIFY_REMOVE=['std::*']"
  "-sASYNCIFY_IMPORTS=['vp_page_sleep_until','vp_page_wait_for_key_event','vp_page_yield']"
  -sDYNAMIC_EXECUTION=0
  -sENVIRONMENT=web
  # A long script or a long trace needs more than the first 16 MB; the
  # ceiling turns a runaway into the page's failure message, not a tab that
  # eats the machine.
  -sINITIAL_MEMORY=16MB
  -sALLOW_MEMORY_GROWTH=1
  -sMAXIMUM_MEMORY=512MB
  -sEXPORTED_RUNTIME_METHODS=['UTF8ToString','stringToUTF8','lengthBytesUTF8']
  -sEXPORTED_FUNCTIONS=['_main','_malloc','_free']
  --js-library ${vp_page_library})

# The diagram's workers: the sweep's runs, the drawing and its PNG (libpng
# and zlib, built from Debian's sources by scripts/lib/web_prefix.sh) and
# CSV, in a program of their own that the page loads only when a diagram is
# asked for.
set(vp_diagram_worker_script ${vp_page_folder}/diagram_worker.js)
set(vp_diagram_library ${vp_page_folder}/diagram_library.js)
add_executable(vibrated-pendulum-diagram ${PROJECT_SOURCE_DIR}/main/diagram_worker_main.cpp)
target_compile_options(vibrated-pendulum-diagram PRIVATE ${vp_web_exceptions})
target_link_libraries(vibrated-pendulum-diagram PRIVATE vp_sweep vp_option_values vp_host_images)
set_target_properties(vibrated-pendulum-diagram PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${vp_site}
  SUFFIX ".js"
  LINK_DEPENDS "${vp_diagram_worker_script};${vp_diagram_library}")
if(VP_NODE_MODULES)
  set_target_properties(vibrated-pendulum-diagram PROPERTIES
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${VP_NODE_MODULES}")
endif()
target_link_options(vibrated-pendulum-diagram PRIVATE
  ${vp_web_exceptions}
  -sDYNAMIC_EXECUTION=0
  -sENVIRONMENT=worker
  -sALLOW_MEMORY_GROWTH=1
  -sMAXIMUM_MEMORY=1GB
  -sEXPORTED_RUNTIME_METHODS=['UTF8ToString','stringToUTF8','lengthBytesUTF8']
  -sEXPORTED_FUNCTIONS=['_malloc','_free']
  --pre-js ${vp_diagram_worker_script}
  --js-library ${vp_diagram_library})

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(vp_page_sources index.html page.css page.js assemble_page.py)
list(TRANSFORM vp_page_sources PREPEND ${vp_page_folder}/)
foreach(page index vibrated-pendulum)
  set(embed)
  if(page STREQUAL "vibrated-pendulum")
    set(embed --embed-wasm ${vp_site}/vibrated-pendulum.wasm)
  endif()
  add_custom_command(
    OUTPUT ${vp_site}/${page}.html
    COMMAND Python3::Interpreter ${vp_page_folder}/assemble_page.py
            --template ${vp_page_folder}/index.html
            --style ${vp_page_folder}/page.css
            --page-script ${vp_page_folder}/page.js
            --program-script ${vp_site}/vibrated-pendulum.js
            ${embed} --output ${vp_site}/${page}.html
    DEPENDS vibrated-pendulum ${vp_page_sources}
    COMMENT "Assembling ${page}.html"
    VERBATIM)
endforeach()
# The diagram's form loads its script when it is first opened.
add_custom_command(
  OUTPUT ${vp_site}/diagram-panel.js
  COMMAND ${CMAKE_COMMAND} -E copy ${vp_page_folder}/diagram_panel.js ${vp_site}/diagram-panel.js
  DEPENDS ${vp_page_folder}/diagram_panel.js
  VERBATIM)
# What makes the served page installable and able to run offline.
set(vp_install_files manifest.webmanifest icon-192.png icon-512.png service-worker.js)
list(TRANSFORM vp_install_files PREPEND ${vp_site}/)
add_custom_command(
  OUTPUT ${vp_install_files}
  COMMAND Python3::Interpreter ${vp_page_folder}/install_files.py
          --service-worker ${vp_page_folder}/service_worker.js --site ${vp_site}
  DEPENDS ${vp_site}/index.html ${vp_site}/diagram-panel.js vibrated-pendulum-diagram
          ${vp_page_folder}/install_files.py ${vp_page_folder}/service_worker.js
  COMMENT "Writing the manifest, icons and service worker"
  VERBATIM)
add_custom_target(web_pages ALL DEPENDS ${vp_site}/index.html ${vp_site}/vibrated-pendulum.html
                                        ${vp_site}/diagram-panel.js ${vp_install_files})
