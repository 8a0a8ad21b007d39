# Run by CPack in the staging folder before the Debian package is made: Debian keeps games in
# /usr/games, while a plain `cmake --install` puts the executable in bin/ as everywhere else.
file(GLOB_RECURSE staged_games LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/bin/velmora")
list(APPEND staged_games ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/velmora)
foreach(game ${staged_games})
  if(EXISTS "${game}")
    get_filename_component(bin_dir "${game}" DIRECTORY)
    get_filename_component(usr_dir "${bin_dir}" DIRECTORY)
    file(MAKE_DIRECTORY "${usr_dir}/games")
    file(RENAME "${game}" "${usr_dir}/games/velmora")
    file(REMOVE_RECURSE "${bin_dir}")
  endif()
endforeach()
