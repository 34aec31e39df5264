// The floor for a key's answer under Wine: a bare GLFW window as large as the
// launcher's that waits for events and, after each, draws one frame and
// presents it. A key press switches its colour, so every key changes every
// pixel. key_pixel_probe (scripts/key_pixel_bench.sh) measures it beside the
// launcher drawn with the same kind of renderer:
//   bare_window.exe           an OpenGL context, cleared and swapped
//   bare_window.exe direct3d  no client API; a Direct3D 11 device (the
//                             driver's, else WARP) and a flip-model swap
//                             chain (the bitblt model where flip is refused),
//                             cleared and presented with vsync, as the
//                             launcher's Direct3D renderer does
//
// With --on-request it is instead the floor for a show: it starts with no
// window but a hidden one of class BARE_REQUESTS_CLASS, and each
// BARE_SHOW_MESSAGE (a registered message posted to that one) makes the
// window as the launcher makes its own (GLFW initialised with the first,
// the window made hidden, its context or its Direct3D device and swap chain
// made, then shown), handles the messages waiting and presents the first
// frame; closing it destroys the window again (and the device with it),
// GLFW kept. rest_bench times these shows beside the launcher's first and
// cold shows, with the renderer the launcher drew with.
//
// Usage: bare_window.exe [--on-request] [direct3d]   (needs a display; ends
//        when closed, or with --on-request when its process is ended)
#include <windows.h>

#include <d3d11.h>
#include <dxgi1_2.h>
#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

#include <cstring>
#include <initializer_list>

namespace {

const wchar_t* const BARE_REQUESTS_CLASS = L"BareWindowRequests";
const wchar_t* const BARE_SHOW_MESSAGE = L"BareWindowShow";

bool lightColour = true;
bool showAsked = false;
UINT showMessage = 0;

void onKey(GLFWwindow*, int, int, int action, int) {
    if (action == GLFW_PRESS) lightColour = !lightColour;
}

float grey() { return lightColour ? 0.95f : 0.75f; }

// What a Direct3D 11 window draws with; all null for an OpenGL one.
struct Direct3D {
    ID3D11Device* device = nullptr;
    ID3D11DeviceContext* context = nullptr;
    IDXGISwapChain1* chain = nullptr;
    ID3D11RenderTargetView* view = nullptr;
};

void release(Direct3D& d3d) {
    if (d3d.view) d3d.view->Release();
    if (d3d.chain) d3d.chain->Release();
    if (d3d.context) d3d.context->Release();
    if (d3d.device) d3d.device->Release();
    d3d = Direct3D{};
}

// The driver's device, else WARP's, and a flip-model swap chain (the bitblt
// model where flip is refused), as the launcher's renderer makes them.
bool makeDirect3D(GLFWwindow* window, Direct3D& d3d) {
    const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0};
    HRESULT result = E_FAIL;
    for (D3D_DRIVER_TYPE type : {D3D_DRIVER_TYPE_HARDWARE, D3D_DRIVER_TYPE_WARP}) {
        result = D3D11CreateDevice(nullptr, type, nullptr, 0, levels, ARRAYSIZE(levels), D3D11_SDK_VERSION, &d3d.device,
                                   nullptr, &d3d.context);
        if (SUCCEEDED(result)) break;
    }
    if (FAILED(result)) return false;
    IDXGIDevice* dxgiDevice = nullptr;
    IDXGIAdapter* adapter = nullptr;
    IDXGIFactory2* factory = nullptr;
    d3d.device->QueryInterface(IID_PPV_ARGS(&dxgiDevice));
    dxgiDevice->GetAdapter(&adapter);
    adapter->GetParent(IID_PPV_ARGS(&factory));
    for (DXGI_SWAP_EFFECT effect : {DXGI_SWAP_EFFECT_FLIP_DISCARD, DXGI_SWAP_EFFECT_DISCARD}) {
        DXGI_SWAP_CHAIN_DESC1 desc{};
        desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
        desc.SampleDesc.Count = 1;
        desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
        desc.BufferCount = effect == DXGI_SWAP_EFFECT_DISCARD ? 1 : 2;
        desc.SwapEffect = effect;
        if (SUCCEEDED(factory->CreateSwapChainForHwnd(d3d.device, glfwGetWin32Window(window), &desc, nullptr, nullptr,
                                                      &d3d.chain)))
            break;
    }
    factory->Release();
    adapter->Release();
    dxgiDevice->Release();
    if (!d3d.chain) return false;
    ID3D11Texture2D* buffer = nullptr;
    d3d.chain->GetBuffer(0, IID_PPV_ARGS(&buffer));
    d3d.device->CreateRenderTargetView(buffer, nullptr, &d3d.view);
    buffer->Release();
    return d3d.view != nullptr;
}

