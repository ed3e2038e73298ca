# Splitter grip, refined tree, folder browser and info window.
lumadeck_add_test(NAME tst_refinements SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_refinements.cpp LIBS lumadeck_widgets)
