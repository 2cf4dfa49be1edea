# Packs an atlas's single pictures again and fails when the result differs from the shipped
# files, so the atlases in resources/ never drift from their editable sources.
#   cmake -DPACK=<atlas-pack> -DART=<folder of pictures> -DSHIPPED=<resources/SpriteAtlas/Name> -DOUT=<scratch base> -P CheckAtlas.cmake
execute_process(COMMAND ${PACK} ${ART} ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "atlas-pack failed on ${ART}")
endif()
foreach(ext .png .atlas.json)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}${ext} ${SHIPPED}${ext} RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    message(FATAL_ERROR "${SHIPPED}${ext} is out of date; regenerate it with: atlas-pack ${ART} ${SHIPPED}")
  endif()
endforeach()
message(STATUS "${SHIPPED} matches its pictures")
