#pragma once
// Extraction of a zone, the two save commands and the transfer command.

class TMainForm;

// The frame dialog, then ExtractImageZone or ExtractDemZone.
void NumericalExtraction(TMainForm& main);
void ExtractImageZone(TMainForm& main);
void ExtractDemZone(TMainForm& main);
void SaveExtractedImage(TMainForm& main);
void SaveDem(TMainForm& main);
void Transfer(TMainForm& main);
