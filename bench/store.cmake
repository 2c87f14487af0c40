# The store's lookups beside their floors, and a one-lookup program for counting system calls.
if(TARGET lumbrisa_bench_piso)
  add_executable(bench_store ${CMAKE_CURRENT_SOURCE_DIR}/bench_store.cpp ${LUMBRISA_BENCH_COMUM})
  target_link_libraries(bench_store PRIVATE lumbrisa_bench_piso lumbrisa_dictionary lumbrisa_dicwriter
    benchmark::benchmark)
  target_link_options(bench_store PRIVATE ${LUMBRISA_BENCH_CHAMADAS_WRAP})

  add_executable(store_lookup ${CMAKE_CURRENT_SOURCE_DIR}/store_lookup.cpp)
  target_link_libraries(store_lookup PRIVATE lumbrisa_bench_piso lumbrisa_dictionary lumbrisa_dicwriter)
endif()
