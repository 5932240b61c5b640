# Libraries from Debian's archive. GoogleTest comes from the packaged sources when the
# installed libraries don't fit (cross builds use /usr/src/googletest).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)

if(NOT CMAKE_CROSSCOMPILING)
  find_package(GTest QUIET)
endif()
if(NOT GTest_FOUND OR CMAKE_CROSSCOMPILING)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # GoogleTest 1.11 and later define the GTest:: names itself.
  foreach(_lib gtest gtest_main gmock gmock_main)
    # Third-party code: the project's warnings-as-errors don't apply.
    target_compile_options(${_lib} PRIVATE -w)
  endforeach()
  foreach(_lib gtest gtest_main gmock)
    if(NOT TARGET GTest::${_lib})
      add_library(GTest::${_lib} ALIAS ${_lib})
    endif()
  endforeach()
endif()

if(VANTOREL_WITH_QT)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
endif()
if(VANTOREL_WITH_BLUEZ)
  find_package(sdbus-c++ REQUIRED)
endif()
