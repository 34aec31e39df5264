#include "ui/renderer.h"

#include <windows.h>

#include <d3d11.h>
#include <dxgi1_2.h>

#include <GL/gl.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <initializer_list>
#include <vector>

#include "common/held_objects.h"
#include "imgui_impl_dx11.h"
#include "imgui_impl_opengl2.h"
#include "imgui_impl_opengl3.h"
#include "ui/icon_textures.h"

#ifndef GL_SHADING_LANGUAGE_VERSION
#define GL_SHADING_LANGUAGE_VERSION 0x8B8C  // OpenGL 2.0; Windows' gl.h stops at 1.1
#endif
#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F  // OpenGL 1.2
#endif

namespace {

Renderer active = Renderer::None;
bool wantsNewWindow = false;

const char* glText(GLenum name) { return reinterpret_cast<const char*>(glGetString(name)); }

template <typename T>
void letGo(T*& object) {
    if (object) object->Release();
    object = nullptr;
}

// --- Direct3D 11 ------------------------------------------------------------
HWND d3dWindow = nullptr;
ID3D11Device* device = nullptr;
ID3D11DeviceContext* deviceContext = nullptr;
IDXGISwapChain* swapChain = nullptr;
ID3D11RenderTargetView* backBufferView = nullptr;
UINT bufferWidth = 0, bufferHeight = 0;
const char* model = "none";
int devicesMade = 0;
int lossesInARow = 0;
bool lost = false;  // the last present told of a lost device
bool presentLossSimulated = false;

// The swap chains tried, best first. The flip model (Windows 10's
// FLIP_DISCARD, else Windows 8's FLIP_SEQUENTIAL) hands the buffer to the
// desktop compositor without a copy: less memory and a frame less of delay
// than the older bitblt model (DISCARD), which is kept for a system or a
// driver that refuses flip ("For best performance, use DXGI flip model",
// learn.microsoft.com/windows/win32/direct3ddxgi/for-best-performance--use-dxgi-flip-model).
// Flip needs two buffers at least; DXGI_SCALING_NONE keeps the picture unscaled
// while a resize is under way (a frame of the old size is shown at its size),
// where it is supported.
struct SwapChainKind {
    DXGI_SWAP_EFFECT effect;
    UINT buffers;
    DXGI_SCALING scaling;
    const char* name;
};
const SwapChainKind SWAP_CHAINS[] = {
    {DXGI_SWAP_EFFECT_FLIP_DISCARD, 2, DXGI_SCALING_NONE, "flip discard"},
    {DXGI_SWAP_EFFECT_FLIP_DISCARD, 2, DXGI_SCALING_STRETCH, "flip discard"},
    {DXGI_SWAP_EFFECT_FLIP_SEQUENTIAL, 2, DXGI_SCALING_STRETCH, "flip sequential"},
    {DXGI_SWAP_EFFECT_DISCARD, 1, DXGI_SCALING_STRETCH, "discard"},
};

std::string hresultText(const char* what, HRESULT result) {
    char text[96];
    std::snprintf(text, sizeof text, "Direct3D 11: %s 0x%08lX", what, static_cast<unsigned long>(result));
    return text;
}

void clientSize(HWND hwnd, UINT& width, UINT& height) {
    RECT client{};
    GetClientRect(hwnd, &client);
    width = static_cast<UINT>(client.right > 0 ? client.right : 0);
    height = static_cast<UINT>(client.bottom > 0 ? client.bottom : 0);
}

bool makeBackBufferView() {
    ID3D11Texture2D* buffer = nullptr;
    if (FAILED(swapChain->GetBuffer(0, IID_PPV_ARGS(&buffer)))) return false;
    const HRESULT made = device->CreateRenderTargetView(buffer, nullptr, &backBufferView);
    buffer->Release();
    return SUCCEEDED(made);
}

HRESULT makeSwapChain(HWND hwnd) {
    IDXGIDevice* dxgiDevice = nullptr;
    IDXGIAdapter* adapter = nullptr;
    IDXGIFactory2* factory = nullptr;
    HRESULT result = device->QueryInterface(IID_PPV_ARGS(&dxgiDevice));
    if (SUCCEEDED(result)) result = dxgiDevice->GetAdapter(&adapter);
    if (SUCCEEDED(result)) result = adapter->GetParent(IID_PPV_ARGS(&factory));
    letGo(adapter);
    letGo(dxgiDevice);
    if (FAILED(result)) return result;
    clientSize(hwnd, bufferWidth, bufferHeight);
    for (const SwapChainKind& kind : SWAP_CHAINS) {
        DXGI_SWAP_CHAIN_DESC1 desc{};
        desc.Width = bufferWidth;  // 0 (a window not laid out yet): the window's own size
        desc.Height = bufferHeight;
        desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
        desc.SampleDesc.Count = 1;
        desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
        desc.BufferCount = kind.buffers;
        desc.Scaling = kind.scaling;
        desc.SwapEffect = kind.effect;
        desc.AlphaMode = DXGI_ALPHA_MODE_UNSPECIFIED;
        IDXGISwapChain1* chain = nullptr;
        result = factory->CreateSwapChainForHwnd(device, hwnd, &desc, nullptr, nullptr, &chain);
        if (SUCCEEDED(result)) {
            swapChain = chain;
            model = kind.name;
            break;
        }
    }
    // Alt+Enter would make the launcher's window full screen.
    if (swapChain) factory->MakeWindowAssociation(hwnd, DXGI_MWA_NO_ALT_ENTER);
    letGo(factory);
    if (!swapChain) return result;
    DXGI_SWAP_CHAIN_DESC made{};
    if (SUCCEEDED(swapChain->GetDesc(&made))) {
        bufferWidth = made.BufferDesc.Width;
        bufferHeight = made.BufferDesc.Height;
    }
    return makeBackBufferView() ? S_OK : E_FAIL;
}

void releaseDevice() {
    if (deviceContext) {
        deviceContext->ClearState();
        deviceContext->Flush();
    }
    letGo(backBufferView);
    letGo(swapChain);
    letGo(deviceContext);
    if (device) noteGone(Held::RenderDevice);
    letGo(device);
    model = "none";
}

bool makeDevice(HWND hwnd, std::string& failure) {
    // Feature level 10_0 at least: the backend's shaders are shader model 4.
    const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0};
    HRESULT result = E_FAIL;
    // The graphics driver first; WARP, Windows' software rasterizer, where
    // no driver can (learn.microsoft.com/windows/win32/direct3darticles/directx-warp).
    for (D3D_DRIVER_TYPE type : {D3D_DRIVER_TYPE_HARDWARE, D3D_DRIVER_TYPE_WARP}) {
        D3D_FEATURE_LEVEL level{};
        result = D3D11CreateDevice(nullptr, type, nullptr, 0, levels, ARRAYSIZE(levels), D3D11_SDK_VERSION, &device,
                                   &level, &deviceContext);
        if (SUCCEEDED(result)) break;
    }
    if (FAILED(result)) {
        failure = hresultText("no device", result);
        return false;
    }
    ++devicesMade;
    noteMade(Held::RenderDevice);
    result = makeSwapChain(hwnd);
    if (FAILED(result)) {
        failure = hresultText("no swap chain", result);
        releaseDevice();
        return false;
    }
    d3dWindow = hwnd;
    lost = false;
    return true;
}

