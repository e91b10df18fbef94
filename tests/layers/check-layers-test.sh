#!/usr/bin/env bash
# The layer check's self-test: a small tree that holds, then that tree with one deliberate
# fault at a time. The check must pass the first and fail each of the others, naming the file
# and line of the fault. The tree lives under a folder with a space in its name.
set -euo pipefail
CHECK="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
TREE="$WORK/a tree"

# A tree that holds: each layer includes itself and those below, the standard library where
# only it may be named, and its libraries where they are allowed.
fresh_tree() {
    rm -rf "$TREE"
    mkdir -p "$TREE"/src/{engine/physics,engine/web,game,scenes,app,web} "$TREE/server"
    printf '#pragma once\n#include <string>\n#include <vector>\n' > "$TREE/src/engine/Scene.h"
    printf '#pragma once\n#include <LinearMath/btTransform.h>\n' > "$TREE/src/engine/physics/Pose.h"
    printf '#include "engine/Scene.h"\n#include "engine/physics/Pose.h"\n#include <sqlite3.h>\n' \
        > "$TREE/src/engine/Scene.cpp"
    printf '#include "engine/Scene.h"\n#include <emscripten.h>\n#ifdef __EMSCRIPTEN__\n#endif\n' \
        > "$TREE/src/engine/web/Store.cpp"
    printf '#pragma once\n#include <map>\n#include "engine/Scene.h"\n' > "$TREE/src/game/Rules.h"
    printf '#include "game/Rules.h"\n#include <algorithm>\n' > "$TREE/src/game/Rules.cpp"
    printf '#include "game/Rules.h"\n#include "scenes/Build.h"\n' > "$TREE/src/scenes/Build.cpp"
    printf '#pragma once\n#include "engine/Scene.h"\n' > "$TREE/src/scenes/Build.h"
    printf '#include "scenes/Build.h"\n#include <SDL2/SDL.h>\n#if 1\n#endif\n' > "$TREE/src/app/Window.cpp"
    printf '#include "app/Window.h"\n#include "game/Rules.h"\n' > "$TREE/src/web/main.cpp"
    mkdir -p "$TREE/server/store"
    printf '#pragma once\n#include <httplib.h>\n' > "$TREE/server/Server.h"
    printf '#include "Server.h"\n#include "store/Sqlite.h"\n' > "$TREE/server/Server.cpp"
    printf '#pragma once\n#include "Server.h"\n#include <sqlite3.h>\n' > "$TREE/server/store/Sqlite.h"
}

failed=0
fresh_tree
if ! output=$("$CHECK" "$TREE" 2>&1); then
    echo "FAIL: the check refused a tree that holds:"
    echo "$output"
    failed=1
fi

# file | line appended to it | what the check must print (file:line)
cases=(
    'src/engine/Scene.h|#include "game/Rules.h"|src/engine/Scene.h:4'
    'src/engine/web/Store.cpp|#include "app/Window.h"|src/engine/web/Store.cpp:5'
    'src/engine/Scene.cpp|  #  include "web/PageOptions.h"|src/engine/Scene.cpp:4'
    'src/game/Rules.cpp|#include "scenes/Build.h"|src/game/Rules.cpp:3'
    'src/game/Rules.h|#include "app/Window.h"|src/game/Rules.h:4'
    'src/scenes/Build.cpp|#include "app/Window.h"|src/scenes/Build.cpp:3'
    'src/scenes/Build.h|#include "web/PageOptions.h"|src/scenes/Build.h:3'
    'src/app/Window.cpp|#include "web/PageOptions.h"|src/app/Window.cpp:5'
    'src/game/Rules.cpp|#include "engine/physics/Pose.h"|src/game/Rules.cpp:3'
    'src/game/Rules.cpp|#include "../engine/Scene.h"|src/game/Rules.cpp:3'
    'src/scenes/Build.cpp|#include "Build.h"|src/scenes/Build.cpp:3'
    'src/game/Rules.cpp|#include <SDL2/SDL.h>|src/game/Rules.cpp:3'
    'src/game/Rules.h|#include <btBulletDynamicsCommon.h>|src/game/Rules.h:4'
    'src/game/Rules.cpp|#include <sqlite3.h>|src/game/Rules.cpp:3'
    'src/game/Rules.cpp|#include <math.h>|src/game/Rules.cpp:3'
    'src/engine/Scene.h|#include <curl/curl.h>|src/engine/Scene.h:4'
    'src/game/Rules.cpp|#ifdef __EMSCRIPTEN__|src/game/Rules.cpp:3'
    'src/game/Rules.h|  # if defined(UPEND_WEB)|src/game/Rules.h:4'
    'src/game/Rules.cpp|#elif 0|src/game/Rules.cpp:3'
    'server/Server.cpp|#include "engine/Scene.h"|server/Server.cpp:3'
    'server/store/Sqlite.h|#include "../../src/engine/Scene.h"|server/store/Sqlite.h:4'
    'server/Server.h|#include <game/Rules.h>|server/Server.h:3'
)
for entry in "${cases[@]}"; do
    IFS='|' read -r file line where <<< "$entry"
    fresh_tree
    printf '%s\n' "$line" >> "$TREE/$file"
    if output=$("$CHECK" "$TREE" 2>&1); then
        echo "FAIL: '$line' in $file passed the check"
        failed=1
    elif [[ $output != *"$where: "* ]]; then
        echo "FAIL: '$line' in $file failed the check without naming $where:"
        echo "$output"
        failed=1
    fi
done

# A file outside every layer is a fault too, and an empty tree is not a pass.
fresh_tree
mkdir -p "$TREE/src/common" && printf '#pragma once\n' > "$TREE/src/common/Shared.h"
"$CHECK" "$TREE" > /dev/null 2>&1 && { echo "FAIL: src/common/ passed as a layer"; failed=1; }
rm -rf "$TREE" && mkdir -p "$TREE"
"$CHECK" "$TREE" > /dev/null 2>&1 && { echo "FAIL: an empty tree passed"; failed=1; }

[ "$failed" -eq 0 ] && echo "check-layers self-test: ${#cases[@]} faults caught, the tree that holds passes"
exit "$failed"
