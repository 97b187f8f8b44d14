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

# qv_unity_batches(target...)
# Compiles the targets' sources (the product libraries', the test programs')
# in batches: each batch is one translation unit that includes up to
# QV_UNITY_BATCH sources of one folder and one set of compile options, so the
# Qt, OpenCASCADE, GoogleTest and standard headers they share are read and
# compiled once per batch instead of once per file. A source with compile
# definitions of its own or with SKIP_UNITY_BUILD_INCLUSION (the lists of
# cmake/UnityApart*.cmake) compiles on its own. The batches include the
# sources by their path below the source root (an include folder of every
# target), so that the compiler cache, which hashes paths below
# CCACHE_BASEDIR relative to it, finds a batch's object from a clone in
# another folder. Call it after the sources' properties are set.
# QV_UNITY=OFF compiles every source on its own.
option(QV_UNITY "Compile the libraries' and test programs' sources in batches of one folder" ON)
set(QV_UNITY_BATCH 8 CACHE STRING "The most sources in one batch of QV_UNITY")
function(qv_unity_batches)
  if(NOT QV_UNITY)
    return()
  endif()
  # A source that more targets compile stays on its own: a source's
  # properties hold for every target of its folder.
  set(seen)
  set(shared)
  foreach(target IN LISTS ARGN)
    get_target_property(srcs ${target} SOURCES)
    get_target_property(target_dir ${target} SOURCE_DIR)
    foreach(src IN LISTS srcs)
      cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${target_dir} NORMALIZE)
      if(src IN_LIST seen)
        list(APPEND shared ${src})
      else()
        list(APPEND seen ${src})
      endif()
    endforeach()
  endforeach()
  foreach(target IN LISTS ARGN)
    get_target_property(srcs ${target} SOURCES)
    file(GLOB stale ${CMAKE_BINARY_DIR}/unity/${target}/*.cpp)
    set(groups)
    foreach(src IN LISTS srcs)
      if(NOT src MATCHES "\\.cpp$" OR NOT IS_ABSOLUTE "${src}")
        continue()
      endif()
      cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${src}" NORMALIZE below_root)
      cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${src}" NORMALIZE below_build)
      if(NOT below_root OR below_build)
        continue()
      endif()
      get_source_file_property(opts "${src}" COMPILE_OPTIONS)
      get_source_file_property(defs "${src}" COMPILE_DEFINITIONS)
      get_source_file_property(skip "${src}" SKIP_UNITY_BUILD_INCLUSION)
      if(defs OR skip OR src IN_LIST shared)
        continue()
      endif()
      if(NOT opts)
        set(opts "")
      endif()
      # One group per folder and compile options.
      cmake_path(GET src PARENT_PATH dir)
      file(RELATIVE_PATH rel_dir ${CMAKE_SOURCE_DIR} ${dir})
      string(MAKE_C_IDENTIFIER "${rel_dir}|${opts}" key)
      if(NOT key IN_LIST groups)
        list(APPEND groups ${key})
        set(opts_${key} "${opts}")
        set(dir_${key} "${rel_dir}")
        set(files_${key})
        set(using_${key})
      endif()
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
      # A source with a "using namespace" at file scope goes after the others
      # of its folder, so that the names it brings in reach as few as can be.
      file(STRINGS "${src}" using REGEX "^using namespace " LIMIT_COUNT 1)
      if(using)
        list(APPEND using_${key} ${rel})
      else()
        list(APPEND files_${key} ${rel})
      endif()
    endforeach()
    foreach(key IN LISTS groups)
      list(APPEND files_${key} ${using_${key}})
    endforeach()
    foreach(key IN LISTS groups)
      list(LENGTH files_${key} count)
      if(count LESS 2)
        continue()
      endif()
      # As many batches as needed, of even size.
      math(EXPR batches "(${count} + ${QV_UNITY_BATCH} - 1) / ${QV_UNITY_BATCH}")
      math(EXPR last "${batches} - 1")
      string(MAKE_C_IDENTIFIER "${dir_${key}}" dir_id)
      foreach(b RANGE ${last})
        math(EXPR first "${b} * ${count} / ${batches}")
        math(EXPR end "(${b} + 1) * ${count} / ${batches}")
        math(EXPR n "${end} - ${first}")
        list(SUBLIST files_${key} ${first} ${n} batch)
        set(content "// Sources of ${target} compiled as one translation unit (QV_UNITY).\n")
        foreach(f IN LISTS batch)
          string(APPEND content "#include \"${f}\"\n")
          set_source_files_properties(${CMAKE_SOURCE_DIR}/${f} TARGET_DIRECTORY ${target}
            PROPERTIES HEADER_FILE_ONLY ON)
        endforeach()
        set(out ${CMAKE_BINARY_DIR}/unity/${target}/${dir_id}_${b}.cpp)
        if(opts_${key})
          string(MD5 h "${opts_${key}}")
          string(SUBSTRING ${h} 0 6 h)
          set(out ${CMAKE_BINARY_DIR}/unity/${target}/${dir_id}_${h}_${b}.cpp)
        endif()
        # Written only when it changes, so that a new configure rebuilds nothing.
        file(WRITE ${out}.new "${content}")
        configure_file(${out}.new ${out} COPYONLY)
        file(REMOVE ${out}.new)
        list(REMOVE_ITEM stale ${out})
        target_sources(${target} PRIVATE ${out})
        # A type of an anonymous namespace used by a class outside it is
        # usual in a source, which GCC sees only in the file it compiles.
        set(batch_opts ${opts_${key}} -Wno-subobject-linkage)
        set_source_files_properties(${out} TARGET_DIRECTORY ${target}
          PROPERTIES COMPILE_OPTIONS "${batch_opts}")
      endforeach()
    endforeach()
    # The batches of an earlier configuration that this one no longer has.
    if(stale)
      file(REMOVE ${stale})
    endif()
  endforeach()
endfunction()

# qv_link_qt_first(target...)
# Every name a library of the program takes from another is looked up through
# the program's libraries in the order the program names them, at the start
# and when a function is first called: with the C++ library and Qt named
# first such a look-up finds its library at once, not after checking the
# program's other libraries (the database engine, the benchmark library...).
function(qv_link_qt_first)
  foreach(t IN LISTS ARGN)
    target_link_options(${t} PRIVATE "LINKER:--push-state,--no-as-needed,-lstdc++"
      "$<TARGET_LINKER_FILE:Qt6::Core>" "$<TARGET_LINKER_FILE:Qt6::Gui>" "$<TARGET_LINKER_FILE:Qt6::Widgets>"
      "LINKER:--pop-state")
  endforeach()
endfunction()
