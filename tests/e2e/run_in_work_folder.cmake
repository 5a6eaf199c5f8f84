# Runs a transcript test from a fresh work folder of the build tree: the script and the files
# it names are copied there first, so that what the module writes beside them (list files of
# the palettes) stays out of the source tree and starts from nothing on every run.
# -DNAME=... -DSOURCE_DIR=... -DCOPY=file;file -DOUT_DIR=... and the arguments of
# run_transcript.cmake except SCRIPT.
# The folder is the test's working directory: it is emptied, not removed.
set(work_dir ${OUT_DIR}/${NAME}.work)
file(MAKE_DIRECTORY ${work_dir})
file(GLOB old_files ${work_dir}/*)
if(old_files)
  file(REMOVE_RECURSE ${old_files})
endif()
foreach(file ${NAME}.scr ${COPY})
  file(COPY ${SOURCE_DIR}/${file} DESTINATION ${work_dir})
endforeach()
set(SCRIPT ${work_dir}/${NAME}.scr)
include(${CMAKE_CURRENT_LIST_DIR}/run_transcript.cmake)
