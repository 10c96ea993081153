# AUTOMOC rescans a target's files only when a file it already knows changes,
# so a Q_OBJECT header picked up by a later glob was missed ("undefined
# vtable") until its stamp was removed by hand. When the file list changes,
# the configure step removes the stamp itself.
function(quillet_autogen_follows_sources target)
  get_target_property(sources ${target} SOURCES)
  list(JOIN sources "\n" text)
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt")
  set(old "")
  if(EXISTS "${list_file}")
    file(READ "${list_file}" old)
  endif()
  if(NOT old STREQUAL "${text}")
    file(WRITE "${list_file}" "${text}")
    file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
  endif()
endfunction()
