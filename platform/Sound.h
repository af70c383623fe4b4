// Sound: a wave file played in the background, and the desktop's beep.
#pragma once

#include <string>

namespace ventaro::platform {

class Sound {
 public:
  virtual ~Sound() = default;
  // Returns at once; plays nothing while another sound still plays, and beeps when the file
  // cannot be played.
  virtual void PlayFileAsync(const std::string& path) = 0;
  virtual void Beep() = 0;
};

}  // namespace ventaro::platform
