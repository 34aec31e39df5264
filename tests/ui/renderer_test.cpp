// The Direct3D 11 renderer on a real device (Wine's Direct3D here): the icon
// textures, the font texture, the buffers following the window, and a lost
// device made again with everything on it.
#include "ui/renderer.h"

#include <windows.h>

#include <d3d11.h>
#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/held_objects.h"
#include "imgui.h"
#include "scan/icon_cache.h"
#include "support/images.h"
#include "support/temp_folder.h"
#include "ui/icon_textures.h"

namespace fs = std::filesystem;

namespace {

const unsigned char GREEN[4] = {0, 200, 0, 255};
const unsigned char BLUE[4] = {0, 0, 255, 255};

struct TextureLook {
    UINT width = 0, height = 0;
    unsigned char first[4] = {};
};

// The size and first pixel of a texture, copied back from the device.
TextureLook lookAt(uint32_t name) {
    TextureLook look;
    auto* view = static_cast<ID3D11ShaderResourceView*>(imguiTextureOf(name));
    if (!view) return look;
    ID3D11Resource* resource = nullptr;
    view->GetResource(&resource);
    ID3D11Texture2D* texture = nullptr;
    resource->QueryInterface(IID_PPV_ARGS(&texture));
    resource->Release();
    D3D11_TEXTURE2D_DESC desc{};
    texture->GetDesc(&desc);
    look.width = desc.Width;
    look.height = desc.Height;
    ID3D11Device* device = nullptr;
    texture->GetDevice(&device);
    ID3D11DeviceContext* context = nullptr;
    device->GetImmediateContext(&context);
    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    ID3D11Texture2D* staging = nullptr;
    if (SUCCEEDED(device->CreateTexture2D(&desc, nullptr, &staging))) {
        context->CopyResource(staging, texture);
        D3D11_MAPPED_SUBRESOURCE mapped{};
        if (SUCCEEDED(context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped))) {
            const auto* pixels = static_cast<const unsigned char*>(mapped.pData);
            std::copy(pixels, pixels + 4, look.first);
            context->Unmap(staging, 0);
        }
        staging->Release();
    }
    context->Release();
    device->Release();
    texture->Release();
    return look;
}

// A hidden GLFW window without a client API, its device and the UI library's
// Direct3D 11 renderer, with a built font atlas, as the program makes them.
class Direct3DRenderer : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(glfwInit());
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window = glfwCreateWindow(200, 150, "renderer test", nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        ImGui::CreateContext();
        ImGui::GetIO().Fonts->AddFontDefault();
        ImGui::GetIO().Fonts->Build();
        std::string failure;
        ASSERT_TRUE(makeDirect3DDevice(glfwGetWin32Window(window), failure)) << failure;
        ASSERT_TRUE(startRenderer(Renderer::Direct3D11));
        ASSERT_TRUE(confirmRenderer());
        fs::create_directory("icons");
    }
    void TearDown() override {
        releaseHeldTextures();
        releaseIconTextures();
        stopRenderer();
        if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
        if (window) glfwDestroyWindow(window);
        window = nullptr;
        glfwDefaultWindowHints();  // the OpenGL windows of other tests have a context again
    }

    // One frame, as the program draws it: built, its deletes held, presented.
    bool frame(uint32_t icon = 0) {
        holdTextureDeletes();
        const bool ready = rendererNewFrame();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(200, 150);
        io.DeltaTime = 1.0f / 60;
        ImGui::NewFrame();
        ImGui::Begin("w");
        ImGui::Text("drawn");
        if (icon) ImGui::Image(imguiTexture(icon), ImVec2(16, 16));
        ImGui::End();
        ImGui::Render();
        presentFrame(ImGui::GetDrawData(), 0.5f, 0.5f, 0.5f);
        releaseHeldTextures();
        return ready;
    }
    static ImTextureID imguiTexture(uint32_t name) { return imguiTextureOf(name); }

    TempFolder folder;
    GLFWwindow* window = nullptr;
};

