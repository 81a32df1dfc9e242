# Preprocesses one include with exactly the include folders a target's own
# sources get, and checks that it is found (EXPECT sees) or that it is not
# found (EXPECT refuses). Run by CTest: cmake -DCOMPILER=... -DINCLUDES=...
# -DHEADER=... -DEXPECT=... -DWORK=... -P check_include.cmake
file(MAKE_DIRECTORY ${WORK})
string(MAKE_C_IDENTIFIER "${HEADER}" name)
set(source ${WORK}/${name}.cpp)
file(WRITE ${source} "#include \"${HEADER}\"\n")
set(flags)
foreach(folder IN LISTS INCLUDES)
  list(APPEND flags -I${folder})
endforeach()
execute_process(COMMAND ${COMPILER} -std=c++20 -fPIC -E ${flags} ${source} -o ${WORK}/${name}.i
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(EXPECT STREQUAL "sees")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${HEADER} should be seen, but:\n${errors}")
  endif()
elseif(result EQUAL 0)
  message(FATAL_ERROR "${HEADER} should not be seen, but it was found")
elseif(NOT errors MATCHES "${HEADER}: No such file or directory")
  message(FATAL_ERROR "${HEADER} should be missing, but the failure is another:\n${errors}")
endif()
