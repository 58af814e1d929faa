# Install layout and Debian package.
include(GNUInstallDirs)

set(TARVOLO_SCREENSHOT_URL "https://tarvolo.example.org/docs/play.png" CACHE STRING
  "Where docs/play.png is published: software centres only fetch screenshots over http(s)")
set(TARVOLO_MAINTAINER "The Tarvolo developers <tarvolo@example.org>" CACHE STRING
  "Maintainer of the Debian package")

set(tarvolo_game_dir ${CMAKE_INSTALL_LIBEXECDIR}/tarvolo)
set(tarvolo_share_dir ${CMAKE_INSTALL_DATADIR}/tarvolo)
set(tarvolo_dist_dir ${PROJECT_BINARY_DIR}/dist)

# The game itself is not meant to be run directly: it needs data/ below its working directory.
install(TARGETS tarvolo RUNTIME DESTINATION ${tarvolo_game_dir})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${tarvolo_share_dir}/data)

# The command knows the game and the data only relative to its own directory,
# so the tree still works when it is moved (DESTDIR, a package's prefix).
file(RELATIVE_PATH TARVOLO_BIN_TO_SHARE ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/tarvolo)
file(RELATIVE_PATH TARVOLO_BIN_TO_GAME ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/tarvolo/tarvolo)
configure_file(${PROJECT_SOURCE_DIR}/dist/tarvolo.sh.in ${tarvolo_dist_dir}/tarvolo @ONLY)
install(PROGRAMS ${tarvolo_dist_dir}/tarvolo DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROJECT_SOURCE_DIR}/dist/tarvolo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/tarvolo.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)

set(tarvolo_metainfo ${tarvolo_dist_dir}/org.example.tarvolo.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/dist/tarvolo.metainfo.xml.in ${tarvolo_metainfo} @ONLY)
install(FILES ${tarvolo_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian ships manual pages compressed with gzip -9n (no timestamp, so rebuilds are identical).
find_program(TARVOLO_GZIP gzip)
set(tarvolo_man_page ${PROJECT_SOURCE_DIR}/dist/tarvolo.6)
if(TARVOLO_GZIP)
  add_custom_command(OUTPUT ${tarvolo_dist_dir}/tarvolo.6.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${tarvolo_man_page} ${tarvolo_dist_dir}/tarvolo.6
    COMMAND ${TARVOLO_GZIP} -9nf ${tarvolo_dist_dir}/tarvolo.6
    DEPENDS ${tarvolo_man_page}
    VERBATIM)
  add_custom_target(tarvolo_man_page ALL DEPENDS ${tarvolo_dist_dir}/tarvolo.6.gz)
  set(tarvolo_man_page ${tarvolo_dist_dir}/tarvolo.6.gz)
endif()
install(FILES ${tarvolo_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvolo)
set(CPACK_PACKAGE_VENDOR "The Tarvolo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_STRIP_FILES ON)
# The DEB generator installs below /usr by default.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARVOLO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tarvolo is a small top-down five-a-side football game: you play Red,
attacking the top goal, against Yellow, played by the computer. You steer
with the mouse alone: a click on the pitch places the target your ball
carrier dribbles toward, a click inside the top goal shoots. A match lasts
three minutes on the scoreboard clock.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# `make package_source` packs the sources alone, without build trees or history.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")
include(CPack)
