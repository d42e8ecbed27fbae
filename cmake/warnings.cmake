# Warnings every target of ours compiles with.
function(gacha_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough
    # Designated-initializer arguments ({.time = 0.5f}) leave the rest at their defaults on purpose.
    -Wno-missing-field-initializers)
  # Shadowed locals are bugs; shadowed members in constructors are the house style. Clang lacks the split.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=local)
  endif()
  if(GACHA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Collects the sources of one folder, so a new file needs no edit to a CMakeLists.
function(gacha_glob out dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(${out} ${files} PARENT_SCOPE)
endfunction()
