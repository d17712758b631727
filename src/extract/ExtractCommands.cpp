/*
 * Defines the extraction, save and transfer commands, each with an empty body.
 */
#include "extract/ExtractCommands.h"

#include "app/MainForm.h"

void NumericalExtraction(TMainForm&) {}
void ExtractImageZone(TMainForm&) {}
void ExtractDemZone(TMainForm&) {}
void SaveExtractedImage(TMainForm&) {}
void SaveDem(TMainForm&) {}
void Transfer(TMainForm&) {}
