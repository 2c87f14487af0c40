# Windows as the desktop the program was designed on treats them: disabled without a change
# of look, in step with the display server, owned ones without a task-bar button.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
target_sources(lumbrisa_platform_qt PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/enablewindow.h
  ${CMAKE_CURRENT_SOURCE_DIR}/enablewindow.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/displaysync.h
  ${CMAKE_CURRENT_SOURCE_DIR}/displaysync.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/wmhints.h
  ${CMAKE_CURRENT_SOURCE_DIR}/wmhints.cpp
)
target_link_libraries(lumbrisa_platform_qt PRIVATE PkgConfig::XCB)
