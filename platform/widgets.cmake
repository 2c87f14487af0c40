# Qt widget stand-ins for the desktop components the windows are made of.
add_library(lumbrisa_platform_qt STATIC ${CMAKE_CURRENT_SOURCE_DIR}/qtext.cpp)
set_target_properties(lumbrisa_platform_qt PROPERTIES AUTOMOC ON AUTORCC ON)
target_include_directories(lumbrisa_platform_qt PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(lumbrisa_platform_qt PUBLIC lumbrisa_platform_text Qt6::Widgets Qt6::PrintSupport)
# Application title and error report, message boxes, and the controls the windows are made of.
target_sources(lumbrisa_platform_qt PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/application.h
  ${CMAKE_CURRENT_SOURCE_DIR}/application.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/msgbox.h
  ${CMAKE_CURRENT_SOURCE_DIR}/msgbox.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/appevents.h
  ${CMAKE_CURRENT_SOURCE_DIR}/appevents.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bitmap.h
  ${CMAKE_CURRENT_SOURCE_DIR}/bitmap.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gradbtn.h
  ${CMAKE_CURRENT_SOURCE_DIR}/gradbtn.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/htmlviewer.h
  ${CMAKE_CURRENT_SOURCE_DIR}/htmlviewer.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/label.h
  ${CMAKE_CURRENT_SOURCE_DIR}/label.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/memo.h
  ${CMAKE_CURRENT_SOURCE_DIR}/memo.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sessao.h
  ${CMAKE_CURRENT_SOURCE_DIR}/sessao.cpp
)
include(${CMAKE_CURRENT_SOURCE_DIR}/tray.cmake OPTIONAL)
include(${CMAKE_CURRENT_SOURCE_DIR}/printing.cmake OPTIONAL)
include(${CMAKE_CURRENT_SOURCE_DIR}/windowing.cmake OPTIONAL)
