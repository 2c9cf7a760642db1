#!/usr/bin/env bash
# Rules of the code base that no compiler checks.
set -u
cd "$(dirname "$0")/.."
status=0
src='app match engine sim ingame_ui sound commentary frontend tools'

# SDL, OpenGL and FFmpeg belong to the platform layer alone.
if hits=$(grep -rn -E '#\s*include\s*[<"](SDL|GL/|epoxy/|libav|libsw)' $src tests bench 2>/dev/null | grep -v '^tools/mkdata/'); then
  echo "Platform headers outside platform/:"; echo "$hits"; status=1
fi
# The game uses the pinned 15-bit generator and millisecond clock, never the host's.
if hits=$(grep -rn -E '(^|[^_[:alnum:]])(std::)?(s?rand|clock)\s*\(' $src --include='*.cpp' --include='*.h' 2>/dev/null); then
  echo "Host rand/srand/clock in game code (use crt_rand, crt_srand, crt_clock):"; echo "$hits"; status=1
fi
# app/global.h compiles on its own and reaches no game subsystem beyond the
# shell itself, so code that wants the frame timer does not get the game.
if ! closure=$(echo '#include "app/global.h"' | ${CXX:-c++} -std=c++20 -I. -fsyntax-only -H -x c++ - 2>&1); then
  echo "app/global.h does not compile alone:"; echo "$closure"; status=1
elif hits=$(echo "$closure" | grep -E '^\.+ ' | grep -v -E '^\.+ (\./)?(app|platform)/|^\.+ /'); then
  echo "app/global.h includes game headers beyond app/ and platform/:"; echo "$hits"; status=1
fi
# The game object and the record headers hold records only: types, constants
# and inline helpers on them.  Their closure is other record headers
# (<name>_record.h), platform/ and the standard library; sources include the
# faces whose functions they call themselves.
game='app match engine sim ingame_ui sound commentary frontend'
record_closure() { # header: prints the headers it reads that are not records
  local closure
  if ! closure=$(echo "#include \"$1\"" | ${CXX:-c++} -std=c++20 -I. -fsyntax-only -H -x c++ - 2>&1); then
    echo "does not compile alone:"; echo "$closure"; return
  fi
  echo "$closure" | grep -E '^\.+ ' | sed -E 's/^\.+ (\.\/)?//' | grep -v -E "^/|^platform/|_record\.h$|^$1$"
}
for header in app/game_object.h $(find $game -name '*_record.h' | sort); do
  if hits=$(record_closure "$header") && [ -n "$hits" ]; then
    echo "$header pulls in headers that are not records:"; echo "$hits"; status=1
  fi
done
# A record header declares no function and no variable (statements at file level).
if hits=$(find $game -name '*_record.h' | sort | xargs awk '
  FNR == 1 { depth = 0; stmt = "" }
  /^[ \t]*#/ { next }
  { sub(/\/\/.*/, "")
    for (i = 1; i <= length($0); i++) {
      c = substr($0, i, 1)
      if (c == "{") { if (depth == 0) stmt = ""; depth++ }
      else if (c == "}") { depth--; if (depth == 0) stmt = "" }
      else if (depth == 0 && c == ";") { check(stmt); stmt = "" }
      else if (depth == 0) stmt = stmt c
    }
    stmt = stmt " " }
  function check(s) {
    gsub(/^[ \t]+|[ \t]+$/, "", s)
    if (s ~ /^static_assert/ || s ~ /=/) return
    if (s ~ /^extern[ \t]/ || s ~ /\)[ \t]*(const)?$/) print FILENAME ": " s
  }'); [ -n "$hits" ]; then
  echo "Record headers declaring functions or variables (they belong in the face):"; echo "$hits"; status=1
fi
# A folder's internal/ headers are included from that folder only (its tests,
# the tools and the benchmarks may look inside).
if hits=$(grep -rn -E '#\s*include\s*"[a-z_/]+/internal/' $game --include='*.cpp' --include='*.h' |
  awk -F: '{ file = $1; dir = file; sub(/\/[^\/]*$/, "", dir); sub(/\/internal$/, "", dir)
             match($0, /"[a-z_\/]+\/internal\//); owner = substr($0, RSTART + 1, RLENGTH - 11)
             if (dir != owner) print }'); [ -n "$hits" ]; then
  echo "Private headers included from another folder (call the folder's face instead):"; echo "$hits"; status=1
fi
# A folder's face and its other public headers keep its insides out of sight:
# only its sources and its own internal/ headers include an internal/ header.
if hits=$(grep -rn -E '#\s*include\s*"[a-z_/]+/internal/' $game --include='*.h' | grep -v -E '^[^:]*/internal/[^/:]+\.h:'); then
  echo "Public headers including internal/ headers (include them from the sources that need them):"; echo "$hits"; status=1
fi
# The layering of tests/layering.txt: an include of a higher folder's header
# needs a row there that allows it, and every row is still needed.
layers=$(awk '$1 == "level" && $2 !~ /\// { print $2 }' tests/layering.txt)
if hits=$(grep -rn -E '^\s*#\s*include\s*"' $layers --include='*.cpp' --include='*.h' | sort -t: -k1,1 -k2,2n | awk '
  function owner(path,  best, k) { # the folder of the table that holds the path: the longest that does
    best = ""
    for (k in level) if ((path == k || index(path, k "/") == 1) && length(k) > length(best)) best = k
    return best
  }
  function under(path, pattern,  re) { # the path, a file under it, or a * pattern
    if (path == pattern || index(path, pattern "/") == 1) return 1
    if (pattern !~ /\*/) return 0
    re = pattern; gsub(/\./, "\\.", re); gsub(/\*/, ".*", re)
    return path ~ ("^" re "$")
  }
  FNR == NR { # the table
    if ($1 == "level") level[$2] = $3
    else if ($1 == "allow") { ++rows; from[rows] = $2; to[rows] = $3 }
    next
  }
  { file = $0; sub(/:.*/, "", file); line = $0; sub(/^[^:]*:/, "", line); sub(/:.*/, "", line)
    match($0, /"[^"]+"/); target = substr($0, RSTART + 1, RLENGTH - 2)
    if (target !~ /\//) { dir = file; sub(/\/[^\/]*$/, "", dir); target = dir "/" target }
    if (owner(target) == "" || level[owner(target)] <= level[owner(file)]) next
    allowed = 0
    for (i = 1; i <= rows; ++i) if (under(file, from[i]) && under(target, to[i])) allowed = used[i] = 1
    if (!allowed) print file ":" line ": includes " target ", a higher folder"
  }
  END { for (i = 1; i <= rows; ++i) if (!(i in used)) print "tests/layering.txt: nothing includes what it allows: " from[i] " " to[i] }
' tests/layering.txt -); [ -n "$hits" ]; then
  echo "Includes against the layering (tell a higher folder through a record, or give the reason in tests/layering.txt):"
  echo "$hits"; status=1
fi
# Every source is laid out by the committed .clang-format.
if ! command -v clang-format >/dev/null; then
  echo "clang-format is missing (tools/packages.txt lists it)"; status=1
elif ! out=$(find $src platform tests bench -name '*.cpp' -o -name '*.h' | sort | xargs clang-format --dry-run -Werror 2>&1); then
  echo "Sources not laid out by .clang-format (run clang-format -i on them):"; echo "$out" | grep -E '^[^ ].*(warning|error):' | cut -d: -f1 | sort -u; status=1
fi
exit $status
