# Install rules (cmake --install): the programs in bin/, the help file in
# share/pairlet/ (where an installed program looks for it, beside ../bin), the
# desktop entry, the icons, the AppStream metainfo, the man pages and the
# package's copyright and changelog.
#
# bin/ beside share/pairlet/ is also what tells the programs that they are
# installed (platform/app_places.h), so share/pairlet/ is laid down with every
# install, the batch command's alone included.
include(GNUInstallDirs)

set(PAIRLET_APP_ID org.example.Pairlet)
set(PAIRLET_DATA_DIR ${CMAKE_SOURCE_DIR}/data)
set(PAIRLET_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
find_program(PAIRLET_GZIP gzip REQUIRED)
find_program(PAIRLET_HELP2MAN help2man REQUIRED)

# A compressed copy of a file, as Debian keeps man pages and changelogs:
# gzip -9n leaves no name or time stamp inside, so the bytes are reproducible.
function(pairlet_gzip source output)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${PAIRLET_GZIP} -9nc ${source} > ${output}
    DEPENDS ${source} VERBATIM)
endfunction()

# The man page of a program, made from its --help and --version in English.
function(pairlet_man_page program summary)
  set(page ${PAIRLET_GENERATED_DIR}/man/${program}.1)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PAIRLET_GENERATED_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C LANG=C
            ${PAIRLET_HELP2MAN} --no-info --section=1 --name=${summary}
            --include=${PAIRLET_DATA_DIR}/pairlet.h2m --output=${page} $<TARGET_FILE:${program}>
    DEPENDS ${program} ${PAIRLET_DATA_DIR}/pairlet.h2m VERBATIM)
  pairlet_gzip(${page} ${page}.gz)
  add_custom_target(${program}_man ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

install(TARGETS pairlet-batch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/help/Pairlet.html DESTINATION ${CMAKE_INSTALL_DATADIR}/pairlet)
pairlet_man_page(pairlet-batch "compare two text files and write a side-by-side result file")

set(PAIRLET_CHANGELOG ${PAIRLET_GENERATED_DIR}/changelog.gz)
pairlet_gzip(${PAIRLET_DATA_DIR}/changelog ${PAIRLET_CHANGELOG})
add_custom_target(pairlet_changelog ALL DEPENDS ${PAIRLET_CHANGELOG})
install(FILES ${PAIRLET_DATA_DIR}/copyright ${PAIRLET_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/pairlet)

if(PAIRLET_BUILD_UI)
  install(TARGETS pairlet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  pairlet_man_page(pairlet "compare two text files line by line in a window")
  install(FILES ${PAIRLET_DATA_DIR}/${PAIRLET_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PAIRLET_DATA_DIR}/${PAIRLET_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # The icon: the SVG as drawn, and the PNGs that ui/ renders from it.
  install(DIRECTORY ${PAIRLET_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  install(FILES ${PAIRLET_DATA_DIR}/icons/${PAIRLET_APP_ID}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
