# The i386 preset's toolchain: Debian's i686 cross compiler, whose doubles are the x87's by default.
set(tarvolo_cross_architecture i386)
set(tarvolo_cross_processor i686)
set(tarvolo_cross_triplet i686-linux-gnu)
set(tarvolo_cross_multiarch i386-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
