# The web build: configured with emcmake and -DVORREL_WEB_LIBS=the folder tools/web/build-libs.sh
# printed. Its libraries were compiled from Debian's sources; here they become the same targets
# the desktop build finds with find_package, so the game's CMake files serve both builds.
# emscripten's ports (-sUSE_SDL=2 and the like) download from outside and are never used.
if(NOT VORREL_WEB_LIBS OR NOT EXISTS ${VORREL_WEB_LIBS}/lib/libSDL2.a)
  message(FATAL_ERROR "VORREL_WEB_LIBS must name the folder tools/web/build-libs.sh printed")
endif()
set(VORREL_TESTS OFF CACHE BOOL "" FORCE)
set(VORREL_BENCH OFF CACHE BOOL "" FORCE)
set(VORREL_FUZZ OFF CACHE BOOL "" FORCE)

# Each library by the path of its archive: named as -lSDL2..., emcc would take its SDL2 port.
function(vorrel_web_library target archive includes links)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION ${VORREL_WEB_LIBS}/lib/${archive}
    INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${links}")
endfunction()
set(web_include ${VORREL_WEB_LIBS}/include)
vorrel_web_library(SDL2::SDL2 libSDL2.a "${web_include};${web_include}/SDL2" "")
vorrel_web_library(SDL2_image::SDL2_image libSDL2_image.a "${web_include}/SDL2" SDL2::SDL2)
vorrel_web_library(vorrel_zlib libz.a "${web_include}" "")
vorrel_web_library(vorrel_freetype libfreetype.a "${web_include}/freetype2" vorrel_zlib)
vorrel_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a "${web_include}/SDL2" "SDL2::SDL2;vorrel_freetype")
vorrel_web_library(box2d::box2d libbox2d.a "${web_include}" "")
vorrel_web_library(PNG::PNG libpng16.a "${web_include}" vorrel_zlib)
vorrel_web_library(JPEG::JPEG libjpeg.a "${web_include}" "")

# nlohmann-json is headers only: Debian's, seen through a folder of its own (all of /usr/include
# would put the machine's C library before emscripten's).
set(json_root ${PROJECT_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${json_root})
if(NOT EXISTS ${json_root}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${json_root}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${json_root})
# The page has the main thread only.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# The game catches the JSON reader's exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# emscripten's libc++ has coroutines only as std::experimental (engine/core/Coroutine.h), which
# clang 14 warns is going.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The program finds its data under the prefix when it cannot read its own place, as in the
# browser: the page's files stand in /share/vorrel of its file system.
set(CMAKE_INSTALL_PREFIX / CACHE PATH "Where the web program finds share/vorrel" FORCE)
