# The real program in a real X server: each check starts its own Xvfb with icewm, copies the
# program beside a data folder it makes with the dictionary writer, and drives it with
# xdotool and xclip as a person would. The tools come from scripts/setup.
if(TARGET lumbrisa AND TARGET lumbrisa-dicwriter)
  foreach(_check palavra frase segunda_instancia configuracao ocupada sem_gerente sem_bandeja barra_de_tarefas)
    add_test(NAME e2e_${_check}
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${_check}.sh
              $<TARGET_FILE:lumbrisa> $<TARGET_FILE:lumbrisa-dicwriter>)
    set_tests_properties(e2e_${_check} PROPERTIES TIMEOUT 120 LABELS e2e)
  endforeach()
endif()
