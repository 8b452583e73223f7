# embed_text(<output cpp> HEADER <include> NAMESPACE <ns> ENTRIES <name> <file> ...)
function(embed_text output)
  cmake_parse_arguments(ARG "" "HEADER;NAMESPACE" "ENTRIES" ${ARGN})
  set(names)
  set(files)
  set(entries ${ARG_ENTRIES})
  while(entries)
    list(POP_FRONT entries name file)
    list(APPEND names ${name})
    list(APPEND files ${file})
  endwhile()
  # Lists would split into separate arguments; pass them joined by "|".
  string(REPLACE ";" "|" names "${names}")
  set(dependencies ${files})
  string(REPLACE ";" "|" files "${files}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} "-DOUT=${output}" "-DHEADER=${ARG_HEADER}" "-DNAMESPACE=${ARG_NAMESPACE}"
            "-DNAMES=${names}" "-DFILES=${files}" -P ${CMAKE_SOURCE_DIR}/cmake/embed_text.cmake
    DEPENDS ${dependencies} ${CMAKE_SOURCE_DIR}/cmake/embed_text.cmake
    COMMENT "Embedding text files"
    VERBATIM)
endfunction()
