# Window rules decided without a screen; no Qt, so they test without a display.
add_library(lumbrisa_regras STATIC ${CMAKE_CURRENT_SOURCE_DIR}/regras.cpp)
target_include_directories(lumbrisa_regras PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(lumbrisa_regras PUBLIC lumbrisa_platform_text)
