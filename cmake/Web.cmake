# The web page: the same game built with emscripten, whose system libraries
# carry SDL 1.2 and SDL_mixer 1.2 written in JavaScript over the browser's
# canvas and Web Audio.
#
# build-web/ then holds the page ready to be served as it is: index.html
# (our own page), tarvolo.js, tarvolo.wasm and tarvolo.data (the data/
# directory packed, loaded before the game starts).

# The emulation's headers are of the later SDL, included as <SDL.h> like the desktop's.
add_library(PkgConfig::SDL INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL INTERFACE ${EMSCRIPTEN_SYSROOT}/include/SDL)
# Their bound of the event types, under the name SDL 1.2 gives it.
target_compile_definitions(PkgConfig::SDL INTERFACE SDL_NUMEVENTS=SDL_LASTEVENT)

# emcc's optimiser at the link needs Debian's acorn, which a node from elsewhere does not look for.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

set(web_dir ${PROJECT_SOURCE_DIR}/web)
set(web_library ${PROJECT_SOURCE_DIR}/src/platform/platform_web.js)

# What the game's page and the watch's page link alike.
set(web_link_options
  # The loop's waits (a browser frame, the pause after a goal) give the page back to the browser.
  -sASYNCIFY
  # The game reads its BMPs from memory, without a file name to go by.
  -sSTB_IMAGE=1
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_stbi_load_from_memory','_stbi_image_free']"
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  "--preload-file=${PROJECT_SOURCE_DIR}/data@/data"
  "--exclude-file=${PROJECT_SOURCE_DIR}/data/font1/LICENSE"
  "--js-library=${web_library}")

# A page of ours beside the program it loads, copied again whenever it changes.
function(add_web_html target html)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web_library})
  configure_file(${web_dir}/${html} ${PROJECT_BINARY_DIR}/${html} COPYONLY)
endfunction()

function(add_web_page)
  add_executable(tarvolo src/shell/main.cpp)
  target_link_libraries(tarvolo PRIVATE tarvolo_core tarvolo_replay tarvolo_platform_web tarvolo_sdl_web_gaps)
  target_link_options(tarvolo PRIVATE ${web_link_options}
    # The page passes environment variables in, and reads files the game wrote.
    "-sEXPORTED_RUNTIME_METHODS=['ENV','FS']")
  add_web_html(tarvolo index.html)
endfunction()

# watch.html: tarvolo-trace --show on a recording the page is given, its window the page's canvas.
function(add_web_watch)
  add_executable(watch tools/trace/trace.cpp tools/trace/trace_show.cpp)
  target_link_libraries(watch PRIVATE tarvolo_trace tarvolo_platform_virtual tarvolo_sdl_web_gaps)
  # The data are packed beside the program, found below its working directory.
  target_compile_definitions(watch PRIVATE TARVOLO_TRACE_TO_DATA_PARENT="")
  target_link_options(watch PRIVATE ${web_link_options}
    # The page writes the recording into the program's files and starts the watch on it once it has it.
    "-sEXPORTED_RUNTIME_METHODS=['FS','callMain']"
    -sINVOKE_RUN=0)
  add_web_html(watch watch.html)
endfunction()
