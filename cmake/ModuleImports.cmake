# cmake -DNM=nm -DMODULE=<module.so> -DOUT=<list> -P ModuleImports.cmake
# Writes the undefined names of a module as a linker's dynamic list, so that
# the program that opens the module exports the ones it defines.
execute_process(COMMAND ${NM} -D --undefined-only --format=posix ${MODULE}
  OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the undefined names of ${MODULE} could not be listed")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(text "{\n")
foreach(line IN LISTS lines)
  # The name without its version ("_Unwind_Resume@GCC_3.0").
  string(REGEX MATCH "^[^ @]+" name "${line}")
  if(name)
    string(APPEND text "  ${name};\n")
  endif()
endforeach()
string(APPEND text "};\n")
# Written only when it changed: the program is linked again only then.
set(old "")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
