# The viewer's benchmark program (bench/viewer_bench.sh builds and runs it):
# not part of the default build.
add_executable(pairlet_viewer_bench EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/bench/viewer_bench.cpp)
target_link_libraries(pairlet_viewer_bench PRIVATE pairlet_ui)
