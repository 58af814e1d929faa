# cmake -D DIR=dir -D FILES="a;b" -D TEMPLATE=service-worker.js.in -P offline_version.cmake: writes
# DIR/service-worker.js, listing FILES and versioned by a digest of all their digests.
set(digests "")
set(quoted "")
foreach(file IN LISTS FILES)
  file(SHA256 ${DIR}/${file} digest)
  string(APPEND digests "${digest} ${file}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 OFFLINE_VERSION "${digests}")
string(SUBSTRING ${OFFLINE_VERSION} 0 16 OFFLINE_VERSION)
list(JOIN quoted ", " OFFLINE_FILES)
configure_file(${TEMPLATE} ${DIR}/service-worker.js @ONLY)
