// The UI library's renderer of the window: its OpenGL 3 backend or, where
// the driver offers less than OpenGL 3.0, its OpenGL 2 backend
// (renderer_choice.h). Every call of the program to a renderer goes through
// here, so that all of them follow the one choice.
//
//   contextRenderer()   with the window's context current: the renderer
//                       for what it offers (GL_VERSION and
//                       GL_SHADING_LANGUAGE_VERSION), and those strings in
//                       contextVersionText ("OpenGL 2.1 Mesa ...", or
//                       "OpenGL ?" when the context answers none).
//   startRenderer(renderer)
//                       after the UI library's context exists: starts that
//                       backend; an OpenGL 3 backend that cannot start (its
//                       loader finds too little) gives way to OpenGL 2.
//                       False when none started (renderer None).
//   activeRenderer()    the backend started, None while none is.
//   stopRenderer()      before the UI library's context goes.
//   rendererNewFrame(), renderDrawData(data)
//                       the backend's part of each frame.
//   remakeFontTexture() after the font atlas was built again between
//                       frames: the backend's texture of it anew.
#pragma once

#include <string>

#include "ui/renderer_choice.h"

struct ImDrawData;

Renderer contextRenderer();
std::string contextVersionText();
bool startRenderer(Renderer renderer);
Renderer activeRenderer();
void stopRenderer();
void rendererNewFrame();
void renderDrawData(ImDrawData* data);
void remakeFontTexture();
