# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) on the files it has staged for the
# installer, before NSIS packs them: each gets the commit's time,
# SOURCE_DATE_EPOCH (scripts/source-date.sh), which NSIS stores and gives the
# installed file, in place of the time it was built or checked out.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  message(FATAL_ERROR "windows-cpack-times.cmake: SOURCE_DATE_EPOCH is not set (scripts/windows.sh sets it)")
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
if(NOT staged)
  message(FATAL_ERROR "windows-cpack-times.cmake: nothing staged in '${CPACK_TEMPORARY_INSTALL_DIRECTORY}'")
endif()
execute_process(COMMAND touch --no-dereference "--date=@$ENV{SOURCE_DATE_EPOCH}" ${staged}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "windows-cpack-times.cmake: touch failed (${status})")
endif()
