#pragma once
// The open commands: a gray-tone image, a DEM.
//
// Each shows its file dialog, reads the file of the kind its filter index names (whatever the
// file's extension) into the state, and shows the picture in the image window unless
// TransferMode is set. When a file cannot be opened, a message says why and the raster that
// was open before stays open and shown.

class TMainForm;

// A raw 8-bit image with its descriptive file, an 8-bit BMP, or an ASCII grid of gray tones.
void OpenGrayToneImage(TMainForm& main);
// A raw DEM of 16-bit or 32-bit values, or of the width the bytes dialog gives, with its
// descriptive file; or an ASCII grid in meters. The altitudes go to DemRows in meters and
// their shaded relief to GrayRows.
void OpenDem(TMainForm& main);
