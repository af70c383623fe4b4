# Each library sees its own folder's headers and those of the libraries it links, nothing
# more: its folder is put on the include path through a directory of its own in the build
# tree that holds one link to it, so an include of a folder above fails to compile.
#   ventaro_layer(target folder [HEADERS h...])   HEADERS: only these files of the folder
function(ventaro_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "HEADERS")
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  if(layer_HEADERS)
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header ${layer_HEADERS})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${header} ${root}/${folder}/${header}
           SYMBOLIC)
    endforeach()
  else()
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
