// Runs the real Add application flow (the real picker and warning box) in the
// current directory, outside the main window, for the end-to-end tests:
//
//   add_app_driver add    loads settings.ini, runs addApplication once
//   add_app_driver list   loads settings.ini
//
// and then prints the catalogue, one "name|path|icon path|has icon" line per
// entry in list order (UTF-8), "has icon" being whether its row, once drawn,
// shows an icon.
#include <windows.h>
#include <objbase.h>

#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstring>

#include "catalog/catalog.h"
#include "catalog/settings.h"
#include "common/text.h"
#include "scan/add_application.h"
#include "ui/icon_textures.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (!glfwInit()) return 1;
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(64, 64, "add_app_driver", nullptr, nullptr);
    if (!window) return 1;
    glfwMakeContextCurrent(window);

    loadSettings();
    if (std::strcmp(argv[1], "add") == 0) addApplication();
    for (const AppEntry& entry : appList)  // the last field: whether its row draws an icon
        std::printf("%s|%s|%s|%d\n", entry.name.c_str(), wideToUtf8(entry.path).c_str(), entry.iconPath.c_str(),
                    entryIcon(entry) != 0 ? 1 : 0);
    std::fflush(stdout);
    releaseIconTextures();
    clearCatalogue();
    glfwTerminate();
    return 0;
}
