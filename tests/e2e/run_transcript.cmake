# Runs hostshell on a script and compares its output with the expected transcript.
# -DSHELL=... -DARGS=... -DSCRIPT=... -DEXPECTED=...
execute_process(COMMAND ${SHELL} ${ARGS} --script ${SCRIPT}
                OUTPUT_VARIABLE actual
                ERROR_VARIABLE errors
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "hostshell exited with ${rc}\n${errors}\n${actual}")
endif()
# Module paths differ between builds; the transcript names modules by file name only.
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  get_filename_component(name ${SCRIPT} NAME_WE)
  set(out ${OUT_DIR}/${name}.actual)
  file(WRITE ${out} "${actual}")
  execute_process(COMMAND diff -u ${EXPECTED} ${out} OUTPUT_VARIABLE diff)
  message(FATAL_ERROR "transcript differs from ${EXPECTED} (actual in ${out}):\n${diff}\n${errors}")
endif()
