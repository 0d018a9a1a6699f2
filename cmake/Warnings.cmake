# Warnings that catch real faults, hardening for optimised builds, and the sanitizer option.
add_library(plumaro_warnings INTERFACE)
target_compile_options(plumaro_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Woverloaded-virtual -Wformat=2)
if(PLUMARO_WERROR)
    target_compile_options(plumaro_warnings INTERFACE -Werror)
endif()
target_compile_options(plumaro_warnings INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:-fstack-protector-strong -D_FORTIFY_SOURCE=2>)
# Relocations resolved at start and then made read-only.
target_link_options(plumaro_warnings INTERFACE $<$<NOT:$<CONFIG:Debug>>:LINKER:-z,relro,-z,now>)

if(PLUMARO_SANITIZE)
    string(REPLACE ";" "," _plumaro_sanitizers "${PLUMARO_SANITIZE}")
    add_compile_options(-fsanitize=${_plumaro_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${_plumaro_sanitizers})
endif()
