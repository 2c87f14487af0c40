# The current printer and the print dialog.
target_sources(lumbrisa_platform_qt PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/printing.h
  ${CMAKE_CURRENT_SOURCE_DIR}/printing.cpp
)