// The buffers follow the client area; a window shrunk to nothing (minimised)
// keeps them as they are.
bool followClientSize() {
    UINT width = 0, height = 0;
    clientSize(d3dWindow, width, height);
    if (width == 0 || height == 0 || (width == bufferWidth && height == bufferHeight)) return true;
    // Every reference to the old buffers must be gone, a view still bound to
    // the device context included, or ResizeBuffers answers
    // DXGI_ERROR_INVALID_CALL (learn.microsoft.com/windows/win32/api/dxgi/nf-dxgi-idxgiswapchain-resizebuffers).
    deviceContext->OMSetRenderTargets(0, nullptr, nullptr);
    letGo(backBufferView);
    const HRESULT result = swapChain->ResizeBuffers(0, width, height, DXGI_FORMAT_UNKNOWN, 0);
    if (presentAction(result) == PresentAction::RemakeDevice) {
        lost = true;
        return false;
    }
    if (SUCCEEDED(result)) {
        bufferWidth = width;
        bufferHeight = height;
    }
    return makeBackBufferView();
}

// The device lost: everything made on it is let go and made again on a new
// one. The icons are made again when their rows ask, the font texture and
// the shaders by the backend.
bool remakeLostDevice() {
    ++lossesInARow;
    releaseIconTextures();
    ImGui_ImplDX11_Shutdown();
    releaseDevice();
    std::string failure;
    // The backend holds references to the device from Init on: when what it
    // draws with cannot be made on the new device (it was lost again at
    // once), it is shut down all the same, or the device would outlive this.
    const bool started = makeDevice(d3dWindow, failure) && ImGui_ImplDX11_Init(device, deviceContext);
    const bool made = started && ImGui_ImplDX11_CreateDeviceObjects();
    if (afterRemake(made, lossesInARow) == RemakeAction::Draw) return true;
    if (started) ImGui_ImplDX11_Shutdown();
    releaseDevice();
    active = Renderer::None;
    wantsNewWindow = true;
    return false;
}

