# Runs the constant generator: with WRITE=ON it rewrites the committed header,
# otherwise (as a test) it fails unless the committed header is exactly what
# the generator writes today.
execute_process(COMMAND ${GENERATOR} OUTPUT_VARIABLE generated RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the generator failed (status ${status})")
endif()
if(WRITE)
  file(WRITE ${COMMITTED} "${generated}")
  return()
endif()
file(READ ${COMMITTED} committed)
if(NOT generated STREQUAL committed)
  message(FATAL_ERROR "${COMMITTED} differs from the output of its generator; "
                      "rebuild the target regenerate_elementary_constants")
endif()
