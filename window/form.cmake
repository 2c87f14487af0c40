# The main and status windows over Qt (library lumbrisa_window), with the window's pictures.
add_library(lumbrisa_window STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/lumbrisa_status.h
  ${CMAKE_CURRENT_SOURCE_DIR}/lumbrisa_status.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/lumbrisa_traducao.h
  ${CMAKE_CURRENT_SOURCE_DIR}/lumbrisa_traducao.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/lumbrisa_traducao_copia.cpp
)
target_sources(lumbrisa_window PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/resources.qrc)
set_target_properties(lumbrisa_window PROPERTIES AUTOMOC ON AUTORCC ON)
target_include_directories(lumbrisa_window PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(lumbrisa_window PUBLIC lumbrisa_platform_qt lumbrisa_dictionary)
foreach(part lumbrisa_pagina lumbrisa_regras lumbrisa_margem)
  if(TARGET ${part})
    target_link_libraries(lumbrisa_window PUBLIC ${part})
  endif()
endforeach()
