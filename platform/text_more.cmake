# Further text-side platform units (settings file, program path, single instance).
target_sources(lumbrisa_platform_text PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/inifile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/singleinstance.cpp
)
