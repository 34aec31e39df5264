// How much CPU one frame of the main window costs with 100, 1,000 and 10,000
// entries, with an empty search and with a two-letter one:
//
//   frame    NewFrame + drawMainWindow + Render on this thread (no drawing by
//            OpenGL, no present), as thread CPU time: the median of several
//            batches of frames, each batch long enough for the coarse clock
//            of GetThreadTimes, divided by its number of frames
//   wall     the same frames by the wall clock (median of the batches)
//   filter   the search filter alone over every entry, as one keystroke
//            runs it (frames without a keystroke keep its rows)
//   first    the wall time of the first frame after the list was filled,
//            which decodes the icons of the rows in view
//
// The query is typed the way a user types it: characters fed to the UI
// library while nothing has the focus go into the search box. Every entry's
// icon is one small cached PNG. The names start with one of 40 two-letter
// prefixes, so the query keeps about one entry in 40 as a prefix match, and
// more in the later groups.
//
// Then, at the largest count, the filter alone for a one-, two- and
// four-letter query, a compressed name and two words in any order; the first keystroke after the list was filled, as
// the window's search runs it (searchCatalogue: the query prepared, every entry compared); and the preparation of every
// name, which the catalogue does as the entries come (a load or a scan), outside any keystroke.
//
// Usage: frame_bench.exe [COUNT...]   (needs a display)
#include <windows.h>

#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "timing.h"
#include "catalog/catalog.h"
#include "catalog/list_changes.h"
#include "catalog/filter.h"
#include "catalog/program_extras.h"
#include "common/text.h"
#include "catalog/language.h"
#include "imgui.h"
#include "imgui_impl_glfw.h"
#include "imgui_impl_opengl3.h"
#include "imgui_internal.h"
#include "ui/icon_textures.h"
#include "stb_image_write.h"
#include "ui/main_window.h"
#include "ui/style.h"

namespace fs = std::filesystem;

namespace {

const char* const QUERY = "ma";
const char* const ICON = "icons/bench.png";

double threadCpuSeconds() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) {
        return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) * 1e-7;
    };
    return seconds(kernel) + seconds(user);
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The program's style, as its start-up sets it; the font is the library's own.
void setUpUi(GLFWwindow* window) {
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().Fonts->AddFontDefault();
    ImGui_ImplGlfw_InitForOpenGL(window, false);
    ImGui_ImplOpenGL3_Init("#version 130");
    applyProgramStyle();
}

void buildFrame(GLFWwindow* window) {
    holdTextureDeletes();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
    drawMainWindow(window);
    ImGui::Render();
    releaseHeldTextures();
}

// A 32 x 32 icon, every entry's cached PNG.
void writeIcon() {
    fs::create_directories("icons");
    std::vector<unsigned char> pixels(32 * 32 * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 7);
    stbi_write_png(ICON, 32, 32, 4, pixels.data(), 32 * 4);
}

void fillCatalogue(int count) {
    clearCatalogue();
    const char consonants[] = "bcdfklmt";
    const char vowels[] = "aeiou";
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%c%c%c%c Tool %05d", consonants[next(8)] - 32, vowels[next(5)],
                      consonants[next(8)], vowels[next(5)], i);
        AppEntry entry;
        entry.name = name;
        entry.path = L"C:\\Apps\\" + std::to_wstring(i) + L"\\program.exe";
        entry.iconPath = ICON;
        appendEntry(std::move(entry));
    }
    sortCatalogue();
}

// Every name of the catalogue prepared anew, as appendEntry prepares each.
void prepareNames() {
    static std::vector<SearchName> prepared;
    prepared.clear();
    prepared.reserve(appList.size());
    for (const AppEntry& entry : appList) prepared.push_back(prepareSearchName(entry.name));
}

// One keystroke's filtering: the query prepared, every entry compared.
// The catalogue's names are made once, as the first search makes them.
size_t matches(const char* query, size_t* prefixRows = nullptr) {
    static std::vector<size_t> shown;
    prepareSearchNames();
    const size_t prefixes = filterEntries(appList, prepareQuery(query, false), shown);
    if (prefixRows) *prefixRows = prefixes;
    return shown.size();
}

// The rows the list is laid out for, from the height of its contents.
long listedRows() {
    for (ImGuiWindow* window : GImGui->Windows)
        if (std::string(window->Name).rfind("Main/List_", 0) == 0) {
            const float row = 32.0f + 2 * ImGui::GetStyle().ItemSpacing.y;
            return std::lround((window->ContentSize.y + ImGui::GetStyle().ItemSpacing.y) / row);
        }
    return -1;
}

size_t loadedIcons() { return keptIconTextures(); }

struct Figures {
    double cpu, wall, filter, first;
    long rows;
    size_t matched, icons;
};