// Icon textures on Direct3D: slot i + 1 holds its shader resource view.
std::vector<ID3D11ShaderResourceView*> slots;
std::vector<uint32_t> freeSlots;
size_t slotsInUse = 0;  // while any is, texture names are slots (held deletes outlive a lost device)

uint32_t makeD3dTexture(int width, int height, const unsigned char* rgba) {
    D3D11_TEXTURE2D_DESC desc{};
    desc.Width = static_cast<UINT>(width);
    desc.Height = static_cast<UINT>(height);
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.SampleDesc.Count = 1;
    desc.Usage = D3D11_USAGE_IMMUTABLE;
    desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    D3D11_SUBRESOURCE_DATA data{};
    data.pSysMem = rgba;
    data.SysMemPitch = desc.Width * 4;
    ID3D11Texture2D* texture = nullptr;
    if (FAILED(device->CreateTexture2D(&desc, &data, &texture))) return 0;
    ID3D11ShaderResourceView* view = nullptr;
    const HRESULT made = device->CreateShaderResourceView(texture, nullptr, &view);
    texture->Release();  // the view keeps it
    if (FAILED(made)) return 0;
    uint32_t name;
    if (!freeSlots.empty()) {
        name = freeSlots.back();
        freeSlots.pop_back();
        slots[name - 1] = view;
    } else {
        slots.push_back(view);
        name = static_cast<uint32_t>(slots.size());
    }
    ++slotsInUse;
    return name;
}

void deleteD3dTexture(uint32_t name) {
    if (name == 0 || name > slots.size() || !slots[name - 1]) return;
    letGo(slots[name - 1]);
    freeSlots.push_back(name);
    --slotsInUse;
}

}  // namespace

bool makeDirect3DDevice(HWND hwnd, std::string& failure) {
    wantsNewWindow = false;
    lossesInARow = 0;
    return makeDevice(hwnd, failure);
}

Renderer contextRenderer() { return chooseRenderer(glText(GL_VERSION), glText(GL_SHADING_LANGUAGE_VERSION)); }

std::string contextVersionText() {
    const char* version = glText(GL_VERSION);
    return std::string("OpenGL ") + (version ? version : "?");
}

bool startRenderer(Renderer renderer) {
    active = Renderer::None;
    wantsNewWindow = false;
    if (renderer == Renderer::Direct3D11) {
        if (device && ImGui_ImplDX11_Init(device, deviceContext)) active = Renderer::Direct3D11;
    } else if (renderer == Renderer::OpenGL3) {
        if (ImGui_ImplOpenGL3_Init("#version 130")) active = Renderer::OpenGL3;
    } else if (renderer == Renderer::OpenGL2) {
        if (ImGui_ImplOpenGL2_Init()) active = Renderer::OpenGL2;
    }
    return active != Renderer::None;
}

