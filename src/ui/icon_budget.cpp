/*
 * A least-recently-used cache made of a list in order of use and a map from file to its list node;
 * a hit or an add puts the file in front, pushing out takes from the back, and both containers
 * change together.
 */
#include "ui/icon_budget.h"

bool iconFind(IconBudget& budget, const std::string& file, uint32_t& texture) {
    const auto found = budget.where.find(file);
    if (found == budget.where.end()) return false;
    // splice relinks the node without copying it, so the iterator stored in where stays valid.
    budget.order.splice(budget.order.begin(), budget.order, found->second);
    texture = found->second->second;
    return true;
}

std::vector<uint32_t> iconAdd(IconBudget& budget, const std::string& file, uint32_t texture) {
    budget.order.emplace_front(file, texture);
    budget.where[file] = budget.order.begin();
    std::vector<uint32_t> pushedOut;
    // The second test keeps the entry just added even when limit is 0.
    while (budget.order.size() > budget.limit && budget.order.size() > 1) {
        const auto& [oldest, oldTexture] = budget.order.back();
        if (oldTexture != 0) pushedOut.push_back(oldTexture);
        // oldest refers into the last node, so the map entry goes before pop_back destroys that
        // string.
        budget.where.erase(oldest);
        budget.order.pop_back();
    }
    return pushedOut;
}

uint32_t iconForget(IconBudget& budget, const std::string& file) {
    const auto found = budget.where.find(file);
    if (found == budget.where.end()) return 0;
    const uint32_t texture = found->second->second;
    budget.order.erase(found->second);
    budget.where.erase(found);
    return texture;
}

std::vector<uint32_t> iconClear(IconBudget& budget) {
    std::vector<uint32_t> textures;
    for (const auto& [file, texture] : budget.order)
        if (texture != 0) textures.push_back(texture);
    budget.order.clear();
    budget.where.clear();
    return textures;
}
