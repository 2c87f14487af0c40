# Qt widget stand-ins; the library exists even before its first source lands.
add_library(lumbrisa_platform_qt STATIC ${CMAKE_CURRENT_SOURCE_DIR}/qtext.cpp)
set_target_properties(lumbrisa_platform_qt PROPERTIES AUTOMOC ON AUTORCC ON)
target_include_directories(lumbrisa_platform_qt PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(lumbrisa_platform_qt PUBLIC lumbrisa_platform_text Qt6::Widgets Qt6::PrintSupport)
