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
// Usage: bare_window.exe [direct3d]   (needs a display; ends when closed)
#include <windows.h>

#include <d3d11.h>
#include <dxgi1_2.h>
#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

#include <cstring>
#include <initializer_list>

namespace {

bool lightColour = true;

void onKey(GLFWwindow*, int, int, int action, int) {
    if (action == GLFW_PRESS) lightColour = !lightColour;
}

float grey() { return lightColour ? 0.95f : 0.75f; }

int runOpenGl() {
    GLFWwindow* window = glfwCreateWindow(500, 700, "Bare Window", nullptr, nullptr);
    if (!window) return 1;
    glfwMakeContextCurrent(window);
    glfwSetKeyCallback(window, onKey);
    while (!glfwWindowShouldClose(window)) {
        glClearColor(grey(), grey(), grey(), 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glfwSwapBuffers(window);
        glfwWaitEvents();
    }
    glfwDestroyWindow(window);
    return 0;
}

int runDirect3D() {
    glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
    GLFWwindow* window = glfwCreateWindow(500, 700, "Bare Window", nullptr, nullptr);
    if (!window) return 1;
    HWND hwnd = glfwGetWin32Window(window);
    ID3D11Device* device = nullptr;
    ID3D11DeviceContext* context = nullptr;
    const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0};
    HRESULT result = E_FAIL;
    for (D3D_DRIVER_TYPE type : {D3D_DRIVER_TYPE_HARDWARE, D3D_DRIVER_TYPE_WARP}) {
        result = D3D11CreateDevice(nullptr, type, nullptr, 0, levels, ARRAYSIZE(levels), D3D11_SDK_VERSION, &device,
                                   nullptr, &context);
        if (SUCCEEDED(result)) break;
    }
    if (FAILED(result)) return 1;
    IDXGIDevice* dxgiDevice = nullptr;
    IDXGIAdapter* adapter = nullptr;
    IDXGIFactory2* factory = nullptr;
    device->QueryInterface(IID_PPV_ARGS(&dxgiDevice));
    dxgiDevice->GetAdapter(&adapter);
    adapter->GetParent(IID_PPV_ARGS(&factory));
    IDXGISwapChain1* chain = nullptr;
    for (DXGI_SWAP_EFFECT effect : {DXGI_SWAP_EFFECT_FLIP_DISCARD, DXGI_SWAP_EFFECT_DISCARD}) {
        DXGI_SWAP_CHAIN_DESC1 desc{};
        desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
        desc.SampleDesc.Count = 1;
        desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
        desc.BufferCount = effect == DXGI_SWAP_EFFECT_DISCARD ? 1 : 2;
        desc.SwapEffect = effect;
        if (SUCCEEDED(factory->CreateSwapChainForHwnd(device, hwnd, &desc, nullptr, nullptr, &chain))) break;
    }
    if (!chain) return 1;
    ID3D11Texture2D* buffer = nullptr;
    chain->GetBuffer(0, IID_PPV_ARGS(&buffer));
    ID3D11RenderTargetView* view = nullptr;
    device->CreateRenderTargetView(buffer, nullptr, &view);
    buffer->Release();
    glfwSetKeyCallback(window, onKey);
    while (!glfwWindowShouldClose(window)) {
        const float colour[4] = {grey(), grey(), grey(), 1.0f};
        context->OMSetRenderTargets(1, &view, nullptr);
        context->ClearRenderTargetView(view, colour);
        chain->Present(1, 0);
        glfwWaitEvents();
    }
    view->Release();
    chain->Release();
    factory->Release();
    adapter->Release();
    dxgiDevice->Release();
    context->Release();
    device->Release();
    glfwDestroyWindow(window);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (!glfwInit()) return 1;
    const int status = argc > 1 && std::strcmp(argv[1], "direct3d") == 0 ? runDirect3D() : runOpenGl();
    glfwTerminate();
    return status;
}