TEST_F(Direct3DRenderer, IconsBecomeTexturesOfTheDevice) {
    EXPECT_EQ(activeRenderer(), Renderer::Direct3D11);
    EXPECT_STRNE(swapChainModel(), "none");
    writeBytes(fs::path(iconPathFor("Tool")), pngBytes(3, 2, GREEN));
    const long heldBefore = heldCount(Held::IconTexture);
    const uint32_t texture = iconTexture(iconPathFor("Tool"));
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(heldCount(Held::IconTexture), heldBefore + 1);
    const TextureLook look = lookAt(texture);
    EXPECT_EQ(look.width, 3u);
    EXPECT_EQ(look.height, 2u);
    EXPECT_EQ(look.first[1], 200);
    EXPECT_TRUE(frame(texture));

    // Forgotten while a frame is built: still drawn by it, gone after it.
    holdTextureDeletes();
    forgetIconTexture(iconPathFor("Tool"));
    EXPECT_NE(imguiTextureOf(texture), nullptr);
    releaseHeldTextures();
    EXPECT_EQ(imguiTextureOf(texture), nullptr);
    EXPECT_EQ(heldCount(Held::IconTexture), heldBefore);

    // The slot is taken again by the next texture, of its own pixels.
    writeBytes(fs::path(iconPathFor("Other")), pngBytes(1, 4, BLUE));
    const uint32_t other = iconTexture(iconPathFor("Other"));
    ASSERT_NE(other, 0u);
    EXPECT_EQ(lookAt(other).height, 4u);
    EXPECT_EQ(lookAt(other).first[2], 255);
}

// The font atlas built again (a DPI change, a language's new letters): the
// backend's font texture is made anew and frames go on.
TEST_F(Direct3DRenderer, TheFontTextureIsMadeAgain) {
    ASSERT_TRUE(frame());
    const ImTextureID before = ImGui::GetIO().Fonts->TexID;
    ASSERT_NE(before, nullptr);
    ImGui::GetIO().Fonts->Clear();
    ImGui::GetIO().Fonts->AddFontDefault();
    ImGui::GetIO().Fonts->Build();
    remakeFontTexture();
    EXPECT_NE(ImGui::GetIO().Fonts->TexID, nullptr);
    EXPECT_TRUE(frame());
}

// A resize, and a window made smaller than the buffers were: frames are
// drawn at each size, with no device lost.
TEST_F(Direct3DRenderer, TheBuffersFollowTheWindow) {
    const int made = direct3dDevicesMade();
    for (auto [width, height] : {std::pair{400, 300}, std::pair{120, 90}, std::pair{640, 480}}) {
        glfwSetWindowSize(window, width, height);
        EXPECT_TRUE(frame()) << width << "x" << height;
    }
    EXPECT_EQ(direct3dDevicesMade(), made);
    EXPECT_FALSE(rendererWantsNewWindow());
}

// ResizeBuffers fails on Windows while a view of the old buffers is still
// bound to the device context (DXGI_ERROR_INVALID_CALL; Wine lets it pass),
// so none is bound when the buffers follow a new size.
TEST_F(Direct3DRenderer, NoViewOfTheOldBuffersIsBoundAtAResize) {
    const unsigned char pixel[4] = {1, 2, 3, 255};
    const uint32_t texture = makeTexture(1, 1, pixel);
    ASSERT_NE(texture, 0u);
    ID3D11Device* device = nullptr;
    static_cast<ID3D11ShaderResourceView*>(imguiTextureOf(texture))->GetDevice(&device);
    ID3D11DeviceContext* context = nullptr;
    device->GetImmediateContext(&context);
    ASSERT_TRUE(frame());
    auto boundTarget = [&] {
        ID3D11RenderTargetView* bound = nullptr;
        context->OMGetRenderTargets(1, &bound, nullptr);
        const bool any = bound != nullptr;
        if (bound) bound->Release();
        return any;
    };
    ASSERT_TRUE(boundTarget()) << "a frame draws into the back buffer";
    glfwSetWindowSize(window, 320, 240);
    ASSERT_TRUE(rendererNewFrame());
    EXPECT_FALSE(boundTarget());
    context->Release();
    device->Release();
    deleteTextures(&texture, 1);
    EXPECT_TRUE(frame());
}

