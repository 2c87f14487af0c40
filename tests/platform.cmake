lumbrisa_test(test_ansi SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_ansi.cpp LIBS lumbrisa_platform_text)
lumbrisa_test(test_stringlist SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_stringlist.cpp LIBS lumbrisa_platform_text)
# The settings test kills a real writer process at each step of its write.
add_executable(settings_writer ${CMAKE_CURRENT_SOURCE_DIR}/settings_writer.cpp)
target_link_libraries(settings_writer PRIVATE lumbrisa_platform_text)
lumbrisa_test(test_inifile SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_inifile.cpp LIBS lumbrisa_platform_text)
add_dependencies(test_inifile settings_writer)
target_compile_definitions(test_inifile PRIVATE SETTINGS_WRITER="$<TARGET_FILE:settings_writer>")

# The single-instance check runs real rival processes: the probe takes the lock for them.
add_executable(instance_probe ${CMAKE_CURRENT_SOURCE_DIR}/instance_probe.cpp)
target_link_libraries(instance_probe PRIVATE lumbrisa_platform_text)
lumbrisa_test(test_singleinstance SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_singleinstance.cpp LIBS lumbrisa_platform_text)
add_dependencies(test_singleinstance instance_probe)
target_compile_definitions(test_singleinstance PRIVATE INSTANCE_PROBE="$<TARGET_FILE:instance_probe>")
