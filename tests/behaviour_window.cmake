# The main window at work, offscreen over a program folder the tests write: translating,
# heights, modes, dragging, the tray, closing, starting hidden, and the flags in the lists.
lumbrisa_test(test_comportamento QT
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_comportamento.cpp ${CMAKE_CURRENT_SOURCE_DIR}/test_bandeiras.cpp
  LIBS lumbrisa_window lumbrisa_dicwriter)
# Captions from the interface texts: plain text with the access-key "&", as the data writes them.
lumbrisa_test(test_legendas QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_legendas.cpp
  LIBS lumbrisa_window lumbrisa_dicwriter)
