# Writes OUTPUT as text with CR LF line ends, the way Windows programs read
# text: from INPUT as it stands, or, with MAN_PAGE set, from the man page
# INPUT set as plain ASCII by groff (no overstrikes for bold or underline),
# in the words of the host MAN_HOST names: posix (the default), windows or
# dos, which the page reads as its number register host, 0, 1 or 2.
# Run as: cmake -DINPUT=... -DOUTPUT=... [-DMAN_PAGE=ON [-DMAN_HOST=...]] -P text_with_crlf.cmake
if(MAN_PAGE)
  if(NOT MAN_HOST)
    set(MAN_HOST posix)
  endif()
  set(man_hosts posix windows dos)
  list(FIND man_hosts ${MAN_HOST} man_host_number)
  if(man_host_number LESS 0)
    message(FATAL_ERROR "MAN_HOST is ${MAN_HOST}, not one of ${man_hosts}")
  endif()
  execute_process(
    COMMAND groff -man -Tascii -P-cbu -rhost=${man_host_number} ${INPUT}
    OUTPUT_VARIABLE text
    RESULT_VARIABLE failed
    ENCODING NONE)
  if(failed)
    message(FATAL_ERROR "groff could not set ${INPUT}")
  endif()
else()
  file(READ ${INPUT} text)
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
