# Cross builds with Debian's cross compilers against the target's multiarch packages
# (libfoo-dev:<arch>). Included by the per-target toolchain files, which set
# VANTOREL_TRIPLE, VANTOREL_PROCESSOR and VANTOREL_QEMU first.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${VANTOREL_PROCESSOR})

# g++ only: clang miscompiles parts of the code for these targets.
set(CMAKE_C_COMPILER ${VANTOREL_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${VANTOREL_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${VANTOREL_TRIPLE})

# Target libraries live in /usr/lib/<triple> (multiarch) and the cross toolchain's own in
# /usr/<triple>; build tools (moc, pkg-config, python3) always come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${VANTOREL_TRIPLE} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config must see only the target's .pc files, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${VANTOREL_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Qt's code generators (moc, uic, rcc) run on the host.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# Test programs (and gtest_discover_tests) run under user-mode qemu. No -L: the target's
# loader and libc are installed as multiarch packages, and pairing them with the cross
# toolchain's copies under /usr/<triple> crashes threaded programs.
find_program(VANTOREL_QEMU_PATH ${VANTOREL_QEMU} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VANTOREL_QEMU_PATH})
