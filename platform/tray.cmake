# The notification-area icon and its painted popup menu.
target_sources(lumbrisa_platform_qt PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/trayicon.h
  ${CMAKE_CURRENT_SOURCE_DIR}/trayicon.cpp
)
