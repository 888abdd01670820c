#ifndef RELUMO_CDR_VOLUME_PROBE_H
#define RELUMO_CDR_VOLUME_PROBE_H

#include <string>

struct VolumeProbe {
  std::string label;  // empty when the file system has none
  std::string type;   // libblkid's name, "vfat"; empty when nothing was recognised
};

// Reads the file-system signature of a device or image; false when it cannot be read.
bool ProbeVolume(const char* path, VolumeProbe* probe);

#endif
