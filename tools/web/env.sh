# Sourced by the web edition's scripts: what Debian's emscripten 3.1.6 needs to run here.
# Its linker runs JavaScript tools that find Debian's acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
# Its output loads under node 18 and later only with node's own fetch turned off.
mergefall_node() { node --no-experimental-fetch "$@"; }
