# The result page into all 50 languages beside its floor, and a one-page program for counting
# system calls. Dictionary creations and lookups are wrapped at the link so that the design's
# calls of a page can be recorded while the program builds it (pagina_gravador.h); the file
# calls are counted the same way. The program's code stays as it is.
if(TARGET lumbrisa_bench_piso AND TARGET lumbrisa_pagina)
  set(LUMBRISA_BENCH_GRAVADOR_WRAP
    -Wl,--wrap=_ZN8lumbrisa11TDicionarioC1ERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE
    -Wl,--wrap=_ZN8lumbrisa11TDicionario15ChavesDaPalavraENSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERNS_12TIntegerListE
    -Wl,--wrap=_ZN8lumbrisa11TDicionario15EntradasDaChaveEiRNS_11TStringListES2_)

  add_executable(bench_pagina ${CMAKE_CURRENT_SOURCE_DIR}/bench_pagina.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/pagina_gravador.cpp ${LUMBRISA_BENCH_COMUM})
  target_link_libraries(bench_pagina PRIVATE lumbrisa_bench_piso lumbrisa_pagina lumbrisa_dicwriter
    benchmark::benchmark)
  target_link_options(bench_pagina PRIVATE ${LUMBRISA_BENCH_GRAVADOR_WRAP} ${LUMBRISA_BENCH_CHAMADAS_WRAP})

  add_executable(pagina_chamadas ${CMAKE_CURRENT_SOURCE_DIR}/pagina_chamadas.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/pagina_gravador.cpp)
  target_link_libraries(pagina_chamadas PRIVATE lumbrisa_bench_piso lumbrisa_pagina lumbrisa_dicwriter)
  target_link_options(pagina_chamadas PRIVATE ${LUMBRISA_BENCH_GRAVADOR_WRAP})
endif()
