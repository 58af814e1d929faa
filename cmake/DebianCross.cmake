# A Debian cross build of the game and tarvolo-trace, included by one architecture's toolchain file
# after it sets tarvolo_cross_architecture (Debian's name), tarvolo_cross_processor (CMake's),
# tarvolo_cross_triplet (the cross compiler's prefix) and tarvolo_cross_multiarch (the libraries'
# directory below /usr/lib). The compiler is Debian's
# g++-TRIPLET; SDL's headers and pkg-config files come from its -dev packages as `tools/setup.sh --cross`
# unpacks them under build-cross/ARCH, the libraries they need from those installed for that architecture.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${tarvolo_cross_processor})
set(CMAKE_CXX_COMPILER ${tarvolo_cross_triplet}-g++)

get_filename_component(tarvolo_cross_sdl ${CMAKE_CURRENT_LIST_DIR}/../build-cross/${tarvolo_cross_architecture}
  ABSOLUTE)
if(NOT EXISTS ${tarvolo_cross_sdl}/usr/include/SDL/SDL.h)
  message(FATAL_ERROR "no SDL for ${tarvolo_cross_architecture} in ${tarvolo_cross_sdl}: run bash tools/setup.sh --cross")
endif()
set(ENV{PKG_CONFIG_LIBDIR} ${tarvolo_cross_sdl}/usr/lib/${tarvolo_cross_multiarch}/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${tarvolo_cross_sdl})
# The libraries SDL itself needs are found where that architecture's packages installed them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,/usr/lib/${tarvolo_cross_multiarch}")
