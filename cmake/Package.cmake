# `cpack` (./dev package) makes build/vorrel_VERSION_amd64.deb of what cmake/Install.cmake
# installs, under /usr, the program stripped and its libraries' packages found by dpkg-shlibdeps
# (and libcurl4, named here).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorrel)
set(CPACK_PACKAGE_VENDOR "vorrel")
set(CPACK_PACKAGE_CONTACT "vorrel developers <games@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait reflex game: cut the arrows before they hit")
set(CPACK_PACKAGE_DESCRIPTION
    "A swordsman stands at the centre; arrows fly in from the left, the right and the two upper
corners. Three buttons (or the arrow keys) swing his sword left, up or right and cut every arrow
in that side's zone. Five arrows in him and the stage is missed. Twenty stages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl is opened with dlopen at the first download, which dpkg-shlibdeps cannot see; SDL's
# libraries it finds through the desktop module, which links them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4")
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR})
include(CPack)