bool confirmRenderer() {
    if (active == Renderer::Direct3D11) return ImGui_ImplDX11_CreateDeviceObjects();
    return active != Renderer::None;
}

Renderer activeRenderer() { return active; }

void stopRenderer() {
    if (active == Renderer::Direct3D11) ImGui_ImplDX11_Shutdown();
    if (active == Renderer::OpenGL3) ImGui_ImplOpenGL3_Shutdown();
    if (active == Renderer::OpenGL2) ImGui_ImplOpenGL2_Shutdown();
    releaseDevice();
    d3dWindow = nullptr;
    active = Renderer::None;
}

bool rendererNewFrame() {
    if (active == Renderer::Direct3D11) {
        if (!lost && device->GetDeviceRemovedReason() != S_OK) lost = true;
        if (!followClientSize() && !lost) return true;  // drawn at the old size
        if (lost && !remakeLostDevice()) return false;
        ImGui_ImplDX11_NewFrame();
    }
    if (active == Renderer::OpenGL3) ImGui_ImplOpenGL3_NewFrame();
    if (active == Renderer::OpenGL2) ImGui_ImplOpenGL2_NewFrame();
    return active != Renderer::None;
}

bool rendererWantsNewWindow() { return wantsNewWindow; }

void presentFrame(ImDrawData* data, float red, float green, float blue) {
    if (active == Renderer::Direct3D11) {
        if (!backBufferView) return;
        const float colour[4] = {red, green, blue, 1.0f};
        deviceContext->OMSetRenderTargets(1, &backBufferView, nullptr);
        deviceContext->ClearRenderTargetView(backBufferView, colour);
        ImGui_ImplDX11_RenderDrawData(data);
        HRESULT result = swapChain->Present(1, 0);
        if (presentLossSimulated) result = DXGI_ERROR_DEVICE_REMOVED;
        presentLossSimulated = false;
        const PresentAction action = presentAction(result);
        if (action == PresentAction::RemakeDevice) lost = true;
        if (action == PresentAction::Drawn) lossesInARow = 0;
        return;
    }
    if (active == Renderer::None) return;
    glClearColor(red, green, blue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (active == Renderer::OpenGL3) ImGui_ImplOpenGL3_RenderDrawData(data);
    if (active == Renderer::OpenGL2) ImGui_ImplOpenGL2_RenderDrawData(data);
    glfwSwapBuffers(glfwGetCurrentContext());
}

void remakeFontTexture() {
    if (active == Renderer::Direct3D11) {
        // The backend makes its font texture only with the rest of what it
        // draws with; a rebuild is rare (a new DPI, new characters).
        ImGui_ImplDX11_InvalidateDeviceObjects();
        ImGui_ImplDX11_CreateDeviceObjects();
    } else if (active == Renderer::OpenGL3) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    } else if (active == Renderer::OpenGL2) {
        ImGui_ImplOpenGL2_DestroyFontsTexture();
        ImGui_ImplOpenGL2_CreateFontsTexture();
    }
}

uint32_t makeTexture(int width, int height, const unsigned char* rgba) {
    uint32_t name = 0;
    if (device) {
        name = makeD3dTexture(width, height, rgba);
    } else {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        name = texture;
    }
    if (name != 0) noteMade(Held::IconTexture);
    return name;
}

void deleteTextures(const uint32_t* names, size_t count) {
    if (count == 0) return;
    if (slotsInUse > 0 || device) {
        for (size_t i = 0; i < count; ++i) deleteD3dTexture(names[i]);
    } else {
        glDeleteTextures(static_cast<GLsizei>(count), names);
    }
    noteGone(Held::IconTexture, static_cast<long>(count));
}

ImTextureID imguiTextureOf(uint32_t name) {
    if (active == Renderer::Direct3D11) return name != 0 && name <= slots.size() ? slots[name - 1] : nullptr;
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(name));
}

int direct3dDevicesMade() { return devicesMade; }

const char* swapChainModel() { return model; }

bool simulateDeviceLoss() {
    if (active != Renderer::Direct3D11) return false;
    presentLossSimulated = true;
    return true;
}
