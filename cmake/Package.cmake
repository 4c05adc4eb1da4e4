# The Debian package: cpack -G DEB in the build folder makes
# pairlet_<version>_amd64.deb from the install rules. Its library
# dependencies are computed from the binaries (dpkg-shlibdeps); the Japanese
# font, Qt's Japanese translations and Qt's X11 platform are named because
# nothing links them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pairlet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Pairlet Team <pairlet-team@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compare two text files line by line, side by side")
# One text: a list of quoted pieces would be joined with ";".
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Pairlet compares two text files line by line and writes a side-by-side\n"
    "result file: every row shows the line of the first file, a mark saying\n"
    "whether the row is the same, only on the left, only on the right or\n"
    "modified, and the line of the second file. Its windows and messages are\n"
    "Japanese. It reads CP932 (Windows Shift_JIS), UTF-8, UTF-16, EUC-JP and\n"
    "ISO-2022-JP text and writes its result in CP932 or UTF-8. The batch\n"
    "command pairlet-batch writes the same result file from scripts.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://example.org/pairlet)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-translations-l10n, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)

# The package test builds, checks and unpacks the package, and installs it on
# a clean Debian system (tests/package/package_test.sh).
if(PAIRLET_BUILD_UI)
  add_test(NAME package_installs_and_runs
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/package_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
  # The first run makes the clean system it installs into, a download of a
  # few minutes; later runs take about a minute. Status 77: no root, so no
  # install (the rest has run).
  set_tests_properties(package_installs_and_runs PROPERTIES TIMEOUT 1500 SKIP_RETURN_CODE 77
    RESOURCE_LOCK x_display)  # its X display, as tests/ui/program_tests.cmake says
endif()
