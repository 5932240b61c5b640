# 64-bit Arm (aarch64) with Debian's g++-aarch64-linux-gnu.
set(VANTOREL_TRIPLE aarch64-linux-gnu)
set(VANTOREL_PROCESSOR aarch64)
set(VANTOREL_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