Figures measure(GLFWwindow* window, int count, const char* query) {
    Figures f{};
    fillCatalogue(count);
    const double start = wallSeconds();
    buildFrame(window);
    f.first = wallSeconds() - start;
    for (int i = 0; i < 10; ++i) buildFrame(window);

    // Batches of about a quarter of a second each.
    const double probeStart = wallSeconds();
    for (int i = 0; i < 20; ++i) buildFrame(window);
    const double perFrame = (wallSeconds() - probeStart) / 20;
    const int batch = std::max(20, static_cast<int>(0.25 / perFrame));
    std::vector<double> cpu, wall;
    for (int b = 0; b < 7; ++b) {
        const double cpu0 = threadCpuSeconds(), wall0 = wallSeconds();
        for (int i = 0; i < batch; ++i) buildFrame(window);
        cpu.push_back((threadCpuSeconds() - cpu0) / batch);
        wall.push_back((wallSeconds() - wall0) / batch);
    }
    f.cpu = median(cpu);
    f.wall = median(wall);

    std::vector<double> filter;
    for (int b = 0; b < 7; ++b) {
        const double wall0 = wallSeconds();
        const int rounds = std::max(1, 200000 / count);
        size_t sink = 0;
        for (int r = 0; r < rounds; ++r) sink += matches(query);
        filter.push_back((wallSeconds() - wall0) / rounds);
        if (sink == 1) std::printf(" ");  // keeps the loop
    }
    f.filter = median(filter);
    f.rows = listedRows();
    f.matched = matches(query);
    f.icons = loadedIcons();
    return f;
}

void print(int count, const char* query, const Figures& f) {
    std::printf("%8d  %-6s %8zu %7ld %6zu %9.1f us %9.1f us %9.1f us %9.1f ms%s\n", count, query, f.matched, f.rows,
                f.icons, f.cpu * 1e6, f.wall * 1e6, f.filter * 1e6, f.first * 1e3,
                f.rows == static_cast<long>(f.matched) ? "" : "   (rows differ from matches!)");
    std::fflush(stdout);
}

// The headline figures, after the readable table.
void printFigure(int count, const char* query, const Figures& f) {
    std::printf("figure\tframe_cpu%s_%d_us\t%.1f\tus\n", *query ? "_search" : "", count, f.cpu * 1e6);
}

// The filter alone for one keystroke at the largest count, for queries of
// one, two and four letters (every group searched), a compressed name (two
// word beginnings: "ma" + "too"), two words in any order, letters in order
// ("btl": b, t, l, which most names fail before that last group) and the
// name of every entry's file ("prog" for program.exe), and the
// preparation of the names that a change of the catalogue costs once.
struct SearchCase {
    const char* query;
    const char* figure;  // the figure's key: search_filter_<figure>_<count>_us
};
const SearchCase SEARCH_QUERIES[] = {
    {"m", "1"},          {"ma", "2"},           {"bama", "4"}, {"matoo", "compressed"}, {"too ma", "any_order"},
    {"btl", "in_order"}, {"prog", "own_names"},
};
constexpr size_t SEARCH_CASES = sizeof SEARCH_QUERIES / sizeof SEARCH_QUERIES[0];

struct SearchFigures {
    double prepare;
    double sync;      // syncEntryExtras after a change of the records
    double firstKey;  // the first keystroke after a fill ("m")
    double filter[SEARCH_CASES];
};

