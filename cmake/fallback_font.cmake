# The window's last fallback font (src/ui/fallback_font.h), made at build time
# from DejaVu Sans as the build machine has it (fonts-dejavu-core) for the
# characters of the language files, with fontTools (python3-fonttools); both
# are installed by scripts/setup.sh. Sets FALLBACK_FONT_SOURCE.
set(FALLBACK_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH
  "The free font the last fallback font is a subset of")
if(NOT EXISTS "${FALLBACK_FONT_FILE}")
  message(FATAL_ERROR "${FALLBACK_FONT_FILE} is missing: run scripts/setup.sh (fonts-dejavu-core)")
endif()
# The system's Python first: Debian's fontTools is installed for it, and a
# Python of the user's own found earlier on the PATH may lack it.
set(candidates /usr/bin/python3)
find_program(PATH_PYTHON NAMES python3)
if(PATH_PYTHON)
  list(APPEND candidates "${PATH_PYTHON}")
endif()
unset(FONT_PYTHON)
foreach(python ${candidates})
  execute_process(COMMAND "${python}" -c "import fontTools.subset" RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    set(FONT_PYTHON "${python}")
    break()
  endif()
endforeach()
if(NOT FONT_PYTHON)
  message(FATAL_ERROR "no python3 with fontTools: run scripts/setup.sh (python3-fonttools)")
endif()

set(FALLBACK_FONT_SOURCE "${CMAKE_BINARY_DIR}/generated/fallback_font.cpp")
add_custom_command(OUTPUT "${FALLBACK_FONT_SOURCE}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/generated"
  COMMAND "${FONT_PYTHON}" "${CMAKE_SOURCE_DIR}/scripts/make_fallback_font.py" "${FALLBACK_FONT_FILE}"
    "${FALLBACK_FONT_SOURCE}" "${CMAKE_SOURCE_DIR}/resources/turkish.lng" "${CMAKE_SOURCE_DIR}/resources/english.lng"
  DEPENDS "${CMAKE_SOURCE_DIR}/scripts/make_fallback_font.py" "${FALLBACK_FONT_FILE}"
    "${CMAKE_SOURCE_DIR}/resources/turkish.lng" "${CMAKE_SOURCE_DIR}/resources/english.lng"
  COMMENT "Making the last fallback font for the language files")
