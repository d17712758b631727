#pragma once
// The open commands: a gray-tone image, a DEM.

#include <cstdint>
#include <string>

class TMainForm;

void OpenGrayToneImage(TMainForm& main);
void OpenDem(TMainForm& main);

// Size of the file in bytes, or −1 when it cannot be opened.
std::int64_t FileSizeOf(const std::string& path);
