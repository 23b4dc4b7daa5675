// Shader programs built in two steps (issued, then asked about once): a good pair links, and
// a broken shader is named in the error with the driver's log, though only the link is
// asked about first. Runs on a real ES 2.0 context under a virtual display (with_display.sh).
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/gl_program.h"

namespace {

constexpr const char* kVertex = "attribute vec2 aPos; void main() { gl_Position = vec4(aPos, 0.0, 1.0); }";
constexpr const char* kFragment = "precision mediump float; void main() { gl_FragColor = vec4(1.0); }";

class GlProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (with_display.sh starts one)";
        ASSERT_TRUE(glfwInit());
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        window_ = glfwCreateWindow(16, 16, "gl program", nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        glfwMakeContextCurrent(window_);
    }
    void TearDown() override {
        if (window_) glfwDestroyWindow(window_);
        glfwTerminate();
    }
    GLFWwindow* window_ = nullptr;
};

TEST_F(GlProgram, BuildsInTwoStepsAndNamesTheShaderThatFailed) {
    struct Case {
        const char* vertex;
        const char* fragment;
        const char* errorStart;  // nullptr: it links
    };
    const Case cases[] = {
        {kVertex, kFragment, nullptr},
        {"attribute vec2 aPos; void main() { gl_Position = aPos; }", kFragment, "vertex shader: "},
        {kVertex, "precision mediump float; void main() { gl_FragColor = undefinedThing; }",
         "fragment shader: "},
    };
    for (const Case& c : cases) {
        std::string error;
        engine::render::ProgramBuild build(c.vertex, c.fragment, {{0, "aPos"}});
        GLuint program = build.Finish(error);
        if (!c.errorStart) {
            EXPECT_NE(program, 0u) << error;
            EXPECT_TRUE(glIsProgram(program));
            glDeleteProgram(program);
            continue;
        }
        EXPECT_EQ(program, 0u);
        EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << error;
        EXPECT_GT(error.size(), std::string(c.errorStart).size()) << "the driver's log follows";
    }
}

}  // namespace
