# cmake --install: the program in bin/, its solid-model, network and print
# modules in lib/quarvelo/; its installation in share/quarvelo,
# where the installed program looks for it: the sample databases, the
# enciphered configuration with its key file, pictures, print templates,
# drawing blocks, help pages and the makers' stand-in libraries with their
# data; a desktop entry and an icon.
install(TARGETS quarvelo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The solid-model module, which the program opens from <prefix>/lib/quarvelo
# when the user builds a model.
install(TARGETS quarvelo_solid3d LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/quarvelo)
# The network module of the cloud exchange, opened from there by the first request.
install(TARGETS quarvelo_network LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/quarvelo)
# The print module, opened from there by the first print or preview.
install(TARGETS quarvelo_print LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/quarvelo)
# The installed program carries no debug information: it goes apart, as
# Debian's packages keep it, to lib/debug/.build-id/<xx>/<rest>.debug under
# the prefix, which the binary names by its build id and a debug link (gdb
# finds it there with "set debug-file-directory <prefix>/lib/debug").
# QV_INSTALL_SPLIT_DEBUG=OFF installs the program as built.
option(QV_INSTALL_SPLIT_DEBUG "Install the program without its debug information, kept apart under lib/debug" ON)
find_program(QV_OBJCOPY NAMES objcopy)
find_program(QV_READELF NAMES readelf)
if(QV_INSTALL_SPLIT_DEBUG AND QV_OBJCOPY AND QV_READELF)
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quarvelo\")
    execute_process(COMMAND \"${QV_READELF}\" -n \"\${bin}\" OUTPUT_VARIABLE notes RESULT_VARIABLE rc)
    string(REGEX MATCH \"Build ID: ([0-9a-f]+)\" found \"\${notes}\")
    if(NOT rc EQUAL 0 OR NOT found)
      message(FATAL_ERROR \"the program \${bin} has no build id to keep its debug information by\")
    endif()
    set(id \"\${CMAKE_MATCH_1}\")
    string(SUBSTRING \"\${id}\" 0 2 head)
    string(SUBSTRING \"\${id}\" 2 -1 rest)
    set(debug \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/debug/.build-id/\${head}/\${rest}.debug\")
    get_filename_component(folder \"\${debug}\" DIRECTORY)
    file(MAKE_DIRECTORY \"\${folder}\")
    message(STATUS \"Debug information: \${debug}\")
    execute_process(COMMAND \"${QV_OBJCOPY}\" --only-keep-debug \"\${bin}\" \"\${debug}\" RESULT_VARIABLE rc1)
    execute_process(COMMAND \"${QV_OBJCOPY}\" --strip-debug \"--add-gnu-debuglink=\${debug}\" \"\${bin}\" RESULT_VARIABLE rc2)
    if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0)
      message(FATAL_ERROR \"the debug information of \${bin} could not be kept apart\")
    endif()
    file(CHMOD \"\${debug}\" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)")
endif()
# The coil makers' library keeps its release in its file name, with the
# usual links to it beside it (the program loads it by its plain name).
install(TARGETS qv_coillib tessarin qv_cliwraper LIBRARY DESTINATION ${QV_INSTALL_DATADIR})
install(TARGETS qv_pb3s qv_recalc qv_intersam_hot qv_intersam_cold LIBRARY DESTINATION ${QV_INSTALL_DATADIR})
install(TARGETS kflcoil RUNTIME DESTINATION ${QV_INSTALL_DATADIR})
install(FILES ${CMAKE_BINARY_DIR}/HOLMAK/PLATES.DAT DESTINATION ${QV_INSTALL_DATADIR}/HOLMAK)
install(FILES ${QV_DATA_ROOT}/brenvikmolvera.cfg DESTINATION ${QV_INSTALL_DATADIR})
install(FILES ${QV_DATA_ROOT}/quarvelo.key DESTINATION ${QV_INSTALL_DATADIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${QV_INSTALL_DATADIR}
        PATTERN schema EXCLUDE PATTERN sample EXCLUDE REGEX "/disegni/cad$" EXCLUDE)
# The drawings the build wrote from their sources, and the empty replacement folder.
install(DIRECTORY ${QV_DATA_ROOT}/disegni/ DESTINATION ${QV_INSTALL_DATADIR}/disegni
        FILES_MATCHING PATTERN "*.dxf")
install(DIRECTORY DESTINATION ${QV_INSTALL_DATADIR}/disegni/EXTRADWG)

# The databases are made afresh from data/schema and data/sample, so that the
# build's own copies, which a run of the program changes, are not what gets
# installed. The offer and template databases hold the user's work: an
# installation that has them keeps them.
foreach(db IN LISTS QV_DATABASES)
  set(schema_name ${db})
  if(db STREQUAL "template" OR db STREQUAL "Offzap")
    set(schema_name offerte)
  endif()
  set(keep FALSE)
  if(db STREQUAL "offerte" OR db STREQUAL "template")
    set(keep TRUE)
  endif()
  install(CODE "
    set(out \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QV_INSTALL_DATADIR}/archivi/${db}.db\")
    if(${keep} AND EXISTS \"\${out}\")
      message(STATUS \"Kept: \${out}\")
    else()
      message(STATUS \"Installing: \${out}\")
      execute_process(COMMAND \"${CMAKE_COMMAND}\" \"-DSQLITE3=${SQLITE3}\"
                      \"-DSCHEMA=${CMAKE_SOURCE_DIR}/data/schema/${schema_name}.sql\"
                      \"-DSAMPLE=${CMAKE_SOURCE_DIR}/data/sample/${db}.sql\" \"-DOUT=\${out}\"
                      \"-DVERSION=${PROJECT_VERSION}\" -P \"${CMAKE_SOURCE_DIR}/cmake/BuildDatabase.cmake\"
                      RESULT_VARIABLE rc)
      if(NOT rc EQUAL 0)
        message(FATAL_ERROR \"sample database ${db}.db could not be installed\")
      endif()
    endif()")
endforeach()

# The sample templates' pictures go with the template database; an
# installation keeps the pictures it has.
install(CODE "
  file(GLOB pictures \"${CMAKE_SOURCE_DIR}/data/sample/Template/Template*.emf\")
  set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QV_INSTALL_DATADIR}/archivi/Template\")
  foreach(picture IN LISTS pictures)
    get_filename_component(name \"\${picture}\" NAME)
    if(NOT EXISTS \"\${folder}/\${name}\")
      file(COPY \"\${picture}\" DESTINATION \"\${folder}\")
    endif()
  endforeach()")

# The regression tests' offer database (the sample offers) and the data link
# of their results database; an installation keeps its own.
install(CODE "
  set(out \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QV_INSTALL_DATADIR}/archivi/TEST/offertetest.db\")
  if(NOT EXISTS \"\${out}\")
    execute_process(COMMAND \"${CMAKE_COMMAND}\" \"-DSQLITE3=${SQLITE3}\"
                    \"-DSCHEMA=${CMAKE_SOURCE_DIR}/data/schema/offerte.sql\"
                    \"-DSAMPLE=${CMAKE_SOURCE_DIR}/data/sample/offerte.sql\" \"-DOUT=\${out}\"
                    \"-DVERSION=${PROJECT_VERSION}\" -P \"${CMAKE_SOURCE_DIR}/cmake/BuildDatabase.cmake\"
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR \"test offer database offertetest.db could not be installed\")
    endif()
  endif()
  set(udl \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QV_INSTALL_DATADIR}/archivi/testDB.udl\")
  if(NOT EXISTS \"\${udl}\")
    file(COPY \"${CMAKE_SOURCE_DIR}/data/sample/config/testDB.udl\" DESTINATION
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QV_INSTALL_DATADIR}/archivi\")
  endif()")

install(FILES ${CMAKE_SOURCE_DIR}/app/quarvelo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The software centres' description of the program (AppStream).
configure_file(${CMAKE_SOURCE_DIR}/app/quarvelo.metainfo.xml.in ${CMAKE_BINARY_DIR}/com.molvera.Quarvelo.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/com.molvera.Quarvelo.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/app/quarvelo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The evaporative pack program with its catalogue and input template.
install(TARGETS fisairdllhf RUNTIME DESTINATION ${QV_INSTALL_DATADIR}/FISAIR)
install(FILES ${CMAKE_SOURCE_DIR}/makers/fisair/data/fisaircalcdb.fsd
              ${CMAKE_SOURCE_DIR}/makers/fisair/data/FisairDataInEmpty.xml DESTINATION ${QV_INSTALL_DATADIR}/FISAIR)

# The fan makers' libraries and their catalogues.
install(TARGETS qv_nicotra qv_ziehlabegg LIBRARY DESTINATION ${QV_INSTALL_DATADIR})
install(DIRECTORY ${QV_DATA_ROOT}/FANS DESTINATION ${QV_INSTALL_DATADIR})

# Several users share one installation through a group. The group named by
# QV_INSTALL_GROUP (a name or a number; the cache variable, or the variable
# of that name in the environment of "cmake --install") gets the key file to
# read (0640) and the databases to read and write (0660, in an archivi/
# folder 2770 whose files, SQLite's journals included, keep the group). The
# users of the program are members of that group. Without a group the key
# file and the databases stay the installing user's alone (0600 and 0644):
# a one-user installation.
set(QV_INSTALL_GROUP "" CACHE STRING "Group of the users who share the installation (empty: the installing user alone)")
install(CODE "
  set(group \"${QV_INSTALL_GROUP}\")
  if(group STREQUAL \"\" AND DEFINED ENV{QV_INSTALL_GROUP})
    set(group \"\$ENV{QV_INSTALL_GROUP}\")
  endif()
  set(data \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QV_INSTALL_DATADIR}\")
  if(group STREQUAL \"\")
    file(CHMOD \"\${data}/quarvelo.key\" PERMISSIONS OWNER_READ OWNER_WRITE)
  else()
    message(STATUS \"Shared by the group \${group}: \${data}\")
    file(GLOB databases LIST_DIRECTORIES false \"\${data}/archivi/*\")
    execute_process(COMMAND chgrp \"\${group}\" \"\${data}/quarvelo.key\" \"\${data}/archivi\" \${databases}
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR \"the installation could not be given to the group \${group}\")
    endif()
    file(CHMOD \"\${data}/quarvelo.key\" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ)
    file(CHMOD \${databases} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ GROUP_WRITE)
    file(CHMOD \"\${data}/archivi\" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_WRITE GROUP_EXECUTE SETGID)
  endif()")
