# The Qt DLLs that the cross-built window program loads, copied beside it in
# the output folder, and the plugins in the folders beside it where Qt looks
# for them (platforms/ and styles/ of the program's folder), so that Wine
# (and Windows) find them as they find the MinGW runtime (mingw-runtime.cmake).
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
add_custom_target(pairlet_qt_runtime ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PAIRLET_QT_DLLS} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/
  ${copy_each}
  COMMENT "Copying the Qt DLLs and plugins beside the programs"
  VERBATIM)
add_dependencies(pairlet pairlet_qt_runtime)
