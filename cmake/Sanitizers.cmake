# Sanitizer builds.
#
# QZ58_SANITIZE: every target of the tree is compiled and linked with AddressSanitizer and
# UndefinedBehaviorSanitizer. Undefined behaviour aborts the program instead of printing a
# warning and going on, so a test that runs into it fails. A double converted to an integer
# that cannot hold it is checked too (GCC leaves that check out of "undefined").
#
# QZ58_BUILD_FUZZ (clang only): every target is compiled with libFuzzer's coverage hooks
# (fuzzer-no-link) and the same sanitizers, so that the fuzz targets see the coverage of the
# libraries they call; the fuzz targets themselves link libFuzzer's main through
# QZ58_FUZZER_LINK_FLAGS.

set(QZ58_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow
                         -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)

if(QZ58_SANITIZE OR QZ58_BUILD_FUZZ)
  if(MSVC OR WIN32)
    message(FATAL_ERROR "The sanitizer and fuzz builds need a Linux build with GCC or Clang")
  endif()
  add_compile_options(${QZ58_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)

  # The leak suppressions of cmake/SanitizerDefaults.cpp go into every executable of the tree,
  # once all folders have defined their targets.
  function(qz58_executables_in dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    set(found)
    foreach(t ${targets})
      get_target_property(type ${t} TYPE)
      if(type STREQUAL "EXECUTABLE")
        list(APPEND found ${t})
      endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub ${subdirs})
      qz58_executables_in(${sub} more)
      list(APPEND found ${more})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
  endfunction()
  function(qz58_add_sanitizer_defaults)
    qz58_executables_in(${CMAKE_SOURCE_DIR} executables)
    foreach(t ${executables})
      target_sources(${t} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/SanitizerDefaults.cpp)
    endforeach()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL qz58_add_sanitizer_defaults)
endif()

if(QZ58_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (configure with CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  # Linked only into the fuzz targets: libFuzzer's own main().
  set(QZ58_FUZZER_LINK_FLAGS -fsanitize=fuzzer)
endif()
