// A row's name with the characters that matched the query marked: drawn in
// the palette's match colour and underlined, so the mark does not rest on
// colour alone (ui/theme.h). The spans come from the search filter's own
// comparison (catalog/filter.h, matchSpans), so a mark never disagrees with
// the group the row stands in. Only the pixels change: what a screen reader
// reads of the row stays its name.
//
//   drawMarkedName(drawList, position, name, query, prefixOnly, onHeader)
//       draws name at position (the top left of its text) for the query as
//       the list searches it; onHeader: the row is highlighted or hovered,
//       so the marks take the colour that reads on the row's background.
//       With an empty query the name is drawn plain.
#pragma once

#include <string>

#include "imgui.h"

void drawMarkedName(ImDrawList* drawList, ImVec2 position, const std::string& name, const char* query, bool prefixOnly,
                    bool onHeader);
