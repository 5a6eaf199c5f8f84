# Runs hostshell on a script and compares its output with the expected transcript.
# -DSHELL=... -DARGS=... -DSCRIPT=... -DEXPECTED=...
# A script that writes files names its folder <work>: a fresh folder of the build tree for
# this scenario, shown as <work> in the transcript.
get_filename_component(name ${SCRIPT} NAME_WE)
file(READ ${SCRIPT} script_text)
set(run_script ${SCRIPT})
if(script_text MATCHES "<work>")
  set(work_dir ${OUT_DIR}/${name}.work)
  file(REMOVE_RECURSE ${work_dir})
  file(MAKE_DIRECTORY ${work_dir})
  string(REPLACE "/" "\\" work_host "C:${work_dir}")
  string(REPLACE "<work>" "${work_host}" script_text "${script_text}")
  set(run_script ${work_dir}/${name}.scr)
  file(WRITE ${run_script} "${script_text}")
endif()
execute_process(COMMAND ${SHELL} ${ARGS} --script ${run_script}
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
if(work_host)
  string(REPLACE "${work_host}" "<work>" actual "${actual}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  set(out ${OUT_DIR}/${name}.actual)
  file(WRITE ${out} "${actual}")
  execute_process(COMMAND diff -u ${EXPECTED} ${out} OUTPUT_VARIABLE diff)
  message(FATAL_ERROR "transcript differs from ${EXPECTED} (actual in ${out}):\n${diff}\n${errors}")
endif()
