# Install layout and Debian package.
#
# Below any prefix the tree follows Debian's layout for games: the commands
# (the game's and the replay's) in games/, the game itself in lib/games/tarvolo/,
# its read-only data in share/games/tarvolo/; the desktop entry, icons,
# metainfo, manual pages, README, NEWS and licence go where every program puts
# them. The Debian package is this tree below /usr.
include(GNUInstallDirs)

set(TARVOLO_MAINTAINER "The Tarvolo developers <tarvolo@users.noreply.github.com>" CACHE STRING
  "Maintainer of the Debian package")
# The project's home is the GitHub organisation "tarvolo": its pages at tarvolo.github.io, the ids in
# their reverse DNS, the sources and the fault reports in its repository "tarvolo".
set(TARVOLO_HOMEPAGE https://tarvolo.github.io/)
set(TARVOLO_SOURCE_URL https://github.com/tarvolo/tarvolo)
set(TARVOLO_BUGTRACKER_URL ${TARVOLO_SOURCE_URL}/issues)
set(TARVOLO_APP_ID io.github.tarvolo.tarvolo)
set(TARVOLO_DEVELOPER_ID io.github.tarvolo)
set(TARVOLO_SCREENSHOT_URL ${TARVOLO_HOMEPAGE}docs/play.png CACHE STRING
  "Where docs/play.png is published (software centres only fetch screenshots over http(s)); empty: no screenshot")
set(TARVOLO_ICON_SIZES 16 32 48 64 128 256)

set(tarvolo_command_dir games)
set(tarvolo_game_dir lib/games/tarvolo)
set(tarvolo_data_dir share/games/tarvolo)
set(tarvolo_dist_dir ${PROJECT_BINARY_DIR}/dist)

# The game itself is not meant to be run directly: it needs data/ below its working directory.
install(TARGETS tarvolo RUNTIME DESTINATION ${tarvolo_game_dir})
# The font's licence goes with the package's copyright file, not among the data.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${tarvolo_data_dir}/data PATTERN LICENSE EXCLUDE)

# The command knows the game and the data only relative to its own directory,
# so the tree still works when it is moved (DESTDIR, a package's prefix).
file(RELATIVE_PATH TARVOLO_BIN_TO_SHARE /${tarvolo_command_dir} /${tarvolo_data_dir})
file(RELATIVE_PATH TARVOLO_BIN_TO_GAME /${tarvolo_command_dir} /${tarvolo_game_dir}/tarvolo)
configure_file(${PROJECT_SOURCE_DIR}/dist/tarvolo.sh.in ${tarvolo_dist_dir}/tarvolo @ONLY)
install(PROGRAMS ${tarvolo_dist_dir}/tarvolo DESTINATION ${tarvolo_command_dir})

# The replay command stays where it is started (its script and snap names are the user's), and finds the
# installed data from its own directory when that holds no data/.
install(TARGETS tarvolo-trace RUNTIME DESTINATION ${tarvolo_command_dir})
# `--strip` (and cpack) strips with plain `strip`, which keeps the compiler's notes; Debian drops them.
foreach(program ${tarvolo_game_dir}/$<TARGET_FILE_NAME:tarvolo> ${tarvolo_command_dir}/$<TARGET_FILE_NAME:tarvolo-trace>)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program}\" COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endforeach()
target_compile_definitions(tarvolo-trace PRIVATE TARVOLO_TRACE_TO_DATA_PARENT="${TARVOLO_BIN_TO_SHARE}")

# Desktop entry, icons and metainfo are named after the AppStream id, as software centres expect.
configure_file(${PROJECT_SOURCE_DIR}/dist/tarvolo.desktop.in ${tarvolo_dist_dir}/${TARVOLO_APP_ID}.desktop @ONLY)
install(FILES ${tarvolo_dist_dir}/${TARVOLO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS TARVOLO_ICON_SIZES)
  install(FILES ${PROJECT_SOURCE_DIR}/dist/icons/${size}x${size}/tarvolo.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${TARVOLO_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/dist/icons/scalable/tarvolo.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TARVOLO_APP_ID}.svg)

set(TARVOLO_METAINFO_SCREENSHOTS "")
if(TARVOLO_SCREENSHOT_URL)
  string(CONCAT TARVOLO_METAINFO_SCREENSHOTS
    "  <screenshots>\n    <screenshot type=\"default\">\n      <caption>A match in play</caption>\n"
    "      <image>${TARVOLO_SCREENSHOT_URL}</image>\n    </screenshot>\n  </screenshots>\n")
endif()
set(tarvolo_metainfo ${tarvolo_dist_dir}/${TARVOLO_APP_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/dist/tarvolo.metainfo.xml.in ${tarvolo_metainfo} @ONLY)
install(FILES ${tarvolo_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The licences in Debian's machine-readable copyright format: each text
# indented by one space, with a lone "." for an empty line.
function(tarvolo_licence_text variable file)
  file(READ ${file} text)
  string(FIND "${text}" "Permission is hereby granted" start)
  string(SUBSTRING "${text}" ${start} -1 text)
  string(STRIP "${text}" text)
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text " ${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()
tarvolo_licence_text(TARVOLO_EXPAT_TEXT ${PROJECT_SOURCE_DIR}/LICENSE)
tarvolo_licence_text(TARVOLO_FONT_TEXT ${PROJECT_SOURCE_DIR}/data/font1/LICENSE)
configure_file(${PROJECT_SOURCE_DIR}/dist/copyright.in ${tarvolo_dist_dir}/copyright @ONLY)
install(FILES ${tarvolo_dist_dir}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(FILES ${PROJECT_SOURCE_DIR}/dist/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME tarvolo)

set(TARVOLO_DEB_RELEASE 1)
set(TARVOLO_DEB_VERSION ${PROJECT_VERSION}-${TARVOLO_DEB_RELEASE})
configure_file(${PROJECT_SOURCE_DIR}/dist/changelog.Debian.in ${tarvolo_dist_dir}/changelog.Debian @ONLY)

# Debian ships manual pages and changelogs compressed with gzip -9n (no
# timestamp, so rebuilds are identical).
find_program(TARVOLO_GZIP gzip REQUIRED)
function(tarvolo_gzipped target source destination)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${tarvolo_dist_dir}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${tarvolo_dist_dir}/${name}
    COMMAND ${TARVOLO_GZIP} -9nkf ${tarvolo_dist_dir}/${name}
    DEPENDS ${source}
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${tarvolo_dist_dir}/${name}.gz)
  install(FILES ${tarvolo_dist_dir}/${name}.gz DESTINATION ${destination})
endfunction()
tarvolo_gzipped(tarvolo_man_page ${PROJECT_SOURCE_DIR}/dist/tarvolo.6 ${CMAKE_INSTALL_MANDIR}/man6)
tarvolo_gzipped(tarvolo_trace_man_page ${PROJECT_SOURCE_DIR}/dist/tarvolo-trace.6 ${CMAKE_INSTALL_MANDIR}/man6)
tarvolo_gzipped(tarvolo_readme ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_INSTALL_DOCDIR})
tarvolo_gzipped(tarvolo_news ${PROJECT_SOURCE_DIR}/NEWS.md ${CMAKE_INSTALL_DOCDIR})
tarvolo_gzipped(tarvolo_changelog ${tarvolo_dist_dir}/changelog.Debian ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvolo)
set(CPACK_PACKAGE_VENDOR "The Tarvolo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_STRIP_FILES ON)
# The DEB generator installs below /usr by default.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TARVOLO_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARVOLO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tarvolo is a small top-down five-a-side football game: you play Red,
attacking the top goal, against Yellow, played by the computer. You steer
with the mouse alone: a click on the pitch places the target your ball
carrier dribbles toward, a click inside the top goal shoots. A match lasts
three minutes on the scoreboard clock.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TARVOLO_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The same commit packs to the same bytes: every time in the package is the commit's (cpack_dates.cmake),
# every directory and file has its mode whatever the umask, and the control files theirs.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(TARVOLO_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(TARVOLO_CHANGELOG ${tarvolo_dist_dir}/changelog.Debian)
configure_file(${PROJECT_SOURCE_DIR}/cmake/cpack_dates.cmake.in ${PROJECT_BINARY_DIR}/cpack_dates.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack_dates.cmake)
# `make package_source` packs the sources alone, without build trees or history.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")
include(CPack)
