#!/bin/sh
# The JS optimizer the web link runs on the glue: the npm package's jar, under Debian's java.
here=$(dirname "$0")
jar="$here/../../node_modules/google-closure-compiler-java/compiler.jar"
[ -f "$jar" ] || { echo "closure_compiler.sh: $jar missing (run npm ci)" >&2; exit 1; }
exec java -jar "$jar" "$@"
