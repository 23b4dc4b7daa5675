// Shader program helpers (GLSL ES 1.00).
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/render/gl.h"

namespace engine::render {

// Compiles and links; attributes are bound to the given locations before linking.
// Returns 0 and fills `error` with the driver's log on failure.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource,
                    std::initializer_list<std::pair<GLuint, const char*>> attributes, std::string& error);

}  // namespace engine::render
