# Writes OUTPUT as text with CR LF line ends, the way Windows programs read
# text: from INPUT as it stands, or, with MAN_PAGE set, from the man page
# INPUT set as plain ASCII by groff (no overstrikes for bold or underline).
# Run as: cmake -DINPUT=... -DOUTPUT=... [-DMAN_PAGE=ON] -P text_with_crlf.cmake
if(MAN_PAGE)
  execute_process(
    COMMAND groff -man -Tascii -P-cbu ${INPUT}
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
