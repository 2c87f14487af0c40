# The window's rules without a screen, the tray menu's strip, and the tray icon with its menu.
lumbrisa_test(test_regras SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_regras.cpp LIBS lumbrisa_regras)
lumbrisa_test(test_margem QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_margem.cpp LIBS lumbrisa_margem)
lumbrisa_test(test_trayicon QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_trayicon.cpp
  LIBS lumbrisa_platform_qt lumbrisa_margem)
