# The MinGW-w64 runtime DLLs that the cross-built programs load: copied beside
# them in the output folder, so that Wine (and Windows) find them there, and
# packed with pairlet-batch.exe into pairlet-batch-windows.zip by the target
# pairlet-batch-zip.
set(PAIRLET_MINGW_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "The MinGW-w64 runtime ${dll} was not found")
  endif()
  file(REAL_PATH "${found}" found)
  file(COPY "${found}" DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  list(APPEND PAIRLET_MINGW_RUNTIME_DLLS ${dll})
endforeach()

# The package of the batch command: the program and the runtime, stripped of
# their debugging information, at the top of the archive.
set(PAIRLET_BATCH_ZIP ${CMAKE_BINARY_DIR}/pairlet-batch-windows.zip)
set(stage ${CMAKE_BINARY_DIR}/pairlet-batch-windows)
set(strip_each)
foreach(file $<TARGET_FILE_NAME:pairlet-batch> ${PAIRLET_MINGW_RUNTIME_DLLS})
  list(APPEND strip_each COMMAND ${CMAKE_STRIP} --strip-debug -o ${stage}/${file} ${file})
endforeach()
add_custom_command(
  OUTPUT ${PAIRLET_BATCH_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage} ${PAIRLET_BATCH_ZIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
  ${strip_each}
  COMMAND ${CMAKE_COMMAND} -E chdir ${stage}
          ${CMAKE_COMMAND} -E tar cf ${PAIRLET_BATCH_ZIP} --format=zip
          $<TARGET_FILE_NAME:pairlet-batch> ${PAIRLET_MINGW_RUNTIME_DLLS}
  WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
  DEPENDS pairlet-batch
  COMMENT "Packing pairlet-batch.exe and its runtime DLLs")
add_custom_target(pairlet-batch-zip DEPENDS ${PAIRLET_BATCH_ZIP})
