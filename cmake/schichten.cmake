# The libraries depend one way: core <- widgets <- editor, distribution <- scalenet <- main.
# Each library has a layer; a library may link only libraries of a lower layer, so a
# window library cannot reach up into the one that uses it and no two depend on each
# other. Configuring fails when a link breaks that order.
set(LUMADECK_SCHICHTEN
  lumadeck_picture=0 lumadeck_zeitraum=0 lumadeck_core=1
  lumadeck_panel=2 lumadeck_widgets=3
  lumadeck_editor=4 lumadeck_distribution=4 lumadeck_netscan=4 lumadeck_player=4
  lumadeck_editorwnd=5 lumadeck_distributionwnd=5
  lumadeck_scalenet=6
  lumadeck_mainwnd=7)

function(lumadeck_schicht bibliothek ergebnis)
  set(${ergebnis} "" PARENT_SCOPE)
  foreach(eintrag ${LUMADECK_SCHICHTEN})
    string(REPLACE "=" ";" paar "${eintrag}")
    list(GET paar 0 name)
    list(GET paar 1 schicht)
    if(name STREQUAL bibliothek)
      set(${ergebnis} ${schicht} PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

function(lumadeck_pruefe_schichten)
  foreach(eintrag ${LUMADECK_SCHICHTEN})
    string(REPLACE "=" ";" paar "${eintrag}")
    list(GET paar 0 bibliothek)
    list(GET paar 1 schicht)
    if(NOT TARGET ${bibliothek})
      continue()
    endif()
    get_target_property(direkt ${bibliothek} LINK_LIBRARIES)
    get_target_property(schnittstelle ${bibliothek} INTERFACE_LINK_LIBRARIES)
    string(REGEX MATCHALL "lumadeck_[a-z]+" gelinkt "${direkt};${schnittstelle}")
    list(REMOVE_DUPLICATES gelinkt)
    foreach(ziel ${gelinkt})
      lumadeck_schicht(${ziel} zielschicht)
      if(zielschicht STREQUAL "")
        message(FATAL_ERROR "${bibliothek} links ${ziel}, which has no layer in cmake/schichten.cmake")
      endif()
      if(NOT zielschicht LESS schicht)
        message(FATAL_ERROR "${bibliothek} (layer ${schicht}) links ${ziel} (layer ${zielschicht}): "
                            "a library may link only libraries of a lower layer")
      endif()
    endforeach()
  endforeach()
endfunction()
