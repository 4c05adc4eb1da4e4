# The two Windows packages of the window program, made from one staged folder
# so that they hold the same files:
#   pairlet-windows-zip        BUILD/pairlet-<version>-windows.zip, the portable
#                              copy: a folder Pairlet with everything in it
#   pairlet-windows-installer  BUILD/pairlet-<version>-windows-setup.exe, the
#                              per-user installer (packaging/windows/pairlet.nsi,
#                              made with NSIS's makensis)
# The staged folder BUILD/windows-package/Pairlet holds the programs, the
# runtime DLLs and Qt's plugins stripped of their debugging information, the
# help, the Japanese README with Windows line ends, and Qt's Japanese
# translation with the qt.conf that points Qt to it (qt-windows-runtime.cmake). The installer's list of files to
# install and to remove is written from that folder (windows-package/files.nsh),
# so the uninstaller removes what the installer put there and nothing else.
#
# Included from the top CMakeLists.txt in the cross build with the windows;
# the build runs this same file as a script (cmake -P) to stage the folder.

if(CMAKE_SCRIPT_MODE_FILE)
  # Staging, at build time, from the output folder as the build left it.
  include(${PAIRLET_PACKAGE_CONFIG})
  file(REMOVE_RECURSE ${stage})
  file(MAKE_DIRECTORY ${stage})

  foreach(file ${binaries})
    get_filename_component(folder ${stage}/${file} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    execute_process(COMMAND ${strip} --strip-debug -o ${stage}/${file} ${bin}/${file}
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  file(COPY ${bin}/Pairlet.html ${bin}/qt.conf ${bin}/translations DESTINATION ${stage})

  # Notepad before Windows 10 reads a file without a byte order mark as
  # CP932 and shows LF-only lines as one.
  file(READ ${readme} text)
  string(CONFIGURE "${text}" text @ONLY)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  string(ASCII 239 187 191 bom)
  file(WRITE ${stage}/README.txt "${bom}${text}")

  # The installer's lines, folder by folder: each folder's files after a
  # SetOutPath to install them, and to remove them, every file by name and
  # then the folders deepest first, with RMDir alone, which leaves a folder
  # that still holds something of the user's.
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${stage} ${stage}/*)
  list(SORT files)
  set(folders "")
  set(install "")
  set(uninstall "")
  set(total_bytes 0)
  set(current_folder "-")
  foreach(file ${files})
    get_filename_component(folder ${file} DIRECTORY)
    string(REPLACE "/" "\\" windows_file "${file}")
    string(REPLACE "/" "\\" windows_folder "${folder}")
    if(NOT folder STREQUAL current_folder)
      set(current_folder "${folder}")
      if(folder STREQUAL "")
        string(APPEND install "  SetOutPath \"$INSTDIR\"\n")
      else()
        string(APPEND install "  SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
        list(APPEND folders ${windows_folder})
      endif()
    endif()
    string(APPEND install "  File \"${stage}/${file}\"\n")
    string(APPEND uninstall "  Delete \"$INSTDIR\\${windows_file}\"\n")
    file(SIZE ${stage}/${file} bytes)
    math(EXPR total_bytes "${total_bytes} + ${bytes}")
  endforeach()
  list(REMOVE_DUPLICATES folders)
  list(SORT folders ORDER DESCENDING)  # a folder sorts before those inside it
  foreach(folder ${folders})
    string(APPEND uninstall "  RMDir \"$INSTDIR\\${folder}\"\n")
  endforeach()
  math(EXPR total_kb "(${total_bytes} + 1023) / 1024")
  file(WRITE ${nsis_files}
    "; Written by cmake/windows-package.cmake from ${stage}.\n"
    "!define PAIRLET_INSTALLED_KB ${total_kb}\n"
    "!macro PairletInstallFiles\n${install}!macroend\n"
    "!macro PairletUninstallFiles\n${uninstall}!macroend\n")
  return()
endif()

set(package_dir ${CMAKE_BINARY_DIR}/windows-package)
set(PAIRLET_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/pairlet-${PROJECT_VERSION}-windows.zip)
set(PAIRLET_WINDOWS_SETUP ${CMAKE_BINARY_DIR}/pairlet-${PROJECT_VERSION}-windows-setup.exe)

# What the staging script needs, with the generator expressions resolved.
set(binaries $<TARGET_FILE_NAME:pairlet> $<TARGET_FILE_NAME:pairlet-batch>
             ${PAIRLET_MINGW_RUNTIME_DLLS})
foreach(dll ${PAIRLET_QT_DLLS})
  list(APPEND binaries "$<PATH:GET_FILENAME,${dll}>")
endforeach()
foreach(plugin ${PAIRLET_QT_PLUGINS})
  string(REPLACE ":" ";" plugin ${plugin})
  list(GET plugin 0 folder)
  list(GET plugin 1 target)
  list(APPEND binaries ${folder}/$<TARGET_FILE_NAME:Qt6::${target}>)
endforeach()
set(PAIRLET_PACKAGE_CONFIG ${package_dir}/stage-config.cmake)
file(GENERATE OUTPUT ${PAIRLET_PACKAGE_CONFIG} CONTENT
"set(stage [[${package_dir}/Pairlet]])
set(bin [[${CMAKE_RUNTIME_OUTPUT_DIRECTORY}]])
set(strip [[${CMAKE_STRIP}]])
set(binaries [[${binaries}]])
set(readme [[${PROJECT_SOURCE_DIR}/packaging/windows/README.txt]])
set(PROJECT_VERSION [[${PROJECT_VERSION}]])
set(nsis_files [[${package_dir}/files.nsh]])
")

# Staged afresh each time a package is made: it takes a few seconds, and
# whatever the output folder holds then is what goes in.
add_custom_target(pairlet_windows_stage
  COMMAND ${CMAKE_COMMAND} -DPAIRLET_PACKAGE_CONFIG=${PAIRLET_PACKAGE_CONFIG}
          -P ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Staging the Windows package in ${package_dir}/Pairlet"
  VERBATIM)
add_dependencies(pairlet_windows_stage pairlet pairlet-batch pairlet_qt_runtime)

add_custom_target(pairlet-windows-zip
  COMMAND ${CMAKE_COMMAND} -E rm -f ${PAIRLET_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${PAIRLET_WINDOWS_ZIP} --format=zip Pairlet
  WORKING_DIRECTORY ${package_dir}
  COMMENT "Packing ${PAIRLET_WINDOWS_ZIP}"
  VERBATIM)
add_dependencies(pairlet-windows-zip pairlet_windows_stage)

# Debian's nsis package has makensis; without it the installer alone cannot
# be made, and its target says why.
find_program(PAIRLET_MAKENSIS makensis)
if(PAIRLET_MAKENSIS)
  set(icon_option)
  if(DEFINED PAIRLET_ICO)
    set(icon_option -DPAIRLET_ICON=${PAIRLET_ICO})
  endif()
  add_custom_target(pairlet-windows-installer
    COMMAND ${CMAKE_COMMAND} -E rm -f ${PAIRLET_WINDOWS_SETUP}
    COMMAND ${PAIRLET_MAKENSIS} -V2 -INPUTCHARSET UTF8
            -DPAIRLET_VERSION=${PROJECT_VERSION}
            -DPAIRLET_FILES=${package_dir}/files.nsh
            -DPAIRLET_OUTFILE=${PAIRLET_WINDOWS_SETUP}
            ${icon_option}
            ${PROJECT_SOURCE_DIR}/packaging/windows/pairlet.nsi
    COMMENT "Making ${PAIRLET_WINDOWS_SETUP} with makensis"
    VERBATIM)
else()
  add_custom_target(pairlet-windows-installer
    COMMAND ${CMAKE_COMMAND} -E echo "makensis was not found: install Debian's nsis package"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
add_dependencies(pairlet-windows-installer pairlet_windows_stage)
