# The result page into all 50 languages. Opens and dictionary creations are counted by
# wrapping them at the link, so the program's code stays as it is.
if(TARGET lumbrisa_dicwriter AND TARGET benchmark::benchmark)
  add_executable(bench_pagina ${CMAKE_CURRENT_SOURCE_DIR}/bench_pagina.cpp)
  target_link_libraries(bench_pagina PRIVATE lumbrisa_pagina lumbrisa_dicwriter benchmark::benchmark)
  target_link_options(bench_pagina PRIVATE
    -Wl,--wrap=open -Wl,--wrap=open64 -Wl,--wrap=openat
    -Wl,--wrap=_ZN8lumbrisa11TDicionarioC1ERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE)
endif()
