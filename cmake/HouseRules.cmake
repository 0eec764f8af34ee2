# The rules of the house: game code sees only src/shared/; the shared vocabulary stands on
# nothing below it; the platform never reaches up into a game folder. Checked at configure time
# (the top CMakeLists.txt) and by tests/house on small trees that break each rule.
set(tarla_game_dirs flow vehicle snow particles)

function(tarla_forbid_includes root dirs pattern what)
    foreach(dir ${dirs})
        file(GLOB_RECURSE sources ${root}/src/${dir}/*.h ${root}/src/${dir}/*.cpp)
        foreach(f ${sources})
            file(STRINGS ${f} bad_includes REGEX "#include [<\"](${pattern})/")
            if(bad_includes)
                message(FATAL_ERROR "${f}: ${what}: ${bad_includes}")
            endif()
        endforeach()
    endforeach()
endfunction()

function(tarla_check_house_rules root)
    list(JOIN tarla_game_dirs "|" game)
    tarla_forbid_includes(${root} "${tarla_game_dirs}" "platform|app" "game code includes platform headers")
    tarla_forbid_includes(${root} "shared" "platform|app|${game}" "shared code includes headers from below it")
    tarla_forbid_includes(${root} "platform" "app|${game}" "platform code includes game or app headers")
endfunction()

# Script mode: cmake -DROOT=<tree> -P cmake/HouseRules.cmake
if(CMAKE_SCRIPT_MODE_FILE AND ROOT)
    tarla_check_house_rules(${ROOT})
endif()
