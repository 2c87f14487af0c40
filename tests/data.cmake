# The sample data as the build leaves it beside the executable; needs the dictionary writer.
if(TARGET lumbrisa_dados AND TARGET lumbrisa-dicwriter)
  lumbrisa_test(test_dados SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_dados.cpp
    LIBS lumbrisa_dictionary lumbrisa_platform_text)
  target_compile_definitions(test_dados PRIVATE
    LUMBRISA_DADOS_DIR="${LUMBRISA_DADOS_DIR}"
    LUMBRISA_FONTES_DIR="${CMAKE_SOURCE_DIR}/dados/fontes")
  add_dependencies(test_dados lumbrisa_dados)
endif()
