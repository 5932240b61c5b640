# 32-bit Arm, hard float (armv7) with Debian's g++-arm-linux-gnueabihf.
set(VANTOREL_TRIPLE arm-linux-gnueabihf)
set(VANTOREL_PROCESSOR arm)
set(VANTOREL_QEMU qemu-arm)
# GCC notes that passing some types changed ABI in GCC 7.1; everything here is built by g++ 12.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
