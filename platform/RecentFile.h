// A recent file as a menu lists it: the item's text ("&1 Office.vpj") and the file's full path.
#pragma once

#include <string>

namespace ventaro::platform {

struct RecentFile {
  std::string text;
  std::string path;
};

}  // namespace ventaro::platform
