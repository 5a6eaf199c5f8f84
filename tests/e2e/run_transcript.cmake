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
# Paths the host shows for files beside the script (drive C: is the real file system there)
# are written as <scenarios>, so the transcript does not depend on where the tree lies.
get_filename_component(script_dir ${SCRIPT} DIRECTORY)
string(REPLACE "/" "\\" host_dir "C:${script_dir}")
string(REPLACE "${host_dir}" "<scenarios>" actual "${actual}")
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  get_filename_component(name ${SCRIPT} NAME_WE)
  set(out ${OUT_DIR}/${name}.actual)
  file(WRITE ${out} "${actual}")
  execute_process(COMMAND diff -u ${EXPECTED} ${out} OUTPUT_VARIABLE diff)
  message(FATAL_ERROR "transcript differs from ${EXPECTED} (actual in ${out}):\n${diff}\n${errors}")
endif()
