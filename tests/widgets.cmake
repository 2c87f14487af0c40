# The Qt stand-ins of the platform: error report and message boxes, bitmaps, the HTML view,
# the buttons and the input box.
lumbrisa_test(test_application QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_application.cpp LIBS lumbrisa_platform_qt)
lumbrisa_test(test_bitmap QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_bitmap.cpp LIBS lumbrisa_platform_qt)
lumbrisa_test(test_htmlviewer QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_htmlviewer.cpp LIBS lumbrisa_platform_qt)
lumbrisa_test(test_gradbtn QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_gradbtn.cpp LIBS lumbrisa_platform_qt)
lumbrisa_test(test_memo QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_memo.cpp LIBS lumbrisa_platform_qt)
target_compile_definitions(test_bitmap PRIVATE BANDEIRAS_DO_PROGRAMA="${CMAKE_SOURCE_DIR}/dados/flags")
# Windows disabled without a change of look.
lumbrisa_test(test_enablewindow QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_enablewindow.cpp LIBS lumbrisa_platform_qt)
lumbrisa_test(test_sessao QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_sessao.cpp LIBS lumbrisa_platform_qt)
