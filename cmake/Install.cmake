# `cmake --install` lays the game out as desktops expect: the program in bin/, the desktop
# module it loads for a window in lib/vorrel/, its data in share/vorrel/ (both found from the
# program's own place, so the tree can be moved), the menu entry and the icons under
# share/applications and share/icons.
install(TARGETS vorrel RUNTIME DESTINATION bin)
install(TARGETS vorrel_desktop LIBRARY DESTINATION lib/vorrel)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${VORREL_DATA_SUBDIR}/assets)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${VORREL_DATA_SUBDIR}/data)
install(DIRECTORY ${VORREL_SOUND_DIR}/ DESTINATION ${VORREL_DATA_SUBDIR}/sounds)
install(FILES ${VORREL_FONT_FILE} DESTINATION ${VORREL_DATA_SUBDIR}/fonts)
# The font's licence travels with it.
install(FILES /usr/share/doc/fonts-noto-cjk/copyright DESTINATION ${VORREL_DATA_SUBDIR}/fonts
        RENAME NotoSansCJK-copyright)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vorrel.desktop DESTINATION share/applications)
install(DIRECTORY ${PROJECT_BINARY_DIR}/share/icons/ DESTINATION share/icons)
