# The program's libraries from Debian's archive. What only the tests need is found in
# tests/TestDependencies.cmake.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)

if(VANTOREL_WITH_QT)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
endif()
if(VANTOREL_WITH_BLUEZ)
  find_package(sdbus-c++ REQUIRED)
endif()
