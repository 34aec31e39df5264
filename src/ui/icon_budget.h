// The icon textures the window keeps: those of the rows drawn most recently,
// at most a fixed number, so that scrolling through ten thousand entries
// leaves no more textures behind than a few screens' worth.
//
// An IconBudget maps an icon file (its path, as the entry names it) to the
// texture made of it, 0 for a file that could not be decoded (remembered, so
// that a missing icon is not looked for again on every frame). Every lookup
// makes its file the most recent; adding beyond the budget pushes out the
// least recent, whose textures the caller deletes. Pure bookkeeping: no
// OpenGL here (ui/icon_textures.h makes and deletes the textures).
//
//   iconFind(budget, file, texture)  true, with its texture, when file is
//                                    kept; it becomes the most recent.
//   iconAdd(budget, file, texture)   keeps file as the most recent (it must
//                                    not be kept already); answers the
//                                    textures pushed out (never 0s).
//   iconForget(budget, file)         drops file; answers its texture (0 when
//                                    it had none or was not kept).
//   iconClear(budget)                drops everything; answers every texture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// A row is 32 px at 100 % (64 px at 200 %), so 256 icons are 1 MB of pixels
// at 100 % and 4 MB at 200 %: over fifteen screens' worth of a 700 px window.
constexpr size_t ICON_BUDGET = 256;

struct IconBudget {
    size_t limit = ICON_BUDGET;
    std::list<std::pair<std::string, uint32_t>> order;  // most recent first
    std::unordered_map<std::string, std::list<std::pair<std::string, uint32_t>>::iterator> where;
};

bool iconFind(IconBudget& budget, const std::string& file, uint32_t& texture);
std::vector<uint32_t> iconAdd(IconBudget& budget, const std::string& file, uint32_t texture);
uint32_t iconForget(IconBudget& budget, const std::string& file);
std::vector<uint32_t> iconClear(IconBudget& budget);