void drawFrame(GLFWwindow* window, const Direct3D& d3d) {
    if (d3d.device) {
        const float colour[4] = {grey(), grey(), grey(), 1.0f};
        d3d.context->OMSetRenderTargets(1, &d3d.view, nullptr);
        d3d.context->ClearRenderTargetView(d3d.view, colour);
        d3d.chain->Present(1, 0);
        return;
    }
    glClearColor(grey(), grey(), grey(), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glfwSwapBuffers(window);
}

// A window of either kind, made hidden, ready to draw; null when it could not be made.
GLFWwindow* makeWindow(bool direct3d, Direct3D& d3d) {
    glfwWindowHint(GLFW_CLIENT_API, direct3d ? GLFW_NO_API : GLFW_OPENGL_API);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(500, 700, "Bare Window", nullptr, nullptr);
    if (!window) return nullptr;
    if (!direct3d) {
        glfwMakeContextCurrent(window);
    } else if (!makeDirect3D(window, d3d)) {
        release(d3d);
        glfwDestroyWindow(window);
        return nullptr;
    }
    return window;
}

LRESULT CALLBACK requestsProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == showMessage) {
        showAsked = true;
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

int showOnRequest(bool direct3d) {
    showMessage = RegisterWindowMessageW(BARE_SHOW_MESSAGE);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = requestsProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = BARE_REQUESTS_CLASS;
    if (!RegisterClassW(&windowClass)) return 1;
    if (!CreateWindowW(BARE_REQUESTS_CLASS, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, windowClass.hInstance,
                       nullptr))
        return 1;
    bool glfwReady = false;
    GLFWwindow* window = nullptr;
    Direct3D d3d;
    for (;;) {
        if (glfwReady) {
            glfwWaitEvents();
        } else {
            MSG msg;
            if (GetMessageW(&msg, nullptr, 0, 0) <= 0) return 0;
            DispatchMessageW(&msg);
        }
        if (window && glfwWindowShouldClose(window)) {
            release(d3d);
            glfwDestroyWindow(window);
            window = nullptr;
        }
        if (!showAsked || window) continue;
        showAsked = false;
        if (!glfwReady && !glfwInit()) return 1;
        glfwReady = true;
        window = makeWindow(direct3d, d3d);
        if (!window) return 1;
        glfwShowWindow(window);
        glfwPollEvents();
        drawFrame(window, d3d);
    }
}

// Shown at once, one frame after each event, until closed.
int runUntilClosed(bool direct3d) {
    Direct3D d3d;
    GLFWwindow* window = makeWindow(direct3d, d3d);
    if (!window) return 1;
    glfwSetKeyCallback(window, onKey);
    glfwShowWindow(window);
    while (!glfwWindowShouldClose(window)) {
        drawFrame(window, d3d);
        glfwWaitEvents();
    }
    release(d3d);
    glfwDestroyWindow(window);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool onRequest = false, direct3d = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--on-request") == 0) onRequest = true;
        if (std::strcmp(argv[i], "direct3d") == 0) direct3d = true;
    }
    if (onRequest) return showOnRequest(direct3d);
    if (!glfwInit()) return 1;
    const int status = runUntilClosed(direct3d);
    glfwTerminate();
    return status;
}
