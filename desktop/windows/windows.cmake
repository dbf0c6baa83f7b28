# Windows: two exes from the same objects, one linker flag apart, because
# Windows decides from the exe itself, before it runs, whether it gets a
# console. vibrated-pendulum.exe is a console program: typed in a console it
# writes there, the console waits for it and sees its exit status (for
# scripts, sweeps, --help, tests); double-clicked, Windows would open a
# console window beside the picture. vibrated-pendulum-window.exe is a
# Windows program: double-clicked or started from the Start menu it opens no
# console window, and what it writes to standard output and error goes
# nowhere unless redirected. Both carry the manifest and the version
# information; the window one also the icon, drawn by a run of the console
# one (see ../CMakeLists.txt).
enable_language(RC)
set(vp_windows_manifest ${CMAKE_CURRENT_BINARY_DIR}/vibrated-pendulum.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vibrated-pendulum.manifest ${vp_windows_manifest} @ONLY)

function(vp_windows_resources exe_name exe_description icon)
  set(manifest ${vp_windows_manifest})
  if(icon)
    set(icon_line "1 ICON \"${icon}\"")
    set(icon_note " and the icon")
  endif()
  set(resources ${CMAKE_CURRENT_BINARY_DIR}/${exe_name}.rc)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/resources.rc.in ${resources} @ONLY)
  target_sources(${exe_name} PRIVATE ${resources})
  set_source_files_properties(${resources} TARGET_DIRECTORY ${exe_name} PROPERTIES
                              OBJECT_DEPENDS "${manifest};${icon}")
endfunction()

vp_windows_resources(vibrated-pendulum "Chaos and catastrophe for a vibrated pendulum (console)" "")

add_executable(vibrated-pendulum-window WIN32)
target_link_libraries(vibrated-pendulum-window PRIVATE vp_main)
set_target_properties(vibrated-pendulum-window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
vp_windows_resources(vibrated-pendulum-window "Chaos and catastrophe for a vibrated pendulum"
                     "${windows_icon}")
install(TARGETS vibrated-pendulum-window RUNTIME DESTINATION bin)
