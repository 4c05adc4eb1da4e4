# The Qt DLLs that the cross-built window program loads, copied beside it in
# the output folder, the plugins in the folders beside it where Qt looks for
# them (platforms/ and styles/ of the program's folder), so that Wine (and
# Windows) find them as they find the MinGW runtime (mingw-runtime.cmake),
# and Qt's Japanese translations.
set(PAIRLET_QT_DLLS)
foreach(module Core Gui Widgets)
  list(APPEND PAIRLET_QT_DLLS $<TARGET_FILE:Qt6::${module}>)
endforeach()

# The platform plugin is what every Qt program needs on Windows; the style
# plugin gives the windows the look of the system's own controls, and is
# there only when Qt was built with it.
set(PAIRLET_QT_PLUGINS platforms:QWindowsIntegrationPlugin)
if(TARGET Qt6::QWindowsVistaStylePlugin)
  list(APPEND PAIRLET_QT_PLUGINS styles:QWindowsVistaStylePlugin)
endif()

set(copy_each)
foreach(plugin ${PAIRLET_QT_PLUGINS})
  string(REPLACE ":" ";" plugin ${plugin})
  list(GET plugin 0 folder)
  list(GET plugin 1 target)
  list(APPEND copy_each
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${folder}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Qt6::${target}>
            ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${folder}/)
endforeach()
# Qt's own texts (the buttons and dialogs it makes) in Japanese: Debian's
# translation files serve Windows as they are. The window program looks for
# them where QLibraryInfo says, which qt.conf makes the translations/ folder
# beside the program (without it, Qt would look in the folder above).
set(PAIRLET_QT_TRANSLATION /usr/share/qt6/translations/qtbase_ja.qm)
if(NOT EXISTS ${PAIRLET_QT_TRANSLATION})
  message(FATAL_ERROR "Qt's Japanese translations are missing: install qt6-translations-l10n")
endif()
file(WRITE ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/qt.conf "[Paths]\nPrefix = .\nTranslations = translations\n")
list(APPEND copy_each
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PAIRLET_QT_TRANSLATION}
          ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations/)

add_custom_target(pairlet_qt_runtime ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PAIRLET_QT_DLLS} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/
  ${copy_each}
  COMMENT "Copying the Qt DLLs and plugins beside the programs"
  VERBATIM)
add_dependencies(pairlet pairlet_qt_runtime)
