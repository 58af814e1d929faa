# pages.cmake: the pages, built by the web's folder once the libraries are.
#
# The same game built with emscripten, whose system libraries carry SDL 1.2 and
# SDL_mixer 1.2 written in JavaScript over the browser's canvas and Web Audio.
# The build directory then holds the pages ready to be served as they are:
# index.html (our own page) and play.js (its script), tarvolo.js, tarvolo.wasm
# and tarvolo.data (the data/ directory packed, loaded before the game starts),
# beside it trace.html with tarvolo-trace.js, .wasm and .data (the trace tool,
# headless, on a page) and watch.html with watch.js (a recording watched).

# emcc's optimiser at the link needs Debian's acorn, which a node from elsewhere does not look for.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# The pages and their programs lie together at the top of the build directory, as they are served.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(web_dir ${PROJECT_SOURCE_DIR}/web)
set(trace_tool ${PROJECT_SOURCE_DIR}/tools/trace/trace.cpp ${PROJECT_SOURCE_DIR}/tools/trace/trace_show.cpp)
set(web_library ${CMAKE_CURRENT_SOURCE_DIR}/platform_web.js)

# What every program on a page links with: the data, the emulation's mends, memory as needed.
# The page is copied beside it, with the files named after it (the page's own script).
function(link_for_a_page target page)
  target_link_options(${target} PRIVATE
    # The game reads its BMPs from memory, without a file name to go by.
    -sSTB_IMAGE=1
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_stbi_load_from_memory','_stbi_image_free']"
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    "--preload-file=${PROJECT_SOURCE_DIR}/data@/data"
    "--exclude-file=${PROJECT_SOURCE_DIR}/data/font1/LICENSE"
    "--js-library=${web_library}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web_library})
  # Copied again whenever one changes, by the configure step that a change of it sets off; with them
  # what the game's page and the watch's page share.
  foreach(file ${page} ${ARGN} stage.css stage.js)
    configure_file(${web_dir}/${file} ${PROJECT_BINARY_DIR}/${file} COPYONLY)
  endforeach()
endfunction()

function(add_web_page)
  add_executable(tarvolo ${PROJECT_SOURCE_DIR}/src/shell/main.cpp)
  target_link_libraries(tarvolo PRIVATE tarvolo_core tarvolo_replay tarvolo_platform_web tarvolo_sdl_missing)
  # The loop's waits (a browser frame, the pause after a goal) give the page back to the browser.
  # The page passes environment variables in, and reads files the game wrote.
  target_link_options(tarvolo PRIVATE -sASYNCIFY "-sEXPORTED_RUNTIME_METHODS=['ENV','FS']")
  link_for_a_page(tarvolo index.html play.js)
endfunction()

# The trace tool over the virtual body: it never waits, so it runs to its end
# in one go once the page has fetched its script and started it.
function(add_web_trace_page)
  add_executable(tarvolo-trace ${trace_tool})
  target_link_libraries(tarvolo-trace PRIVATE tarvolo_trace tarvolo_platform_virtual tarvolo_sdl_missing)
  target_link_options(tarvolo-trace PRIVATE
    # The page starts it with the script's name, and learns its exit status as it ends.
    -sINVOKE_RUN=0
    -sEXIT_RUNTIME=1
    "-sEXPORTED_RUNTIME_METHODS=['FS','callMain']")
  # The data lies packed in /data, below the directory the tool starts in; no installed game is looked for.
  target_compile_definitions(tarvolo-trace PRIVATE TARVOLO_TRACE_TO_DATA_PARENT="")
  link_for_a_page(tarvolo-trace trace.html trace_page.js)
endfunction()

# watch.html: the same tool with --show on a recording the page is given, its
# window the page's canvas. Its waits give the page back to the browser, which
# the headless tool's never need, so it is a program of its own.
function(add_web_watch)
  add_executable(watch ${trace_tool})
  target_link_libraries(watch PRIVATE tarvolo_trace tarvolo_platform_virtual tarvolo_sdl_missing)
  target_compile_definitions(watch PRIVATE TARVOLO_TRACE_TO_DATA_PARENT="")
  target_link_options(watch PRIVATE
    -sASYNCIFY
    # The page writes the recording into the program's files and starts the watch on it once it has it.
    "-sEXPORTED_RUNTIME_METHODS=['FS','callMain']"
    -sINVOKE_RUN=0)
  link_for_a_page(watch watch.html watch_page.js)
endfunction()

# The game's page and the watch's page offline, and the watch's clips (clip.js): their service worker,
# written once both programs are linked, lists exactly the files the two pages load (read from their
# tags, their manifest and their programs) and is versioned by their digests; the web app manifest
# and its icons let a browser install the game's page.
function(add_web_offline)
  foreach(file offline.js clip.js tarvolo.webmanifest)
    configure_file(${web_dir}/${file} ${PROJECT_BINARY_DIR}/${file} COPYONLY)
  endforeach()
  foreach(size 128 256)
    configure_file(${PROJECT_SOURCE_DIR}/dist/icons/${size}x${size}/tarvolo.png ${PROJECT_BINARY_DIR}/tarvolo-${size}.png COPYONLY)
  endforeach()
  configure_file(${PROJECT_SOURCE_DIR}/dist/icons/scalable/tarvolo.svg ${PROJECT_BINARY_DIR}/tarvolo.svg COPYONLY)
  set(template ${web_dir}/service-worker.js.in)
  set(script ${CMAKE_CURRENT_LIST_DIR}/offline_version.cmake)
  # Every file of web/ is copied beside the pages as it changes: any of them may be one they load.
  file(GLOB web_sources CONFIGURE_DEPENDS ${web_dir}/*)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/service-worker.js
    COMMAND ${CMAKE_COMMAND} -D DIR=${PROJECT_BINARY_DIR} "-DPAGES=index.html;watch.html" "-DPROGRAMS=tarvolo;watch"
            -D TEMPLATE=${template} -P ${script}
    DEPENDS ${web_sources} ${script} tarvolo watch
    COMMENT "Versioning the pages' service worker" VERBATIM)
  add_custom_target(service_worker ALL DEPENDS ${PROJECT_BINARY_DIR}/service-worker.js)
endfunction()

add_web_page()
add_web_trace_page()
add_web_watch()
add_web_offline()
