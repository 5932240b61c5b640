# 32-bit Arm, hard float (armv7) with Debian's g++-arm-linux-gnueabihf.
set(VANTOREL_TRIPLE arm-linux-gnueabihf)
set(VANTOREL_PROCESSOR arm)
set(VANTOREL_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
