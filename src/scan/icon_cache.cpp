/*
 * Only joins text, without touching the disk: "Paint" gives "icons/Paint.png".
 */
#include "scan/icon_cache.h"

std::string iconPathFor(const std::string& name) { return "icons/" + name + ".png"; }
