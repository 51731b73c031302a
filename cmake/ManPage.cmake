# knn_man_page(PROGRAM COMPONENT NAME_LINE): the program's manual page, made at build time by help2man
# from its --help and --version (so it never drifts from them), with the see-also section of
# packaging/PROGRAM.h2m when there is one, and installed with the program's component. The help's
# Polish captions stay UTF-8 (help2man's own default locale would turn them into question marks).
find_program(KNN_HELP2MAN help2man REQUIRED)
find_program(KNN_GZIP gzip REQUIRED)

function(knn_man_page program component name_line)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${program}.1)
  set(include_file ${PROJECT_SOURCE_DIR}/packaging/${program}.h2m)
  set(include_option)
  set(depends ${program})
  if(EXISTS ${include_file})
    set(include_option --include=${include_file})
    list(APPEND depends ${include_file})
  endif()
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${KNN_HELP2MAN} --no-info --no-discard-stderr --locale=C.UTF-8 --section=1 "--name=${name_line}" ${include_option}
            --output=${page} $<TARGET_FILE:${program}>
    COMMAND ${KNN_GZIP} -9nf ${page}
    DEPENDS ${depends}
    COMMENT "Manual page of ${program}"
    VERBATIM)
  add_custom_target(${program}-man ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
endfunction()
