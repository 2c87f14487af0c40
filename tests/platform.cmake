lumbrisa_test(test_ansi SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_ansi.cpp LIBS lumbrisa_platform_text)
lumbrisa_test(test_stringlist SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_stringlist.cpp LIBS lumbrisa_platform_text)
