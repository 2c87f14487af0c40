# The main window's set-up and shut-down over real files, and the status window.
lumbrisa_test(test_traducao QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_traducao.cpp LIBS lumbrisa_window)
lumbrisa_test(test_status QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_status.cpp LIBS lumbrisa_window)
