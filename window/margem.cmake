# The tray menu's strip painter (Qt Gui painting, the word passes through the program's text
# conversion).
add_library(lumbrisa_margem STATIC ${CMAKE_CURRENT_SOURCE_DIR}/margem.cpp)
target_include_directories(lumbrisa_margem PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(lumbrisa_margem PUBLIC lumbrisa_platform_qt Qt6::Gui)
