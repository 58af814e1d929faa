# The arm64 preset's toolchain: Debian's aarch64 cross compiler; its programs run under qemu-aarch64-static.
set(tarvolo_cross_architecture arm64)
set(tarvolo_cross_processor aarch64)
set(tarvolo_cross_triplet aarch64-linux-gnu)
set(tarvolo_cross_multiarch aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
