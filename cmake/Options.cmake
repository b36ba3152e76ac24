# Compiler settings shared by every target of the project.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

add_compile_options(-Wall -Wextra -fdiagnostics-color=always)

# A target's moc and uic wait for its own sources only, not for the
# libraries it links: no target here generates a header another one's moc
# reads, and the wait held every library's compiling back until the last
# library it links was built (the stand-in's until the client's core).
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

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
  # UndefinedBehaviorSanitizer without its pointer checks (alignment, null,
  # object-size, pointer-overflow): they made every sanitized file take about
  # a third longer to compile, and AddressSanitizer or the crash itself
  # reports the same faults. The vptr check (a call on an object already
  # torn down) and the value checks (overflow, shift, bounds, enum, bool,
  # return, float casts) stay; the fuzz target keeps them all.
  set(chengxi_sanitizers -fsanitize=address,undefined
    -fno-sanitize=alignment,null,object-size,pointer-overflow -fno-sanitize-recover=all)
  add_compile_options(${chengxi_sanitizers} -fno-omit-frame-pointer)
  add_link_options(${chengxi_sanitizers})
endif()
