// A current OpenGL context for tests that create or delete textures: a hidden
// GLFW window made on first use and kept until the test program ends.
#pragma once

void requireGlContext();
