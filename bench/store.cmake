# The store's lookups beside their floors, and a one-lookup program for counting system calls.
if(TARGET lumbrisa_dicwriter AND TARGET benchmark::benchmark)
  add_executable(bench_store ${CMAKE_CURRENT_SOURCE_DIR}/bench_store.cpp)
  target_link_libraries(bench_store PRIVATE lumbrisa_dictionary lumbrisa_dicwriter benchmark::benchmark)
  target_link_options(bench_store PRIVATE -Wl,--wrap=open -Wl,--wrap=pread -Wl,--wrap=close)

  add_executable(store_lookup ${CMAKE_CURRENT_SOURCE_DIR}/store_lookup.cpp)
  target_link_libraries(store_lookup PRIVATE lumbrisa_dictionary lumbrisa_dicwriter)
endif()
