# Installs the game in the usual FHS places (GNUInstallDirs, under CMAKE_INSTALL_PREFIX):
#   bin/skyvolt                                   the program
#   share/skyvolt/content/                        its content, found at run time beside the program
#   share/applications/APP_ID.desktop             the application menu's entry
#   share/metainfo/APP_ID.metainfo.xml            AppStream: description, screenshots, releases
#   share/icons/hicolor/{48,128,256,512}/apps/    the icon, made at build time from skyvolt.svg
#   share/icons/hicolor/scalable/apps/            the icon as SVG
include(GNUInstallDirs)

set(SKYVOLT_APP_ID "org.skyvolt.Skyvolt" CACHE STRING "The reverse-DNS id of the desktop entry, AppStream data and icon")
set(SKYVOLT_HOMEPAGE "https://skyvolt.org" CACHE STRING "The game's web page; AppStream's screenshots are under HOMEPAGE/screenshots/")
set(SKYVOLT_RELEASE_DATE "2024-12-24" CACHE STRING "The date of this version's release (AppStream)")

# The program finds its content relative to its own folder, so the installed tree can be moved.
set(SKYVOLT_CONTENT_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/skyvolt/content")
file(RELATIVE_PATH SKYVOLT_CONTENT_FROM_BIN "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${SKYVOLT_CONTENT_INSTALL_DIR}")
function(skyvolt_content_location target)
  target_compile_definitions(${target} PRIVATE SKYVOLT_BUILD_DIR="${CMAKE_BINARY_DIR}"
                                               SKYVOLT_INSTALLED_CONTENT="${SKYVOLT_CONTENT_FROM_BIN}")
endfunction()
skyvolt_content_location(skyvolt)
if(TARGET platform_sdl)
  target_compile_definitions(platform_sdl PRIVATE SKYVOLT_APP_ID="${SKYVOLT_APP_ID}")
endif()

install(TARGETS skyvolt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${SKYVOLT_CONTENT_INSTALL_DIR})

set(SKYVOLT_ICON_SVG ${CMAKE_SOURCE_DIR}/packaging/linux/skyvolt.svg)
configure_file(packaging/linux/skyvolt.desktop.in ${CMAKE_BINARY_DIR}/packaging/${SKYVOLT_APP_ID}.desktop @ONLY)
configure_file(packaging/linux/skyvolt.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/${SKYVOLT_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${SKYVOLT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${SKYVOLT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${SKYVOLT_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${SKYVOLT_APP_ID}.svg)

# The PNG sizes, rasterised as the game rasterises its art (svg_preview, SDL_image).
if(TARGET svg_preview)
  set(icon_pngs)
  foreach(size 48 128 256 512)
    set(png ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/${SKYVOLT_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}
                       COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                               $<TARGET_FILE:svg_preview> ${png} ${size} ${size} --bg none ${SKYVOLT_ICON_SVG}
                       DEPENDS svg_preview ${SKYVOLT_ICON_SVG}
                       COMMENT "Icon ${size}x${size}")
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(icons ALL DEPENDS ${icon_pngs})
endif()