// A lost device: at the next frame a new one is made, the icon textures of
// the old one are let go (made again on the new one when their rows ask),
// the font texture is made again, and drawing goes on.
TEST_F(Direct3DRenderer, ALostDeviceIsMadeAgainWithItsTextures) {
    writeBytes(fs::path(iconPathFor("Tool")), pngBytes(2, 2, GREEN));
    const long heldBefore = heldCount(Held::IconTexture);
    const uint32_t texture = iconTexture(iconPathFor("Tool"));
    ASSERT_NE(texture, 0u);
    ASSERT_TRUE(frame(texture));
    const int made = direct3dDevicesMade();

    ASSERT_TRUE(simulateDeviceLoss());
    EXPECT_TRUE(frame(texture));  // presented; the device answers lost
    EXPECT_EQ(direct3dDevicesMade(), made);
    EXPECT_TRUE(frame());  // the next frame makes it again
    EXPECT_EQ(direct3dDevicesMade(), made + 1);
    EXPECT_EQ(activeRenderer(), Renderer::Direct3D11);
    EXPECT_FALSE(rendererWantsNewWindow());
    EXPECT_EQ(keptIconTextures(), 0u) << "icons of the lost device are kept";
    EXPECT_EQ(heldCount(Held::IconTexture), heldBefore);
    EXPECT_EQ(heldCount(Held::RenderDevice), 1);
    EXPECT_NE(ImGui::GetIO().Fonts->TexID, nullptr);

    const uint32_t again = iconTexture(iconPathFor("Tool"));
    ASSERT_NE(again, 0u);
    EXPECT_EQ(lookAt(again).first[1], 200);
    EXPECT_TRUE(frame(again));
}

// A device lost at every frame (a driver failing over and over): after a
// few tries the window is to be made anew, with nothing of the device kept.
TEST_F(Direct3DRenderer, ADeviceLostOverAndOverAsksForANewWindow) {
    bool ready = frame();
    // Each frame makes the device again and loses it at its present.
    for (int loss = 0; loss < MAX_LOSSES_IN_A_ROW + 1 && ready; ++loss) {
        ASSERT_TRUE(simulateDeviceLoss());
        ready = frame();
    }
    EXPECT_FALSE(ready);
    EXPECT_TRUE(rendererWantsNewWindow());
    EXPECT_EQ(activeRenderer(), Renderer::None);
    EXPECT_EQ(heldCount(Held::RenderDevice), 0);
}

// Released at rest: the device and every texture let go.
TEST_F(Direct3DRenderer, StoppingLetsEverythingGo) {
    writeBytes(fs::path(iconPathFor("Tool")), pngBytes(2, 2, GREEN));
    const long heldBefore = heldCount(Held::IconTexture);
    ASSERT_NE(iconTexture(iconPathFor("Tool")), 0u);
    ASSERT_TRUE(frame());
    releaseIconTextures();
    stopRenderer();
    EXPECT_EQ(heldCount(Held::IconTexture), heldBefore);
    EXPECT_EQ(heldCount(Held::RenderDevice), 0);
    EXPECT_EQ(activeRenderer(), Renderer::None);
    EXPECT_STREQ(swapChainModel(), "none");
}

// The device of the texture named, with a reference of the caller's.
ID3D11Device* deviceOf(uint32_t texture) {
    ID3D11Device* device = nullptr;
    static_cast<ID3D11ShaderResourceView*>(imguiTextureOf(texture))->GetDevice(&device);
    return device;
}

// Nothing keeps a device alive once it is let go: not at a release at rest,
// not after a lost one was made again (the tally counts what the program
// made; the device's own count shows what anything still holds of it).
TEST_F(Direct3DRenderer, NoReferenceToALetGoDeviceIsLeft) {
    writeBytes(fs::path(iconPathFor("Tool")), pngBytes(2, 2, GREEN));
    uint32_t texture = iconTexture(iconPathFor("Tool"));
    ASSERT_NE(texture, 0u);
    ID3D11Device* lostDevice = deviceOf(texture);
    ASSERT_TRUE(frame(texture));
    ASSERT_TRUE(simulateDeviceLoss());
    ASSERT_TRUE(frame(texture));
    ASSERT_TRUE(frame());  // made again
    EXPECT_EQ(lostDevice->Release(), 0u) << "the lost device is still held";

    texture = iconTexture(iconPathFor("Tool"));
    ASSERT_NE(texture, 0u);
    ID3D11Device* restingDevice = deviceOf(texture);
    ASSERT_TRUE(frame(texture));
    releaseIconTextures();
    stopRenderer();
    EXPECT_EQ(restingDevice->Release(), 0u) << "the device is still held after the release";
}

}  // namespace
