# The result page. Its fixtures are written with the dictionary writer.
if(TARGET lumbrisa_dicwriter)
  lumbrisa_test(test_pagina SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_pagina.cpp
    LIBS lumbrisa_pagina lumbrisa_dicwriter)
endif()
