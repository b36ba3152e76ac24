# Compiler settings shared by every target of the project.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

add_compile_options(-Wall -Wextra -fdiagnostics-color=always)

# Targets compile in unity batches, several times faster than file by file
# (the test programs opt out): no two files of one target may define the same
# name in an anonymous namespace (docs/ARCHITECTURE.md).
set(CMAKE_UNITY_BUILD ${CHENGXI_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${CHENGXI_UNITY_BATCH})
# GCC takes every batched source for a header and warns when a class (a
# coroutine frame too) holds a type from its anonymous namespace; each source
# is still included once, so nothing is shared wrongly.
if(CHENGXI_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-subobject-linkage)
endif()



if(CHENGXI_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