SearchFigures measureSearch(int count) {
    SearchFigures f{};
    std::vector<double> firstKey;
    for (int b = 0; b < 7; ++b) {
        fillCatalogue(count);
        searchCatalogue("", false);  // the frames drawn before the key
        const double wall0 = wallSeconds();
        const size_t found = searchCatalogue(SEARCH_QUERIES[0].query, false).shown.size();
        firstKey.push_back(wallSeconds() - wall0);
        if (found == 1) std::printf(" ");  // keeps the call
    }
    f.firstKey = median(firstKey);
    std::vector<double> prepare;
    for (int b = 0; b < 7; ++b) {
        const double wall0 = wallSeconds();
        prepareNames();
        prepare.push_back(wallSeconds() - wall0);
    }
    f.prepare = median(prepare);
    // Bringing programs.txt's records into the entries (syncEntryExtras),
    // which the first search after a change of the list or of the records
    // does once: here with a record for every entry, as once every
    // executable's names were read.
    std::string records;
    for (const AppEntry& entry : appList)
        records += wideToUtf8(entry.path) + "\tdescription=Tool of " + entry.name + "\tversion=read\r\n";
    parseProgramExtras(records);
    std::vector<double> sync;
    for (int b = 0; b < 7; ++b) {
        parseProgramExtras(records);  // a change of the records: the next sync looks at every entry
        const double wall0 = wallSeconds();
        syncEntryExtras();
        sync.push_back(wallSeconds() - wall0);
    }
    f.sync = median(sync);
    parseProgramExtras("");
    syncEntryExtras();
    std::printf("\nsearch over %d names (one keystroke: every group, each in list order)\n", count);
    std::printf("%8s %8s %8s %12s\n", "query", "matches", "prefixes", "filter");
    for (size_t q = 0; q < SEARCH_CASES; ++q) {
        std::vector<double> filter;
        for (int b = 0; b < 7; ++b) {
            const double wall0 = wallSeconds();
            const int rounds = std::max(1, 200000 / count);
            size_t sink = 0;
            for (int r = 0; r < rounds; ++r) sink += matches(SEARCH_QUERIES[q].query);
            filter.push_back((wallSeconds() - wall0) / rounds);
            if (sink == 1) std::printf(" ");  // keeps the loop
        }
        f.filter[q] = median(filter);
        size_t prefixes = 0;
        const size_t found = matches(SEARCH_QUERIES[q].query, &prefixes);
        std::printf("%8s %8zu %8zu %9.1f us\n", SEARCH_QUERIES[q].query, found, prefixes, f.filter[q] * 1e6);
    }
    std::printf("first keystroke after the list was filled (\"%s\"): %.1f us\n", SEARCH_QUERIES[0].query,
                f.firstKey * 1e6);
    std::printf("preparing the %d names (as the entries are added, in the load or scan): %.1f us\n", count,
                f.prepare * 1e6);
    std::printf("taking in programs.txt, a record for each of the %d (once after a change): %.1f us\n", count,
                f.sync * 1e6);
    std::fflush(stdout);
    return f;
}

void printSearchFigures(int count, const SearchFigures& f) {
    for (size_t q = 0; q < SEARCH_CASES; ++q)
        std::printf("figure\tsearch_filter_%s_%d_us\t%.1f\tus\n", SEARCH_QUERIES[q].figure, count, f.filter[q] * 1e6);
    std::printf("figure\tsearch_first_key_%d_us\t%.1f\tus\n", count, f.firstKey * 1e6);
    std::printf("figure\tsearch_prepare_%d_us\t%.1f\tus\n", count, f.prepare * 1e6);
    std::printf("figure\tsearch_extras_sync_%d_us\t%.1f\tus\n", count, f.sync * 1e6);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {100, 1000, 10000};

    const fs::path work = fs::temp_directory_path() / L"frame_bench";
    fs::remove_all(work);
    fs::create_directories(work);
    fs::current_path(work);
    writeIcon();
    langFile = "english.lng";  // no language file: the window shows its keys

    if (!glfwInit()) return 1;
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(500, 700, "frame_bench", nullptr, nullptr);
    if (!window) return 1;
    glfwMakeContextCurrent(window);
    setUpUi(window);
    buildFrame(window);  // the first frame ever makes the font texture and shaders

    std::printf("%8s  %-6s %8s %7s %6s %12s %12s %12s %12s\n", "entries", "query", "matches", "rows", "icons",
                "frame CPU", "frame wall", "filter", "first frame");
    std::printf("%8s  %-6s %8s %7s %6s %12s %12s %12s %12s\n", "", "", "", "listed", "made", "(median)", "(median)",
                "alone", "(wall)");
    std::vector<Figures> empty;
    for (int count : counts) {
        empty.push_back(measure(window, count, ""));
        print(count, "\"\"", empty.back());
    }

    // Typing while nothing has the focus goes into the search box: the first
    // character moves the focus there (whether it also lands in the box or
    // not, Backspace takes it out again), then the query is typed into it.
    fillCatalogue(counts.front());
    ImGuiIO& io = ImGui::GetIO();
    io.AddInputCharacter(static_cast<unsigned>(QUERY[0]));
    buildFrame(window);
    buildFrame(window);
    for (int i = 0; i < 2; ++i) {
        io.AddKeyEvent(ImGuiKey_Backspace, true);
        buildFrame(window);
        io.AddKeyEvent(ImGuiKey_Backspace, false);
        buildFrame(window);
    }
    for (const char* c = QUERY; *c; ++c) {
        io.AddInputCharacter(static_cast<unsigned>(*c));
        buildFrame(window);
    }
    std::vector<Figures> searched;
    for (int count : counts) {
        searched.push_back(measure(window, count, QUERY));
        print(count, QUERY, searched.back());
    }
    const SearchFigures search = measureSearch(counts.back());
    for (size_t i = 0; i < counts.size(); ++i) printFigure(counts[i], "", empty[i]);
    for (size_t i = 0; i < counts.size(); ++i) printFigure(counts[i], QUERY, searched[i]);
    printSearchFigures(counts.back(), search);

    clearCatalogue();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
    glfwDestroyWindow(window);
    glfwTerminate();
    fs::current_path(fs::temp_directory_path());
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return 0;
}
