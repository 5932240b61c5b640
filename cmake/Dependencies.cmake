# Libraries from Debian's archive. GoogleTest comes from the packaged sources when the
# installed libraries don't fit (cross builds use /usr/src/googletest).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)

find_package(GTest QUIET)
if(NOT GTest_FOUND OR CMAKE_CROSSCOMPILING)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
  add_library(GTest::gmock ALIAS gmock)
endif()

if(VANTOREL_WITH_QT)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
endif()
if(VANTOREL_WITH_BLUEZ)
  find_package(sdbus-c++ REQUIRED)
endif()
