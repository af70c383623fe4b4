// What a draw list holds, one line of text a command, numbers as written and colours as
// #RRGGBB, for tests to compare and search:
//   Clear #FFFFFF
//   Line 0 0 1440 720 #FF0000
//   Rectangle 10 10 20 20 #000000
//   PenWidth 2
//   LineStyle Dashed
//   TextPosition 100 200
//   Text 100 200 "Sans Serif" 8.25 bold #000000 "450 x 250"
//   Refresh
//   Keep / RestoreKept
//   ColourMode colour
//   Orientation Landscape
//   TabStops 3600
//   NewPage
//   EndDoc
// Text says where it was printed: the text position moves down by the font's height, taken as
// its point size in twips (20 twips a point), as the real canvas moves by a line; a clear puts
// it back at the corner.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/DrawList.h"

using namespace ventaro;

using Calls = std::vector<std::string>;

namespace drawn_detail {

inline std::string Numbers(std::initializer_list<double> values) {
  std::ostringstream out;
  out.precision(10);
  const char* gap = "";
  for (double value : values) {
    out << gap << value;
    gap = " ";
  }
  return out.str();
}

inline std::string Hex(platform::Colour colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                (colour >> 16) & 0xFF);
  return text;
}

}  // namespace drawn_detail

// Every command of list as a line, in order.
inline Calls Lines(const platform::DrawList& list) {
  using namespace drawn_detail;
  Calls lines;
  double textX = 0, textY = 0;
  for (const platform::DrawCommand& command : list.Commands()) {
    lines.push_back(std::visit(
        [&](const auto& c) -> std::string {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, platform::DrawClear>) {
            textX = textY = 0;
            return "Clear " + Hex(c.background);
          } else if constexpr (std::is_same_v<T, platform::DrawLine>) {
            return "Line " + Numbers({c.x1, c.y1, c.x2, c.y2}) + " " + Hex(c.colour);
          } else if constexpr (std::is_same_v<T, platform::DrawRectangle>) {
            return "Rectangle " + Numbers({c.x1, c.y1, c.x2, c.y2}) + " " + Hex(c.colour);
          } else if constexpr (std::is_same_v<T, platform::DrawPenWidth>) {
            return "PenWidth " + std::to_string(c.pixels);
          } else if constexpr (std::is_same_v<T, platform::DrawLineStyle>) {
            return c.style == platform::LineStyle::Dashed ? "LineStyle Dashed" : "LineStyle Solid";
          } else if constexpr (std::is_same_v<T, platform::DrawTextPosition>) {
            textX = c.x;
            textY = c.y;
            return "TextPosition " + Numbers({c.x, c.y});
          } else if constexpr (std::is_same_v<T, platform::DrawText>) {
            std::string line = "Text " + Numbers({textX, textY}) + " \"" + c.font.name + "\" " +
                               Numbers({c.font.points}) + (c.font.bold ? " bold " : " regular ") +
                               Hex(c.colour) + " \"" + c.text + "\"";
            textY += c.font.points * 20;
            return line;
          } else if constexpr (std::is_same_v<T, platform::DrawRefresh>) {
            return "Refresh";
          } else if constexpr (std::is_same_v<T, platform::DrawKeep>) {
            return "Keep";
          } else if constexpr (std::is_same_v<T, platform::DrawRestoreKept>) {
            return "RestoreKept";
          } else if constexpr (std::is_same_v<T, platform::DrawOrientation>) {
            return c.orientation == platform::Orientation::Landscape ? "Orientation Landscape"
                                                                     : "Orientation Portrait";
          } else if constexpr (std::is_same_v<T, platform::DrawColourMode>) {
            return c.colour ? "ColourMode colour" : "ColourMode mono";
          } else if constexpr (std::is_same_v<T, platform::DrawTabStops>) {
            std::ostringstream out;
            out.precision(10);
            out << "TabStops";
            for (double stop : c.stops) out << " " << stop;
            return out.str();
          } else if constexpr (std::is_same_v<T, platform::DrawNewPage>) {
            return "NewPage";
          } else {
            static_assert(std::is_same_v<T, platform::DrawEndDoc>);
            return "EndDoc";
          }
        },
        command));
  }
  return lines;
}

// The lines of list that start with prefix, e.g. "Text".
inline Calls Lines(const platform::DrawList& list, const std::string& prefix) {
  Calls found;
  for (auto& line : Lines(list))
    if (line.rfind(prefix, 0) == 0) found.push_back(std::move(line));
  return found;
}
