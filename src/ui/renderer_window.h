// The window the list is drawn in, made for the renderer that can draw it
// (ui/renderer_choice.h says which is tried when): a GLFW window without a
// client API for Direct3D 11, its device and swap chain; or a GLFW window
// with an OpenGL context, made current. A window whose renderer cannot draw
// is destroyed and the next is made anew (its client API is fixed when it is
// made).
//
//   makeRendererWindow(width, height, title, asked, failure)
//                       after the UI library's context exists: the window,
//                       hidden, with its renderer started (startRenderer);
//                       null when none can draw, with what the last
//                       renderer tried said in failure (what each said,
//                       one to a line).
//   refuseDirect3D()    Direct3D 11 started but cannot draw (its shaders
//                       did not compile): it is not tried again by this
//                       process.
//   platformInit(window)
//                       the UI library's GLFW backend for the renderer
//                       started on it.
#pragma once

#include <string>

#include "ui/renderer_choice.h"

struct GLFWwindow;

GLFWwindow* makeRendererWindow(int width, int height, const char* title, RendererAsk asked, std::string& failure);
void refuseDirect3D();
void platformInit(GLFWwindow* window);
