# The browser build (emscripten): the same targets as on the desktop, linked
# to the libraries scripts/install-web-deps builds into build/web-deps. The
# site (page, script, WebAssembly, packed data, manifest, service worker,
# icons) is written to VELMORA_WEB_SITE_DIR, a folder any static host serves.

set(VELMORA_WEB_SITE_DIR "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the browser build's site is written")
set(VELMORA_WEB_ICON_TOOL "${PROJECT_SOURCE_DIR}/build/release/velmora" CACHE FILEPATH
    "A desktop velmora that draws the app icons (velmora --icon)")

# The static SDL add-ons name their targets *-static; the game links the plain names.
foreach(lib SDL2_ttf SDL2_mixer SDL2_image)
    if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
        add_library(${lib}::${lib} INTERFACE IMPORTED)
        set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
    endif()
endforeach()

# Exceptions are off by default in emscripten; the game reports failures with them.
target_compile_options(velmora_options INTERFACE -fexceptions)
# libc++ 13 offers coroutines only as <experimental/coroutine>, which clang 14
# calls deprecated; it is all this toolchain has.
target_compile_options(velmora_options INTERFACE -Wno-deprecated-experimental-coroutine)
target_link_options(velmora_options INTERFACE -fexceptions)

# The fonts the text cache opens, packed at the paths it opens them from.
set(VELMORA_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
                      /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

function(velmora_web_executable target)
    set(site "${VELMORA_WEB_SITE_DIR}")
    set(web "${PROJECT_SOURCE_DIR}/web")
    set(options
        -sALLOW_MEMORY_GROWTH=1
        -sEXIT_RUNTIME=1
        -sFORCE_FILESYSTEM=1
        # The page starts the game on the first tap (web/velmora_page.js).
        -sEXPORTED_RUNTIME_METHODS=callMain
        -lidbfs.js
        # SDL's audio resumes the browser's audio context and calls back
        # through dynCall; the list sits in a file because CMake doubles a
        # `$` written here.
        "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_functions.json"
        "SHELL:--pre-js ${web}/data_folder.js"
        "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets")
    foreach(font ${VELMORA_WEB_FONTS})
        list(APPEND options "SHELL:--preload-file ${font}@${font}")
    endforeach()
    target_link_options(${target} PRIVATE ${options})
    set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${site}")
    # The packed data is part of the link: a changed level or replay links again.
    file(GLOB_RECURSE packed CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
        "${web}/data_folder.js" "${web}/library_functions.json" ${packed})

    # The page, manifest, icons and service worker around the game; cheap,
    # so it runs on every build.
    add_custom_target(${target}_site ALL
        COMMAND ${CMAKE_COMMAND} -DWEB=${web} -DASSETS=${PROJECT_SOURCE_DIR}/assets -DSITE=${site}
                -DICON_TOOL=${VELMORA_WEB_ICON_TOOL} -P ${PROJECT_SOURCE_DIR}/cmake/web_site.cmake
        DEPENDS ${target}
        COMMENT "Assembling the browser site in ${site}")
endfunction()
