# The sample installation of a build, in ${QV_DATA_ROOT}:
#   archivi/<db>.db      from data/schema/<db>.sql and data/sample/<db>.sql
#   brenvikmolvera.cfg   enciphered from data/sample/config/brenvikmolvera.cfg.txt
#   quarvelo.key         the installation's pass phrases (made at random by the
#                        first build, mode 0600; kept while the build folder lives)
#   rpt/, bmp/, ...      copies of the folders of data/
#   disegni/*.dxf        the drawings written by qv-cadlib from data/disegni/cad/*.json,
#                        with the replacement folder disegni/EXTRADWG/ (the
#                        ready-made details of data/disegni/cad/extradwg/*.json)
find_program(SQLITE3 sqlite3 REQUIRED)

set(QV_DATABASES commoninfo macchine prezzi offerte template language langExtra glossario Offzap testdb)
set(sample_outputs)
foreach(db IN LISTS QV_DATABASES)
  # The template and the reference (Offzap) offer databases share the offer schema.
  set(schema_name ${db})
  if(db STREQUAL "template" OR db STREQUAL "Offzap")
    set(schema_name offerte)
  endif()
  set(schema ${CMAKE_SOURCE_DIR}/data/schema/${schema_name}.sql)
  set(sample ${CMAKE_SOURCE_DIR}/data/sample/${db}.sql)
  set(out ${QV_DATA_ROOT}/archivi/${db}.db)
  set(deps ${CMAKE_SOURCE_DIR}/cmake/BuildDatabase.cmake)
  if(EXISTS ${schema})
    list(APPEND deps ${schema})
  endif()
  if(EXISTS ${sample})
    list(APPEND deps ${sample})
  endif()
  # Reconfigure when a schema or sample file appears.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/schema ${CMAKE_SOURCE_DIR}/data/sample)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DSQLITE3=${SQLITE3} -DSCHEMA=${schema} -DSAMPLE=${sample} -DOUT=${out}
            -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/BuildDatabase.cmake
    DEPENDS ${deps}
    COMMENT "Sample database ${db}.db"
    VERBATIM)
  list(APPEND sample_outputs ${out})
endforeach()

# The regression tests: the test offer database archivi/TEST/offertetest.db (the
# offer schema with the sample offers) and the data-link file archivi/testDB.udl
# that names the results database archivi/testdb.db.
set(offertetest_out ${QV_DATA_ROOT}/archivi/TEST/offertetest.db)
add_custom_command(OUTPUT ${offertetest_out}
  COMMAND ${CMAKE_COMMAND} -DSQLITE3=${SQLITE3} -DSCHEMA=${CMAKE_SOURCE_DIR}/data/schema/offerte.sql
          -DSAMPLE=${CMAKE_SOURCE_DIR}/data/sample/offerte.sql -DOUT=${offertetest_out}
          -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/BuildDatabase.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/BuildDatabase.cmake ${CMAKE_SOURCE_DIR}/data/schema/offerte.sql
          ${CMAKE_SOURCE_DIR}/data/sample/offerte.sql
  COMMENT "Sample test offer database TEST/offertetest.db"
  VERBATIM)
set(testudl_out ${QV_DATA_ROOT}/archivi/testDB.udl)
add_custom_command(OUTPUT ${testudl_out}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/sample/config/testDB.udl ${testudl_out}
  DEPENDS ${CMAKE_SOURCE_DIR}/data/sample/config/testDB.udl
  COMMENT "Data link of the regression-test database"
  VERBATIM)
list(APPEND sample_outputs ${offertetest_out} ${testudl_out})

set(cfg_src ${CMAKE_SOURCE_DIR}/data/sample/config/brenvikmolvera.cfg.txt)
set(cfg_out ${QV_DATA_ROOT}/brenvikmolvera.cfg)
set(key_out ${QV_DATA_ROOT}/quarvelo.key)
add_custom_command(OUTPUT ${cfg_out} ${key_out}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_DATA_ROOT}
  COMMAND qv-cipher main ${QV_DATA_ROOT} ${cfg_src} ${cfg_out}
  DEPENDS ${cfg_src} qv-cipher
  COMMENT "Enciphered main configuration"
  VERBATIM)
