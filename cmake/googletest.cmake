# GoogleTest for the tests: Debian's build of it on Linux; when
# cross-compiling, built here from the sources that Debian ships in
# /usr/src/googletest (package googletest), since no build for the target
# exists.
if(CMAKE_CROSSCOMPILING)
  set(PAIRLET_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${PAIRLET_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Our warning options are for our code; GoogleTest builds with its own.
  set_target_properties(gtest gtest_main PROPERTIES COMPILE_OPTIONS "")
else()
  find_package(GTest REQUIRED)
endif()
