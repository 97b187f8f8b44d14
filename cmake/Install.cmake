# cmake --install: the program in bin/; its installation in share/quarvelo,
# where the installed program looks for it: the sample databases, the
# enciphered configuration with its key file, pictures, print templates,
# drawing blocks, help pages and the makers' stand-in libraries with their
# data; a desktop entry and an icon.
install(TARGETS quarvelo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The coil makers' library keeps its release in its file name, with the
# usual links to it beside it (the program loads it by its plain name).
install(TARGETS qv_coillib tessarin qv_cliwraper LIBRARY DESTINATION ${QV_INSTALL_DATADIR})
install(TARGETS qv_pb3s qv_recalc qv_intersam_hot qv_intersam_cold LIBRARY DESTINATION ${QV_INSTALL_DATADIR})
install(TARGETS kflcoil RUNTIME DESTINATION ${QV_INSTALL_DATADIR})
install(FILES ${CMAKE_BINARY_DIR}/HOLMAK/PLATES.DAT DESTINATION ${QV_INSTALL_DATADIR}/HOLMAK)
install(FILES ${QV_DATA_ROOT}/brenvikmolvera.cfg DESTINATION ${QV_INSTALL_DATADIR})
install(FILES ${QV_DATA_ROOT}/quarvelo.key DESTINATION ${QV_INSTALL_DATADIR}
        PERMISSIONS OWNER_READ OWNER_WRITE)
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

install(FILES ${CMAKE_SOURCE_DIR}/app/quarvelo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/app/quarvelo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The evaporative pack program with its catalogue and input template.
install(TARGETS fisairdllhf RUNTIME DESTINATION ${QV_INSTALL_DATADIR}/FISAIR)
install(FILES ${CMAKE_SOURCE_DIR}/makers/fisair/data/fisaircalcdb.fsd
              ${CMAKE_SOURCE_DIR}/makers/fisair/data/FisairDataInEmpty.xml DESTINATION ${QV_INSTALL_DATADIR}/FISAIR)

# The fan makers' libraries and their catalogues.
install(TARGETS qv_nicotra qv_ziehlabegg LIBRARY DESTINATION ${QV_INSTALL_DATADIR})
install(DIRECTORY ${QV_DATA_ROOT}/FANS DESTINATION ${QV_INSTALL_DATADIR})
