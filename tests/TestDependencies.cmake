# What only the tests need. GoogleTest comes from the packaged sources when the installed
# libraries don't fit (cross builds use /usr/src/googletest).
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
include(GoogleTest)

# For the Qt backend's tests: Qt's event synthesis (mouse clicks, key presses), and the app with
# the simulated devices for the tests that run the app in the window.
if(TARGET vantorel_qt)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_library(vantorel_qt_testing INTERFACE)
  target_link_libraries(vantorel_qt_testing INTERFACE vantorel_qt Qt6::Test vantorel_simulated
                        $<TARGET_NAME_IF_EXISTS:vantorel_app>)
  target_sources(vantorel_qt_testing INTERFACE $<TARGET_OBJECTS:vantorel_qt_leak_suppressions>)
endif()
