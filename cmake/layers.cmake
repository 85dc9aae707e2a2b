# The layers of the code, enforced by the compiler.
#
# Include root: every layer target reaches its own headers through a folder
# of its own in the build tree that links to just its source folders, so a
# target sees its own folders and those of the targets it links, and nothing
# else: `#include "core/score.hpp"` in a platform file finds no such file.
#
# Fence: SDL2's and Box2D's headers sit in /usr/include, which every compiler
# searches, so leaving their include folders off a target does not keep them
# out of it. Targets above the engine get a fence folder, searched first, in
# which every SDL2 and Box2D header name stands as a stub that stops the
# compile with a line saying where to go instead.

# velmora_include_root(<target> <base dir> <folder>...): `#include "<folder>/..."`
# finds <base dir>/<folder>/... for the target and everything that links it.
function(velmora_include_root target base)
    set(root ${PROJECT_BINARY_DIR}/include_roots/${target})
    foreach(folder IN LISTS ARGN)
        get_filename_component(parent ${root}/${folder} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${base}/${folder} ${root}/${folder} SYMBOLIC)
    endforeach()
    target_include_directories(${target} PUBLIC ${root})
endfunction()

set(VELMORA_FENCE_DIR ${PROJECT_BINARY_DIR}/layer_fence)

# Writes one stub per header that SDL2 (with its mixer, ttf and image
# libraries) and Box2D install, under the names code would include them by.
# The browser build's static SDL2 is an alias of SDL2::SDL2-static, whose
# folders the alias reads through. A fence that found no headers of one of
# them would hold nothing back, so the configure stops instead.
function(velmora_write_fence)
    get_target_property(box2d_includes box2d::box2d INTERFACE_INCLUDE_DIRECTORIES)
    get_target_property(sdl_includes SDL2::SDL2 INTERFACE_INCLUDE_DIRECTORIES)
    set(box2d_names)
    foreach(dir IN LISTS box2d_includes)
        file(GLOB found RELATIVE ${dir} ${dir}/box2d/*.h)
        list(APPEND box2d_names ${found})
    endforeach()
    set(sdl_names)
    foreach(dir IN LISTS sdl_includes)
        file(GLOB found RELATIVE ${dir} ${dir}/SDL*.h)
        foreach(header IN LISTS found)
            list(APPEND sdl_names ${header} SDL2/${header})
        endforeach()
    endforeach()
    if(NOT box2d_names OR NOT sdl_names)
        message(FATAL_ERROR "layer fence: found no Box2D or no SDL2 headers to fence off "
                            "(Box2D's folders: ${box2d_includes}; SDL2's: ${sdl_includes})")
    endif()
    set(names ${box2d_names} ${sdl_names})
    list(REMOVE_DUPLICATES names)
    file(REMOVE_RECURSE ${VELMORA_FENCE_DIR})
    foreach(name IN LISTS names)
        file(WRITE ${VELMORA_FENCE_DIR}/${name}
             "#error \"<${name}> belongs to the engine: game code reaches SDL2 and Box2D "
             "only through the platform's headers (see docs/architecture.md, Layers)\"\n")
    endforeach()
endfunction()
velmora_write_fence()

# velmora_fence(<target>...): the target may not include SDL2 or Box2D.
function(velmora_fence)
    foreach(target IN LISTS ARGN)
        target_include_directories(${target} BEFORE PRIVATE ${VELMORA_FENCE_DIR})
    endforeach()
endfunction()
