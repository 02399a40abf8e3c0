# How the installed tree is laid out whatever the machine that builds it:
# directories are created rwxr-xr-x under any umask (files get their modes
# from the install rules), and documents that Debian keeps compressed are
# installed through varnhold_install_gzipped.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

find_program(VARNHOLD_GZIP gzip)
if(NOT VARNHOLD_GZIP)
  message(STATUS "No gzip: the man pages and the changelog are installed uncompressed")
endif()

# varnhold_install_gzipped(SOURCE DESTINATION) installs SOURCE into
# DESTINATION as NAME.gz, compressed at build time with gzip -9n: the best
# compression, and neither the file's name nor its time in the header, so
# that the same source gives the same bytes. Without gzip, SOURCE is
# installed as it is.
function(varnhold_install_gzipped source destination)
  if(NOT VARNHOLD_GZIP)
    install(FILES ${source} DESTINATION ${destination})
    return()
  endif()
  get_filename_component(name ${source} NAME)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/gzipped)
  set(compressed ${work}/${name}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${work}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${work}/${name}
    COMMAND ${VARNHOLD_GZIP} -9nf ${work}/${name}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  add_custom_target(gzip_${name} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${destination})
endfunction()
