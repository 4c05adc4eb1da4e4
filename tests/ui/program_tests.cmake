# Tests that start the real window program.

# The window program as pairlet starts it, with a watcher that answers the
# settings message, waits until the main window is on the screen and quits.
add_executable(pairlet_start_watch ${CMAKE_CURRENT_SOURCE_DIR}/ui/start_watch_main.cpp)
target_link_libraries(pairlet_start_watch PRIVATE pairlet_ui)
add_dependencies(pairlet_start_watch pairlet_help)

# Starts it as pairlet from a fresh folder (no settings file yet) on a virtual
# X display through the xcb platform, so that a missing runtime package fails.
add_test(NAME pairlet_starts_under_xvfb
    COMMAND bash -c [=[
      set -u
      dir=$(mktemp -d)
      trap 'rm -rf "$dir"' EXIT
      cp "$1" "$dir/pairlet"
      cp "$2" "$dir"/
      out=$(timeout 60 "$3" -a env QT_QPA_PLATFORM=xcb "$dir/pairlet" 2>&1)
      rc=$?
      echo "$out"
      [ "$rc" -eq 0 ] || exit "$rc"
      echo "$out" | grep -q '^shown: Pairlet' || exit 1
    ]=] smoke $<TARGET_FILE:pairlet_start_watch> ${CMAKE_BINARY_DIR}/bin/Pairlet.html xvfb-run)
# xvfb-run -a picks the first free display number, and two of them started
# at once can pick the same one: the tests that start one take turns.
set_tests_properties(pairlet_starts_under_xvfb PROPERTIES TIMEOUT 90 RESOURCE_LOCK x_display)


# pairlet --view as git's diff tool, driven by a real git on a virtual display.
add_test(NAME pairlet_view_as_git_difftool
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/ui/git/difftool_test.sh $<TARGET_FILE:pairlet>
            ${CMAKE_BINARY_DIR}/bin/Pairlet.html)
set_tests_properties(pairlet_view_as_git_difftool PROPERTIES TIMEOUT 120 RESOURCE_LOCK x_display)
