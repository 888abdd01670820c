# Runs the engine fuzzer for a bounded time on a fresh copy of the seed corpus:
# the document and media fixtures. Fails when the fuzzer finds a fault.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
file(GLOB seeds ${DATA}/documents/* ${DATA}/media/*)
list(FILTER seeds EXCLUDE REGEX "\\.(md|sh)$")
file(COPY ${seeds} DESTINATION ${WORK}/corpus)
# The engine writes a line on standard error for every input (the size probe of a plain
# file); closing the target's output keeps the log short, crash reports still come out.
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -max_len=65536 -timeout=60 -close_fd_mask=3
          -print_final_stats=1 -artifact_prefix=${WORK}/ ${WORK}/corpus
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "engine_fuzzer found a fault; the input is in ${WORK}")
endif()
