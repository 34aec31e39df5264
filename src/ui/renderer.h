// The UI library's renderer of the window: its Direct3D 11 backend, or its
// OpenGL 3 or OpenGL 2 backend where Direct3D 11 cannot be had
// (renderer_choice.h). Every call of the program to a renderer goes through
// here, so that all of them follow the one choice.
//
// Made with the window (ui/renderer_window.h):
//   makeDirect3DDevice(hwnd, failure)
//                       the device (the graphics driver's; WARP when it has
//                       none) and the window's swap chain; false with what
//                       Direct3D said in failure.
//   contextRenderer()   with an OpenGL window's context current: the renderer
//                       for what it offers (GL_VERSION and
//                       GL_SHADING_LANGUAGE_VERSION), and those strings in
//                       contextVersionText ("OpenGL 2.1 Mesa ...", or
//                       "OpenGL ?" when the context answers none).
//   startRenderer(renderer)
//                       after the UI library's context exists: starts that
//                       backend (Direct3D 11 on the device made). False when
//                       it cannot start (renderer None then).
//   confirmRenderer()   once the font atlas is built: makes what the backend
//                       draws with (Direct3D 11 compiles its shaders here),
//                       so that a backend that cannot draw is known before
//                       the first frame. False: it cannot.
//   activeRenderer()    the backend started, None while none is.
//   stopRenderer()      before the UI library's context goes: the backend,
//                       and the Direct3D device and swap chain with it.
//
// Each frame:
//   rendererNewFrame()  before the frame is built: the backend's NewFrame.
//                       For Direct3D 11 first: a device lost at the last
//                       present is made again with everything on it (the
//                       icon textures are let go, to be made again when their
//                       rows ask; the font texture is made again), and the
//                       swap chain's buffers follow the window's client size
//                       (a resize, a drag to a monitor of another DPI).
//                       False when nothing can be drawn in this window any
//                       more: rendererWantsNewWindow() is true then, and the
//                       window is to be made anew (the choice again).
//   presentFrame(data, r, g, b)
//                       clears to that colour, draws the frame and presents
//                       it (vsync); with Direct3D, a present that tells of a
//                       lost device has the next rendererNewFrame make it again.
//   remakeFontTexture() after the font atlas was built again between
//                       frames: the backend's texture of it anew.
//
// Textures (ui/icon_textures.h makes them of the icon files): names of the
// program's own, never 0, which stay valid until deleted; with OpenGL the
// texture names themselves, with Direct3D slots of shader resource views.
// Without a Direct3D device they are made in the current OpenGL context.
//   makeTexture(width, height, rgba)
//                       a new texture of these pixels (linear filtering; with
//                       OpenGL clamped edges, left bound to GL_TEXTURE_2D);
//                       0 when none could be made.
//   deleteTextures(names, count)
//   imguiTextureOf(name) what the UI library's draw list names it by.
//
// For tests and benchmarks (answered to other processes through the tray
// window, desktop/tray.h):
//   direct3dDevicesMade()  devices made since the program started.
//   swapChainModel()       the swap chain's presentation model in use
//                          ("flip discard", "flip sequential", "discard").
//   simulateDeviceLoss()   the next present is taken as having answered
//                          DXGI_ERROR_DEVICE_REMOVED; false without Direct3D.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "imgui.h"
#include "ui/renderer_choice.h"

struct HWND__;

bool makeDirect3DDevice(HWND__* hwnd, std::string& failure);
Renderer contextRenderer();
std::string contextVersionText();
bool startRenderer(Renderer renderer);
bool confirmRenderer();
Renderer activeRenderer();
void stopRenderer();

bool rendererNewFrame();
bool rendererWantsNewWindow();
void presentFrame(ImDrawData* data, float red, float green, float blue);
void remakeFontTexture();

uint32_t makeTexture(int width, int height, const unsigned char* rgba);
void deleteTextures(const uint32_t* names, size_t count);
ImTextureID imguiTextureOf(uint32_t name);

int direct3dDevicesMade();
const char* swapChainModel();
bool simulateDeviceLoss();
