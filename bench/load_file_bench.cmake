# The whole-file load's benchmark program (run by hand): not part of the
# default build.
add_executable(pairlet_load_file_bench EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/bench/load_file_bench.cpp)
target_link_libraries(pairlet_load_file_bench PRIVATE pairlet_core)
