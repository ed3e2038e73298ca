# Colour box, font list, picture preview frame and the shared thumbnail model.
lumadeck_add_test(NAME tst_dialogteile SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dialogteile.cpp LIBS lumadeck_widgets)
