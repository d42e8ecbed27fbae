# Runs one scenario: a fresh work folder (its data folder and any screenshots inside), then the game on
# the script. Called by CTest with -DGACHA=<binary> -DSCRIPT=<script> -DWORK=<folder>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${GACHA} --headless --script ${SCRIPT} --data-dir ${WORK}/data
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} ended with status ${status}; its data folder is left in ${WORK}/data")
endif()
