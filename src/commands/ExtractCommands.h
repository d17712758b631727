#pragma once
// Extraction of a zone, the two save commands and the transfer command.
//
// An extraction cuts the zone typed in the extraction dialog out of the open raster into the
// zone grids and shows it in the result window. The saves write the zone grids in the form
// chosen in their file dialog; each takes the frame that its files report (the zone report
// of a descriptive file, the corner of an ASCII grid). Every file is written under a
// temporary name and renamed into place once complete; a save that cannot be made says why
// and leaves any file of the same name as it was.

#include "formats/DescriptiveFile.h"

class TMainForm;

// The frame dialog, then ExtractImageZone or ExtractDemZone; nothing when it was cancelled.
void ExtractZone(TMainForm& main);
// The dialog's frame out of GrayRows (and, for a DEM, out of DemRows), when it fits the
// open raster; otherwise a message says which bound fails.
void ExtractImageZone(TMainForm& main);
void ExtractDemZone(TMainForm& main);

// The zone's gray tones as a raw image with its descriptive file, a BMP or an ASCII grid.
void SaveExtractedImage(TMainForm& main, const ZoneFrame& frame);
// The zone's altitudes as "_m2" or "_m4" integers in the unit of UnitDivisor with their
// descriptive files, or as an ASCII grid in meters.
void SaveDem(TMainForm& main, const ZoneFrame& frame);
// The tool buttons' saves: the frame the zone grids were cut with.
void SaveExtractedImage(TMainForm& main);
void SaveDem(TMainForm& main);

// Opens an image or a DEM, puts the whole raster into the zone grids and saves it.
void Transfer(TMainForm& main);
