# cmake -DNM=<nm> -DREADELF=<readelf> -DFILES=<a;b;...> -P check_qt_free.cmake
# Fails when one of the built libraries or programs that must stay free of Qt refers to a Qt symbol or,
# for a program, needs a Qt shared library.
foreach(file IN LISTS FILES)
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "${file} is missing: build it first")
    endif()
    execute_process(COMMAND "${NM}" --demangle --undefined-only "${file}"
        OUTPUT_VARIABLE symbols RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${NM} could not read ${file}")
    endif()
    string(REGEX MATCHALL "[^\n]*(^|[^A-Za-z0-9_])(Q[A-Z][A-Za-z]+::|qt_[a-z])[^\n]*" qt_symbols "${symbols}")
    if(qt_symbols)
        list(JOIN qt_symbols "\n" listed)
        message(FATAL_ERROR "${file} refers to Qt:\n${listed}")
    endif()
    execute_process(COMMAND "${READELF}" --dynamic "${file}" OUTPUT_VARIABLE dynamic ERROR_QUIET)
    if(dynamic MATCHES "NEEDED[^\n]*libQt")
        message(FATAL_ERROR "${file} needs a Qt library:\n${dynamic}")
    endif()
    message(STATUS "${file}: no Qt")
endforeach()
