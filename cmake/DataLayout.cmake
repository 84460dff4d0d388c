# The build tree is laid out as an install is: the game's data in share/vorrel/, one folder up
# from the programs (build/src/vorrel, build/tests/..., build/bench/...), so the program finds
# it the same way in both; the menu entry and the icons in share/applications and share/icons.
# Scenes, pictures, the stage table and the menu entry are linked from the sources, so an edit
# shows without a build; the sounds, the font and the icons are made here.
set(VORREL_DATA_SUBDIR share/vorrel)
set(VORREL_SHARE_DIR ${PROJECT_BINARY_DIR}/${VORREL_DATA_SUBDIR})
set(VORREL_SOUND_DIR ${VORREL_SHARE_DIR}/sounds)
set(VORREL_FONT_NAME NotoSansCJKjp-Regular-subset.otf)
set(VORREL_FONT_FILE ${VORREL_SHARE_DIR}/fonts/${VORREL_FONT_NAME})
# The web page starts with the Latin part of it alone (tools/font).
set(VORREL_LATIN_FONT_NAME NotoSansCJKjp-Regular-latin.otf)
set(VORREL_LATIN_FONT_FILE ${VORREL_SHARE_DIR}/fonts/${VORREL_LATIN_FONT_NAME})
file(MAKE_DIRECTORY ${VORREL_SHARE_DIR}/fonts ${PROJECT_BINARY_DIR}/share/applications)
foreach(folder assets data)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${VORREL_SHARE_DIR}/${folder} SYMBOLIC)
endforeach()
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/packaging/vorrel.desktop
     ${PROJECT_BINARY_DIR}/share/applications/vorrel.desktop SYMBOLIC)

# Debug information and file names in messages name the sources relative to their tree, so
# the programs hold no path of the machine that built them.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
