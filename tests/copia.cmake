# Printing of the HTML view and the current printer; the copy and print buttons of the main
# window. Both read the PDF files they print back with the poppler tools.
lumbrisa_test(test_impressao QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_impressao.cpp LIBS lumbrisa_platform_qt)
lumbrisa_test(test_copia QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_copia.cpp LIBS lumbrisa_window)