list(APPEND sample_outputs ${cfg_out} ${key_out})

# The drawings folder: disegni/<name>.dxf written by qv-cadlib from
# data/disegni/cad/<name>.json, and the empty replacement folder EXTRADWG/.
file(GLOB cad_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/disegni/cad/*.json)
foreach(src IN LISTS cad_sources)
  get_filename_component(name ${src} NAME_WE)
  set(out ${QV_DATA_ROOT}/disegni/${name}.dxf)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_DATA_ROOT}/disegni
    COMMAND qv-cadlib ${src} ${out}
    DEPENDS ${src} qv-cadlib
    COMMENT "Sample drawing ${name}.dxf"
    VERBATIM)
  list(APPEND sample_outputs ${out})
endforeach()

# The ready-made sheet-metal details of the replacement folder EXTRADWG/:
# disegni/EXTRADWG/<name>.dxf from data/disegni/cad/extradwg/<name>.json.
file(GLOB extra_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/disegni/cad/extradwg/*.json)
foreach(src IN LISTS extra_sources)
  get_filename_component(name ${src} NAME_WE)
  set(out ${QV_DATA_ROOT}/disegni/EXTRADWG/${name}.dxf)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_DATA_ROOT}/disegni/EXTRADWG
    COMMAND qv-cadlib ${src} ${out}
    DEPENDS ${src} qv-cadlib
    COMMENT "Sample ready-made detail ${name}.dxf"
    VERBATIM)
  list(APPEND sample_outputs ${out})
endforeach()

# The execution table's row blocks of the production drawing: one file a
# sample size (BlocchiEsecutivo<size row id>.dxf), all from one source.
set(table_rows ${CMAKE_SOURCE_DIR}/data/disegni/cad/rows/RigheEsecutivo.json)
set(table_sizes)
foreach(first 101 801 901 1001)
  math(EXPR series "${first} / 100")
  if(series EQUAL 1)
    set(count 12)
  elseif(series EQUAL 10)
    set(count 8)
  else()
    set(count 6)
  endif()
  foreach(k RANGE 1 ${count})
    math(EXPR size "${series} * 100 + ${k}")
    list(APPEND table_sizes ${size})
  endforeach()
endforeach()
foreach(size IN LISTS table_sizes)
  set(out ${QV_DATA_ROOT}/disegni/BlocchiEsecutivo${size}.dxf)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_DATA_ROOT}/disegni
    COMMAND qv-cadlib ${table_rows} ${out}
    DEPENDS ${table_rows} qv-cadlib
    COMMENT "Sample drawing BlocchiEsecutivo${size}.dxf"
    VERBATIM)
  list(APPEND sample_outputs ${out})
endforeach()

# The pictures of the sample templates, archivi/Template/Template<row>.emf, drawn
# by the program from each template as "Salva template" draws them.
file(GLOB template_pictures CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/sample/Template/Template*.emf)
foreach(src IN LISTS template_pictures)
  get_filename_component(name ${src} NAME)
  set(out ${QV_DATA_ROOT}/archivi/Template/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_DATA_ROOT}/archivi/Template
    COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out}
    DEPENDS ${src}
    COMMENT "Sample template picture ${name}"
    VERBATIM)
  list(APPEND sample_outputs ${out})
endforeach()

add_custom_target(sample_data_files DEPENDS ${sample_outputs})
add_custom_target(sample_data_folders
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/data -DDST=${QV_DATA_ROOT}
          -P ${CMAKE_SOURCE_DIR}/cmake/CopyDataFolders.cmake
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_DATA_ROOT}/disegni/EXTRADWG
  VERBATIM)
add_custom_target(sample_data ALL DEPENDS sample_data_files sample_data_folders)
