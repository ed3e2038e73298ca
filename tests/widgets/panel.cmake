lumadeck_add_test(NAME tst_gradientpanel SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_gradientpanel.cpp LIBS lumadeck_panel)
