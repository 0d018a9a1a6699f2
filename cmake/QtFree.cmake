# Libraries that must never depend on Qt: store, the assistant's rules and evaluator, the workspace's file
# operations. plumaro_qt_free(<target>) marks one; at the end of the configuration every marked library's
# link list is walked (through the libraries it links, transitively) and a Qt target anywhere in it stops
# the configuration. The test qt_free_libraries (tests/build) also checks the built archives for Qt symbols.

define_property(GLOBAL PROPERTY PLUMARO_QT_FREE_TARGETS
    BRIEF_DOCS "Libraries that must not depend on Qt"
    FULL_DOCS "Filled by plumaro_qt_free(); checked by plumaro_check_qt_free()")

function(plumaro_qt_free target)
    set_property(GLOBAL APPEND PROPERTY PLUMARO_QT_FREE_TARGETS ${target})
endfunction()

# Appends to <out_var> every library that <target> links, directly or through other targets.
function(_plumaro_collect_links target out_var)
    set(seen ${${out_var}})
    set(pending ${target})
    while(pending)
        list(POP_FRONT pending current)
        if(NOT TARGET ${current})
            continue()
        endif()
        get_target_property(aliased ${current} ALIASED_TARGET)
        if(aliased)
            set(current ${aliased})
        endif()
        set(links)
        get_target_property(type ${current} TYPE)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${current} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND links ${interface})
        endif()
        foreach(link IN LISTS links)
            # $<LINK_ONLY:x> and other wrappers: keep the name inside.
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
            if(NOT link IN_LIST seen)
                list(APPEND seen ${link})
                list(APPEND pending ${link})
            endif()
        endforeach()
    endwhile()
    set(${out_var} ${seen} PARENT_SCOPE)
endfunction()

function(plumaro_check_qt_free)
    get_property(targets GLOBAL PROPERTY PLUMARO_QT_FREE_TARGETS)
    foreach(target IN LISTS targets)
        set(links)
        _plumaro_collect_links(${target} links)
        foreach(link IN LISTS links)
            if(link MATCHES "(^|[/:])Qt[0-9]*::|(^|/)libQt[0-9]|Qt[0-9]*(Core|Gui|Widgets)")
                message(FATAL_ERROR "${target} must not depend on Qt, but it links ${link}")
            endif()
        endforeach()
    endforeach()
endfunction()
