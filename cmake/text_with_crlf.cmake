# Writes OUTPUT as text with CR LF line ends, the way Windows programs read
# text: from INPUT as it stands, or, with MAN_PAGE set, from the man page
# INPUT set as plain ASCII by groff (no overstrikes for bold or underline),
# in the words of the host MAN_HOST names: posix (the default), windows or
# dos, which the page reads as its number register host, 0, 1 or 2.
#
# With COLUMN_TOOL set (a varnhold-template, run through COLUMN_TOOL_EMULATOR
# when that is set), INPUT is a zip's README (zips/): its line @TABLE@
# becomes the text of table.txt beside it, whose line @COLUMNS@ becomes the
# column table that COLUMN_TOOL --columns lists, as plain text; a column
# whose rule is not the one its type stands for stops the script. A DOS or
# Windows console shows such a text as it stands: it must be plain ASCII,
# with lines of 79 columns at most.
# Run as: cmake -DINPUT=... -DOUTPUT=... [-DMAN_PAGE=ON [-DMAN_HOST=...]]
#         [-DCOLUMN_TOOL=... [-DCOLUMN_TOOL_EMULATOR=...]] -P text_with_crlf.cmake

# value with blanks up to width characters: in front of it when right is
# set, else after it.
function(padded value width right out_var)
  string(LENGTH "${value}" length)
  math(EXPR count "${width} - ${length}")
  string(REPEAT " " ${count} blanks)
  if(right)
    set(${out_var} "${blanks}${value}" PARENT_SCOPE)
  else()
    set(${out_var} "${value}${blanks}" PARENT_SCOPE)
  endif()
endfunction()

# The column table as plain text, a line a column: its number, name, type,
# width, offset and user log bytes. The rule is the one of its type, which
# the README says once: C and D text, N number, L flag.
function(column_list_text tool emulator out_var)
  execute_process(COMMAND ${emulator} ${tool} --columns
                  OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${tool} --columns failed")
  endif()
  set(rule_C "text, left-aligned")
  set(rule_D "text, left-aligned")
  set(rule_N "number, right-aligned")
  set(rule_L "flag, T or F")
  set(text "  #  Name        Type  Width  Offset  User log bytes\n")
  string(REPLACE "\r" "" listing "${listing}")
  string(REPLACE "\n" ";" rows "${listing}")
  set(cell "([^|]+)")
  foreach(row IN LISTS rows)
    if(NOT row MATCHES "^\\| ([0-9]+) \\| ${cell} \\| ([CNLD]) \\| ([0-9]+) \\| ([0-9]+) \\| ${cell} \\| ${cell} \\|$")
      continue()
    endif()
    set(type ${CMAKE_MATCH_3})
    if(NOT CMAKE_MATCH_7 STREQUAL rule_${type})
      message(FATAL_ERROR "${tool}: column ${CMAKE_MATCH_2}, of type ${type}, is ${CMAKE_MATCH_7}")
    endif()
    set(bytes ${CMAKE_MATCH_6})
    padded("${CMAKE_MATCH_1}" 3 ON number)
    padded("${CMAKE_MATCH_2}" 10 OFF name)
    padded("${type}" 4 OFF type)
    padded("${CMAKE_MATCH_4}" 5 ON width)
    padded("${CMAKE_MATCH_5}" 6 ON offset)
    string(APPEND text "${number}  ${name}  ${type}  ${width}  ${offset}  ${bytes}\n")
  endforeach()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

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
if(COLUMN_TOOL)
  get_filename_component(text_dir ${INPUT} DIRECTORY)
  file(READ ${text_dir}/table.txt table)
  string(REPLACE "@TABLE@\n" "${table}" text "${text}")
  column_list_text("${COLUMN_TOOL}" "${COLUMN_TOOL_EMULATOR}" columns)
  string(REPLACE "@COLUMNS@\n" "${columns}" text "${text}")
  if(text MATCHES "[^\n -~]")
    message(FATAL_ERROR "${INPUT} holds a character that is not plain ASCII")
  endif()
  string(REPEAT "[^\n]" 80 too_long)
  if(text MATCHES "${too_long}[^\n]*")
    message(FATAL_ERROR "${INPUT} has a line wider than 79 columns: ${CMAKE_MATCH_0}")
  endif()
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
