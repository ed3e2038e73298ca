# The simple HTML engine and the real-time marquee.
lumadeck_add_test(NAME tst_simplehtml SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_simplehtml.cpp LIBS lumadeck_widgets)
lumadeck_add_test(NAME tst_marquee SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_marquee.cpp LIBS lumadeck_widgets)
