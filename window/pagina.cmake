# The result page: plain code with no Qt, tested byte for byte; the window library links it.
add_library(lumbrisa_pagina STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/pagina.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/pagina_palavra.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/pagina_frase.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/pagina_esperanto.cpp
)
target_include_directories(lumbrisa_pagina PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(lumbrisa_pagina PUBLIC lumbrisa_dictionary)
