# Turns every file under resources/<type>/<id>.<ext> into a byte array in one generated source,
# with a table of (type, id, bytes) the platform layer searches.
function(velmora_embed_resources res_dir out_file)
  file(GLOB_RECURSE res_files CONFIGURE_DEPENDS ${res_dir}/*)
  list(FILTER res_files EXCLUDE REGEX "/(README|[^/]*\\.md|[^/]*\\.txt|[^/]*\\.tsv)$")
  add_custom_command(
    OUTPUT ${out_file}
    COMMAND ${CMAKE_COMMAND} -DRES_DIR=${res_dir} -DOUT_FILE=${out_file} -DWASM=${EMSCRIPTEN} -DCOFF=${WIN32}
            -P ${CMAKE_SOURCE_DIR}/cmake/GenerateEmbedded.cmake
    DEPENDS ${res_files} ${CMAKE_SOURCE_DIR}/cmake/GenerateEmbedded.cmake
    COMMENT "Embedding resources"
    VERBATIM)
endfunction()
