// The one place the renderer includes OpenGL: the ES 2.0 / WebGL 1 subset only, so the
// same code builds for the desktop (Mesa's libGLESv2) and the web (emscripten).
#pragma once

#include <GLES2/gl2.h>
