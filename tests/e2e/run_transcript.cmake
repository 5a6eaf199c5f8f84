# Runs hostshell on a script and compares its output with the expected transcript.
# -DSHELL=... -DARGS=... -DSCRIPT=... -DEXPECTED=... -DOUT_DIR=... [-DCOPY=file;file]
# Each run works in a folder of its own, made under OUT_DIR and removed when the transcript
# matches (kept with the actual output when it does not), so that two runs of the suite in
# one build tree never meet:
# - with COPY, the script and the files named (beside it) are copied into the run's folder
#   and hostshell runs there, for scenarios that write beside them (the palettes' list files);
# - a script that writes files names its folder <work>: a folder of the run, shown as <work>
#   in the transcript; one that runs elsewhere names the files beside it <scenarios>\name;
# - drawings are opened from copies of this scenario's own: an open drawing is locked, and
#   scenarios run side by side. The copies' folder is shown as the drawings' own.
get_filename_component(name ${SCRIPT} NAME_WE)
get_filename_component(script_dir ${SCRIPT} DIRECTORY)
execute_process(COMMAND mktemp -d ${OUT_DIR}/${name}.XXXXXX
                OUTPUT_VARIABLE run_dir OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "no folder for the run in ${OUT_DIR}")
endif()

set(run_script ${SCRIPT})
set(shell_dir)
if(DEFINED COPY)
  set(shell_dir ${run_dir}/files)
  foreach(file ${name}.scr ${COPY})
    file(COPY ${script_dir}/${file} DESTINATION ${shell_dir})
  endforeach()
  set(run_script ${shell_dir}/${name}.scr)
endif()

file(READ ${run_script} script_text)
if(script_text MATCHES "<work>|<scenarios>")
  set(work_dir ${run_dir}/work)
  file(MAKE_DIRECTORY ${work_dir})
  string(REPLACE "/" "\\" work_host "C:${work_dir}")
  string(REPLACE "/" "\\" scenarios_host "C:${script_dir}")
  string(REPLACE "<work>" "${work_host}" script_text "${script_text}")
  string(REPLACE "<scenarios>" "${scenarios_host}" script_text "${script_text}")
  set(run_script ${work_dir}/${name}.scr)
  file(WRITE ${run_script} "${script_text}")
endif()

set(open_dir ${run_dir}/open)
set(run_args)
set(next_is_drawing OFF)
set(copied)
foreach(arg ${ARGS})
  if(next_is_drawing)
    get_filename_component(arg ${arg} ABSOLUTE)
    get_filename_component(drawing_dir ${arg} DIRECTORY)
    get_filename_component(drawing_name ${arg} NAME)
    file(COPY ${arg} DESTINATION ${open_dir}/${drawing_dir})
    list(APPEND copied ${open_dir}/${drawing_dir} ${drawing_dir})
    set(arg ${open_dir}/${drawing_dir}/${drawing_name})
  endif()
  set(next_is_drawing OFF)
  if(arg STREQUAL "--open")
    set(next_is_drawing ON)
  endif()
  list(APPEND run_args ${arg})
endforeach()
if(shell_dir)
  execute_process(COMMAND ${SHELL} ${run_args} --script ${run_script}
                  WORKING_DIRECTORY ${shell_dir}
                  OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE rc)
else()
  execute_process(COMMAND ${SHELL} ${run_args} --script ${run_script}
                  OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE rc)
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "hostshell exited with ${rc} (files in ${run_dir})\n${errors}\n${actual}")
endif()
while(copied)
  list(POP_FRONT copied copy_dir original_dir)
  string(REPLACE "${copy_dir}" "${original_dir}" actual "${actual}")
  string(REPLACE "/" "\\" copy_host "C:${copy_dir}")
  string(REPLACE "/" "\\" original_host "C:${original_dir}")
  string(REPLACE "${copy_host}" "${original_host}" actual "${actual}")
endwhile()
# Module paths differ between builds; the transcript names modules by file name only.
# Paths the host shows for files beside the script (drive C: is the real file system there)
# are written as <scenarios>, so the transcript does not depend on where the tree lies.
foreach(dir ${script_dir} ${shell_dir})
  string(REPLACE "/" "\\" host_dir "C:${dir}")
  string(REPLACE "${host_dir}" "<scenarios>" actual "${actual}")
endforeach()
if(work_host)
  string(REPLACE "${work_host}" "<work>" actual "${actual}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  set(out ${run_dir}/${name}.actual)
  file(WRITE ${out} "${actual}")
  execute_process(COMMAND diff -u ${EXPECTED} ${out} OUTPUT_VARIABLE diff)
  message(FATAL_ERROR "transcript differs from ${EXPECTED} (actual in ${out}):\n${diff}\n${errors}")
endif()
file(REMOVE_RECURSE ${run_dir})
