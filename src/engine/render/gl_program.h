// Shader program helpers (GLSL ES 1.00).
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/render/gl.h"

namespace engine::render {

// A program whose compile and link are issued at construction and asked about in Finish:
// a driver that builds programs elsewhere (a browser's GPU process) works on it while the
// caller goes on with its start-up, and Finish waits only for what is left. Attributes are
// bound to the given locations before linking.
class ProgramBuild {
  public:
    ProgramBuild(const char* vertexSource, const char* fragmentSource,
                 std::initializer_list<std::pair<GLuint, const char*>> attributes);
    ProgramBuild(const ProgramBuild&) = delete;
    ProgramBuild& operator=(const ProgramBuild&) = delete;
    ~ProgramBuild();
    // The linked program (the caller's from then on), or 0 with `error` holding the
    // driver's log.
    GLuint Finish(std::string& error);

  private:
    GLuint vertex_ = 0, fragment_ = 0, program_ = 0;
};

}  // namespace engine::render
