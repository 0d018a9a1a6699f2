# The Debian package, made by `cpack -G DEB` in the build folder from what `cmake --install` puts in place,
# and the documents a Debian package carries (copyright, changelog, manual page).

set(PLUMARO_PACKAGE_CONTACT "Plumaro developers <plumaro@example.org>"
    CACHE STRING "Maintainer of the Debian package: name and address")

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/plumaro)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
# gzip -n: no name or time stamp inside, so the same sources give the same package.
find_program(GZIP gzip REQUIRED)
foreach(pair "changelog|changelog.gz" "plumaro.1|plumaro.1.gz")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 compressed)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
        COMMAND ${GZIP} -9nc ${packaging}/${source} > ${PROJECT_BINARY_DIR}/packaging/${compressed}
        DEPENDS ${packaging}/${source}
        VERBATIM)
endforeach()
add_custom_target(plumaro_package_documents ALL
    DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz ${PROJECT_BINARY_DIR}/packaging/plumaro.1.gz)
if(TARGET plumaro)
    add_dependencies(plumaro plumaro_package_documents)
endif()
install(FILES ${packaging}/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${doc_dir})
install(FILES ${PROJECT_BINARY_DIR}/packaging/plumaro.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plumaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${PLUMARO_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "school work, grades and a study assistant for pupils")
set(CPACK_PACKAGE_DESCRIPTION "Plumaro is where pupils keep their school work on a shared family
computer: password-protected local accounts, a dashboard of coloured subject
tiles, a folder per subject for imported files, a gradebook with an overall
average on 20, and Mentello, a small study assistant with exact arithmetic.
Labels in French, English and Spanish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries come from the binary (dpkg-shlibdeps); the rest the binary cannot tell: the platform
# plugins that draw a window, the colour emoji of the settings gear, the opener of subject files, and the
# font of the symbols on the subject screen's rows.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-noto-color-emoji, xdg-utils, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
