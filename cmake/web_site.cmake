# Assembles the browser build's site around the linked game (velmora.js,
# .wasm, .data already in SITE): the page, its script, the manifest, the
# icons (drawn by the desktop game: ICON_TOOL --icon) and the service worker
# with this build's version and file list.
# Pages that ship with the game (HTML in assets/, such as the privacy policy)
# are served beside it under assets/, where the game's file addresses for
# them point in a browser.
#   cmake -DWEB=<source web/> -DASSETS=<source assets/> -DSITE=<site dir>
#         -DICON_TOOL=<desktop velmora> -P web_site.cmake

foreach(var WEB ASSETS SITE ICON_TOOL)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "web_site.cmake needs -D${var}=...")
    endif()
endforeach()

set(page_files index.html velmora_page.js manifest.webmanifest)
foreach(file index.html manifest.webmanifest)
    configure_file("${WEB}/${file}" "${SITE}/${file}" COPYONLY)
endforeach()
# The page downloads the game and its data with a bar, and needs their sizes.
file(SIZE "${SITE}/velmora.wasm" VELMORA_WASM_BYTES)
file(SIZE "${SITE}/velmora.data" VELMORA_DATA_BYTES)
configure_file("${WEB}/velmora_page.js" "${SITE}/velmora_page.js" @ONLY)

if(NOT EXISTS "${ICON_TOOL}")
    message(FATAL_ERROR "The icons are drawn by the desktop game, which is not built at ${ICON_TOOL}: "
                        "build it first (make build-release) or set VELMORA_WEB_ICON_TOOL.")
endif()
file(MAKE_DIRECTORY "${SITE}/icons")
foreach(size 192 512)
    set(icon "${SITE}/icons/icon-${size}.png")
    if(NOT EXISTS "${icon}" OR "${ICON_TOOL}" IS_NEWER_THAN "${icon}")
        execute_process(COMMAND "${ICON_TOOL}" --icon "${icon}" --icon-size ${size}
                        RESULT_VARIABLE failed OUTPUT_QUIET)
        if(failed)
            message(FATAL_ERROR "drawing the ${size}px icon with ${ICON_TOOL} failed")
        endif()
    endif()
endforeach()

# Everything the page needs, so a visit leaves a copy that starts offline.
set(cached ./ ${page_files} velmora.js velmora.wasm velmora.data icons/icon-192.png icons/icon-512.png)
file(GLOB_RECURSE bundled_pages RELATIVE "${ASSETS}" "${ASSETS}/*.html")
foreach(page ${bundled_pages})
    configure_file("${ASSETS}/${page}" "${SITE}/assets/${page}" COPYONLY)
    list(APPEND cached "assets/${page}")
endforeach()
set(fingerprint "")
foreach(file ${cached})
    if(NOT file STREQUAL "./")
        file(SHA256 "${SITE}/${file}" hash)
        string(APPEND fingerprint "${hash}")
    endif()
endforeach()
string(SHA256 version "${fingerprint}")
string(SUBSTRING "${version}" 0 16 VELMORA_WEB_VERSION)
list(TRANSFORM cached PREPEND "'")
list(TRANSFORM cached APPEND "'")
list(JOIN cached ", " VELMORA_WEB_FILES)
configure_file("${WEB}/service_worker.js" "${SITE}/service_worker.js" @ONLY)

# Compressed copies beside every file (FILE.gz, and FILE.br where Debian's
# brotli is installed), for a host that sends them with Content-Encoding
# (scripts/serve-web does). A copy that is no smaller (the icons, already
# compressed) is not kept, so the file itself goes out.
find_program(VELMORA_GZIP gzip)
find_program(VELMORA_BROTLI brotli)
set(compressed service_worker.js ${cached})
list(TRANSFORM compressed REPLACE "^'|'$" "")
list(REMOVE_ITEM compressed ./)
foreach(file ${compressed})
    set(path "${SITE}/${file}")
    file(SIZE "${path}" plain_size)
    foreach(kind gz br)
        set(copy "${path}.${kind}")
        if(kind STREQUAL "gz")
            set(tool "${VELMORA_GZIP}")
            set(command "${VELMORA_GZIP}" -9 -n -k -f "${path}")
        else()
            set(tool "${VELMORA_BROTLI}")
            set(command "${VELMORA_BROTLI}" -q 11 -k -f "${path}")
        endif()
        if(NOT tool)
            file(REMOVE "${copy}")
            continue()
        endif()
        if(NOT EXISTS "${copy}" OR "${path}" IS_NEWER_THAN "${copy}")
            execute_process(COMMAND ${command} RESULT_VARIABLE failed)
            if(failed)
                message(FATAL_ERROR "compressing ${path} with ${tool} failed")
            endif()
            file(SIZE "${copy}" copy_size)
            if(copy_size LESS plain_size)
                # The tools give the copy its file's time; newer, it is not made again.
                file(TOUCH_NOCREATE "${copy}")
            else()
                file(REMOVE "${copy}")
            endif()
        endif()
    endforeach()
endforeach()
