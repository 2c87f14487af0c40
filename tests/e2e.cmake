# The real program in a real X server: each check starts its own Xvfb with icewm, copies the
# program beside a data folder it makes with the dictionary writer, and drives it with
# xdotool and xclip as a person would. The tools come from scripts/setup.
if(TARGET lumbrisa AND TARGET lumbrisa-dicwriter)
  # The end-of-session check ends the session through a small X session manager of its own.
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(XSMP REQUIRED IMPORTED_TARGET sm ice)
  add_executable(lumbrisa-gerente-de-sessao ${CMAKE_CURRENT_SOURCE_DIR}/e2e/gerente_de_sessao.cpp)
  target_link_libraries(lumbrisa-gerente-de-sessao PRIVATE PkgConfig::XSMP)
  set(_mais_fim_de_sessao $<TARGET_FILE:lumbrisa-gerente-de-sessao>)

  foreach(_check palavra frase segunda_instancia configuracao fim_de_sessao ocupada sem_gerente sem_bandeja barra_de_tarefas)
    add_test(NAME e2e_${_check}
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${_check}.sh
              $<TARGET_FILE:lumbrisa> $<TARGET_FILE:lumbrisa-dicwriter> ${_mais_${_check}})
    set_tests_properties(e2e_${_check} PROPERTIES TIMEOUT 120 LABELS e2e)
  endforeach()
endif()
