# The release: one zip holding a folder with the executable and both language
# files, which runs wherever it is unpacked (the executable is linked
# statically). scripts/package.sh builds it into build/.
install(TARGETS launcher RUNTIME DESTINATION .)
install(FILES ${LANGUAGE_FILES} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME TrayLauncher)
set(CPACK_PACKAGE_VENDOR TrayLauncher)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})  # also in the executable's version resource
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A searchable list of programs in the notification area")
# Unpacking gives one folder, not loose files in the current one.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}")
include(CPack)
