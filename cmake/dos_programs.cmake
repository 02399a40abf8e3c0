# DOS .COM programs (the toolchain file cmake/dos-real-mode.cmake):
# varnhold_add_dos_program(TARGET NAME SOURCES...) builds NAME.COM, an
# upper-case 8.3 name of at most eight characters, from SOURCES and the
# DOS foundation (src/platform/dos/), with a map of its image in NAME.MAP.
function(varnhold_add_dos_program target name)
  string(LENGTH "${name}" length)
  string(TOUPPER "${name}" upper)
  if(length GREATER 8 OR NOT name STREQUAL upper)
    message(FATAL_ERROR "DOS program name ${name}: at most eight characters, upper case")
  endif()
  add_executable(${target} ${ARGN})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} SUFFIX .COM
                        LINK_DEPENDS ${VARNHOLD_DOS_LINKER_SCRIPT})
  target_link_libraries(${target} PRIVATE varnhold_dos)
  target_link_options(${target} PRIVATE "LINKER:-Map,$<TARGET_FILE_DIR:${target}>/${name}.MAP")
endfunction()
