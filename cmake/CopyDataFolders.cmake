# Copies every folder of data/ other than the sources of the databases into the
# data root. Copies, not links: the build's installation stands on its own, so
# that the build can be moved and installed. Unchanged files are left alone.
file(MAKE_DIRECTORY ${DST})
file(GLOB entries RELATIVE ${SRC} ${SRC}/*)
foreach(e IN LISTS entries)
  if(IS_DIRECTORY ${SRC}/${e} AND NOT e STREQUAL "schema" AND NOT e STREQUAL "sample")
    # A link into the source tree left by an older build goes first.
    if(IS_SYMLINK ${DST}/${e})
      file(REMOVE ${DST}/${e})
    endif()
    # The JSON sources of the drawings stay behind: the build writes the drawings.
    file(COPY ${SRC}/${e} DESTINATION ${DST} REGEX "/disegni/cad$" EXCLUDE)
  endif()
endforeach()
