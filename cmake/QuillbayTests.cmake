# How a test is registered: every case is its own ctest entry, run through
# tests/support/run_case.py, which ends whatever the case started (Xvfb, the demo hub, dbus-daemon)
# and keeps the case's pictures and logs in build/test-artifacts/<name> only when it fails.
#
#   quillbay_case(NAME n COMMAND cmd... [TIMEOUT s] [LABELS l...] [ENVIRONMENT k=v...]
#                 [WORKING_DIRECTORY dir] [PROPERTIES p v...])
#   quillbay_python_cases(PREFIX p FILE f.py [WRAPPER cmd...] [TIMEOUT s] [LABELS l...]
#                         [ENVIRONMENT k=v...] [PROPERTIES p v...])
# The second reads f.py's unittest classes and registers p_<test name> for each of their
# test_ methods, re-read whenever the file changes.

set(QUILLBAY_RUN_CASE ${PROJECT_SOURCE_DIR}/tests/support/run_case.py)
set(QUILLBAY_TEST_TIMEOUT_SCALE 3 CACHE STRING "How many times its usual length a case may run before it is stopped")

function(quillbay_case)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;TIMEOUT;WORKING_DIRECTORY"
                        "COMMAND;LABELS;ENVIRONMENT;PROPERTIES")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  # TIMEOUT is what the case takes on a quiet machine, give or take; a loaded one with two
  # cores takes a few times that, and a limit is for a case that hangs, not for a slow one.
  math(EXPR arg_TIMEOUT "${arg_TIMEOUT} * ${QUILLBAY_TEST_TIMEOUT_SCALE}")
  # The runner stops the case a little before ctest would, so that it can still clean up.
  math(EXPR own_timeout "${arg_TIMEOUT} - 15")
  if(NOT arg_WORKING_DIRECTORY)
    set(arg_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  add_test(NAME ${arg_NAME}
    COMMAND /usr/bin/python3 ${QUILLBAY_RUN_CASE} --timeout ${own_timeout}
            --artifacts ${CMAKE_BINARY_DIR}/test-artifacts/${arg_NAME} -- ${arg_COMMAND}
    WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
  set(env "QUILLBAY_BIN=${CMAKE_BINARY_DIR}/bin" "PYTHONPATH=${PROJECT_SOURCE_DIR}/tests/support"
          "PYTHONDONTWRITEBYTECODE=1" ${arg_ENVIRONMENT})
  set_tests_properties(${arg_NAME} PROPERTIES TIMEOUT ${arg_TIMEOUT} ENVIRONMENT "${env}")
  if(arg_LABELS)
    set_tests_properties(${arg_NAME} PROPERTIES LABELS "${arg_LABELS}")
  endif()
  if(arg_PROPERTIES)
    set_tests_properties(${arg_NAME} PROPERTIES ${arg_PROPERTIES})
  endif()
endfunction()

function(quillbay_python_cases)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "PREFIX;FILE;TIMEOUT"
                        "WRAPPER;LABELS;ENVIRONMENT;PROPERTIES")
  get_filename_component(file ${arg_FILE} ABSOLUTE)
  get_filename_component(dir ${file} DIRECTORY)
  get_filename_component(module ${file} NAME_WE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(STRINGS ${file} lines REGEX "^(class [A-Za-z0-9_]+\\(|    def test_[A-Za-z0-9_]+\\()")
  set(class "")
  set(seen "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^class ([A-Za-z0-9_]+)\\(")
      set(class ${CMAKE_MATCH_1})
    elseif(line MATCHES "^    def test_([A-Za-z0-9_]+)\\(" AND class)
      set(case ${CMAKE_MATCH_1})
      if(case IN_LIST seen)
        message(FATAL_ERROR "${arg_FILE}: two cases named test_${case}; ctest names them by case")
      endif()
      list(APPEND seen ${case})
      quillbay_case(NAME ${arg_PREFIX}_${case}
        COMMAND ${arg_WRAPPER} /usr/bin/python3 -m unittest -v ${module}.${class}.test_${case}
        WORKING_DIRECTORY ${dir} TIMEOUT ${arg_TIMEOUT} LABELS ${arg_LABELS}
        ENVIRONMENT ${arg_ENVIRONMENT} PROPERTIES ${arg_PROPERTIES})
    endif()
  endforeach()
  if(NOT seen)
    message(FATAL_ERROR "${arg_FILE}: no test cases found")
  endif()
endfunction()
