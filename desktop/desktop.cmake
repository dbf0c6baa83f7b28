# The desktop entry, and its icon drawn from a frame of the program itself:
# a headless run takes the screenshot, ImageMagick cuts out the picture area,
# stretches it to the screen's 4:3 shape and shrinks it to icon size. A cross
# build runs the program through its emulator.
include(GNUInstallDirs)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/vibrated-pendulum.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

find_program(VP_IMAGEMAGICK_CONVERT convert)
if(VP_IMAGEMAGICK_CONVERT)
  set(icon ${CMAKE_CURRENT_BINARY_DIR}/vibrated-pendulum.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:vibrated-pendulum> --headless ${CMAKE_CURRENT_LIST_DIR}/icon.keys
            > ${CMAKE_CURRENT_BINARY_DIR}/icon-transcript.txt
    COMMAND ${VP_IMAGEMAGICK_CONVERT} icon-frame.png -crop 418x316+179+16 +repage
            -filter point -resize 418x433! -filter Lanczos -resize 128x128! ${icon}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DEPENDS vibrated-pendulum ${CMAKE_CURRENT_LIST_DIR}/icon.keys
    COMMENT "Drawing the icon from a frame of the program"
    VERBATIM)
  add_custom_target(desktop_icon ALL DEPENDS ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
else()
  message(STATUS "ImageMagick's convert not found: the icon is not built or installed")
endif()
