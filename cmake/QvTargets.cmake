# qv_library(name DIRS dir... [EXCLUDE file...] DEPS target...)
# A static library made of every .cpp/.h directly in the listed folders.
# Folders that do not exist yet are skipped; a library with no source yet
# gets an empty translation unit so that its dependants still link.
function(qv_library name)
  cmake_parse_arguments(A "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  set(srcs)
  foreach(d IN LISTS A_DIRS)
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp ${CMAKE_SOURCE_DIR}/${d}/*.h)
    list(APPEND srcs ${s})
  endforeach()
  foreach(x IN LISTS A_EXCLUDE)
    list(REMOVE_ITEM srcs ${CMAKE_SOURCE_DIR}/${x})
  endforeach()
  if(NOT srcs)
    set(empty ${CMAKE_BINARY_DIR}/empty/${name}_empty.cpp)
    if(NOT EXISTS ${empty})
      file(WRITE ${empty} "// no source yet\n")
    endif()
    set(srcs ${empty})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

# qv_test(name DIRS dir... DEPS target... [PCH header...] [LOCK resource])
# One GoogleTest program made of every .cpp in the listed test folders plus the
# shared test main; its tests are registered with CTest one by one. With LOCK,
# CTest runs no two of its tests at the same time (they share a resource, such
# as a local server each test starts), while other programs' tests go on.
# The test sources are compiled without optimisation and debug information
# (the libraries they test keep the build type's flags), against one
# precompiled header: GoogleTest and the PCH headers, the program's fixture
# that most of the folder's files include.
function(qv_test name)
  cmake_parse_arguments(A "" "LOCK" "DIRS;DEPS;PCH" ${ARGN})
  set(srcs)
  foreach(d IN LISTS A_DIRS)
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.h)
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE qv_testsupport ${A_DEPS})
  qv_test_sources_flags(${name} ${A_PCH})
  add_dependencies(${name} sample_data)
  set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(A_LOCK)
    list(APPEND props RESOURCE_LOCK ${A_LOCK})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ${props}
    DISCOVERY_TIMEOUT 60)
endfunction()

# The compile flags of a test program's own sources: no optimisation and no
# debug information (QV_TEST_OPTIMIZE=ON keeps the build type's), and a
# precompiled header of GoogleTest and the given headers (QV_TEST_PCH=OFF
# compiles every file on its own includes).
option(QV_TEST_OPTIMIZE "Compile the test sources with the build type's flags" OFF)
option(QV_TEST_PCH "Precompile GoogleTest and the fixture headers of each test program" ON)
function(qv_test_sources_flags name)
  if(NOT QV_TEST_OPTIMIZE)
    target_compile_options(${name} PRIVATE -O0 -g0)
  endif()
  if(QV_TEST_PCH)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> ${ARGN})
  endif()
endfunction()
