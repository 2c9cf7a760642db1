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
# Every source is laid out by the committed .clang-format.
if ! command -v clang-format >/dev/null; then
  echo "clang-format is missing (tools/packages.txt lists it)"; status=1
elif ! out=$(find $src platform tests bench -name '*.cpp' -o -name '*.h' | sort | xargs clang-format --dry-run -Werror 2>&1); then
  echo "Sources not laid out by .clang-format (run clang-format -i on them):"; echo "$out" | grep -E '^[^ ].*(warning|error):' | cut -d: -f1 | sort -u; status=1
fi
exit $status
