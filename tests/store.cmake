# The dictionary store and its writer. The store's tests see every open and close the store
# makes: open, close, stat, fstat and pread are wrapped at the link.
lumbrisa_test(test_intlist SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_intlist.cpp LIBS lumbrisa_dictionary)
lumbrisa_test(test_lumbrisa_uteis
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_lumbrisa_uteis.cpp ${CMAKE_CURRENT_SOURCE_DIR}/store_aberturas.cpp
  LIBS lumbrisa_dictionary)
target_link_options(test_lumbrisa_uteis PRIVATE
  -Wl,--wrap=open -Wl,--wrap=close -Wl,--wrap=stat -Wl,--wrap=fstat -Wl,--wrap=pread)
if(TARGET lumbrisa_dicwriter)
  lumbrisa_test(test_dicwriter SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_dicwriter.cpp
    LIBS lumbrisa_dicwriter lumbrisa_dictionary)
  add_dependencies(test_dicwriter lumbrisa-dicwriter)
  target_compile_definitions(test_dicwriter PRIVATE LUMBRISA_DICWRITER="$<TARGET_FILE:lumbrisa-dicwriter>")
endif()
