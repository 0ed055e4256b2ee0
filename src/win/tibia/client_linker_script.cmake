# Writes the linker script for Tibia.exe: the installed linker's default script for programs,
# with the section ".client" (client_space.S) placed first, where ".text" would begin, so that
# the image stays one contiguous run of sections as the Windows loader requires.
#   cmake -DLINKER=<ld> -DOUTPUT=<file> -P client_linker_script.cmake
execute_process(COMMAND ${LINKER} --verbose OUTPUT_VARIABLE verbose RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot run ${LINKER} --verbose")
endif()
string(FIND "${verbose}" "==================================================" first)
string(FIND "${verbose}" "==================================================" last REVERSE)
if(first EQUAL -1 OR last LESS_EQUAL first)
  message(FATAL_ERROR "${LINKER} --verbose printed no default script")
endif()
math(EXPR start "${first} + 50")
math(EXPR length "${last} - ${start}")
string(SUBSTRING "${verbose}" ${start} ${length} script)
set(text_line "  .text  __image_base__ + ( __section_alignment__ < 0x1000 ? . : __section_alignment__ ) :")
string(FIND "${script}" "${text_line}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the default script of ${LINKER} has no .text line of the expected form")
endif()
string(REPLACE "${text_line}"
  "  .client  __image_base__ + ( __section_alignment__ < 0x1000 ? . : __section_alignment__ ) (NOLOAD) :\n  {\n    *(.client)\n  }\n  .text BLOCK(__section_alignment__) :"
  script "${script}")
file(WRITE ${OUTPUT} "${script}")
