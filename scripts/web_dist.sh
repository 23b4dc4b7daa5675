#!/usr/bin/env bash
# Assembles the servable web build in build/web/dist from the page, its JS, the npm
# crypto libraries, the icons and the emscripten outputs of the game (when built).
#   scripts/web_dist.sh          the release game into build/web/dist
#   scripts/web_dist.sh --test   the game with the browser test's hook into build/web/dist-test
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=build/web/dist
APP=app
if [ "${1:-}" = "--test" ]; then OUT=build/web/dist-test; APP=app-test; fi
rm -rf "$OUT"
mkdir -p "$OUT/js/vendor/noble-hashes" "$OUT/js/vendor/noble-ciphers" "$OUT/icons"
sed "s/app\.wasm/$APP.wasm/; s/app\.data/$APP.data/" web/index.html > "$OUT/index.html"
cp web/manifest.webmanifest "$OUT/"
cp web/js/*.js "$OUT/js/"
cp node_modules/@noble/hashes/*.js "$OUT/js/vendor/noble-hashes/"
cp node_modules/@noble/ciphers/*.js "$OUT/js/vendor/noble-ciphers/"
# Only the modules the glue imports (and what they import) are fetched by the page and
# cached by the service worker: drop the rest of the packages.
keep=$(node scripts/web_imports.mjs "$OUT/js/crypto_glue.js")
for f in "$OUT"/js/vendor/*/*.js; do
  case "$keep" in *"$(realpath "$f")"*) ;; *) rm "$f" ;; esac
done
cp content/pictures/App/icon_192.png content/pictures/App/icon_512.png "$OUT/icons/"
# The page's own JS, minified (TIDYSHELF_WEB_MINIFY=0 keeps it readable for debugging).
if [ "${TIDYSHELF_WEB_MINIFY:-1}" != 0 ]; then
  for f in "$OUT"/js/*.js "$OUT"/js/vendor/*/*.js; do
    node_modules/.bin/terser "$f" --module --compress --mangle --output "$f"
  done
fi
# The page loads app.js; it names its own .wasm and .data.
if [ -f "build/web/app/$APP.js" ]; then
  cp "build/web/app/$APP.js" "$OUT/app.js"
  cp "build/web/app/$APP.wasm" "build/web/app/$APP.data" "$OUT/"
fi
VERSION=$(find "$OUT" -type f -print0 | sort -z | xargs -0 cat | sha256sum | cut -c1-12)
sed "s/tidyshelf-v1/tidyshelf-$VERSION/" web/sw.js > "$OUT/sw.js"
if [ "${TIDYSHELF_WEB_MINIFY:-1}" != 0 ]; then
  node_modules/.bin/terser "$OUT/sw.js" --compress --mangle --output "$OUT/sw.js"
fi
( cd "$OUT" && find . -type f ! -name sw.js ! -name build-manifest.json | sed 's|^\./||' | sort |
  python3 -c 'import json,sys; print(json.dumps({"version": sys.argv[1], "files": ["./"] + [l.strip() for l in sys.stdin]}))' "$VERSION" \
  > build-manifest.json )
echo "web build assembled in $OUT (version $VERSION)"
