#!/usr/bin/env bash
# Assembles the servable web build in build/web/dist from the page, its JS, the npm
# crypto libraries, the icons and the emscripten outputs of the game (when built).
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=build/web/dist
rm -rf "$OUT"
mkdir -p "$OUT/js/vendor/noble-hashes" "$OUT/js/vendor/noble-ciphers" "$OUT/icons"
cp web/index.html web/manifest.webmanifest "$OUT/"
cp web/js/*.js "$OUT/js/"
cp node_modules/@noble/hashes/*.js "$OUT/js/vendor/noble-hashes/"
cp node_modules/@noble/ciphers/*.js "$OUT/js/vendor/noble-ciphers/"
# Only the modules the glue imports (and what they import) are fetched by the page.
cp content/pictures/App/icon_192.png content/pictures/App/icon_512.png "$OUT/icons/"
for f in app.js app.wasm app.data; do
  if [ -f "build/web/app/$f" ]; then cp "build/web/app/$f" "$OUT/"; fi
done
VERSION=$(find "$OUT" -type f -print0 | sort -z | xargs -0 cat | sha256sum | cut -c1-12)
sed "s/tidyshelf-v1/tidyshelf-$VERSION/" web/sw.js > "$OUT/sw.js"
( cd "$OUT" && find . -type f ! -name sw.js ! -name build-manifest.json | sed 's|^\./||' | sort |
  python3 -c 'import json,sys; print(json.dumps({"version": sys.argv[1], "files": ["./"] + [l.strip() for l in sys.stdin]}))' "$VERSION" \
  > build-manifest.json )
echo "web build assembled in $OUT (version $VERSION)"
