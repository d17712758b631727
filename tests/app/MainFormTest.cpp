#include "app/MainForm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "formats/GdalRaster.h"
#include "support/ScriptedUser.h"

TEST(MainForm, StartsWithAnEmptyStateAndTheArrow) {
  ScriptedUser user;
  TMainForm main(user);
  EXPECT_EQ(main.Caption, " Quarrix");
  EXPECT_EQ(main.SourceKind, RasterKind::None);
  EXPECT_EQ(main.DemFileType, DemFileKind::None);
  EXPECT_FALSE(main.TransferMode);
  for (const RasterSize size : {main.Size, main.ExtractSize}) EXPECT_EQ(size, RasterSize{});
  for (auto number : {main.UnitDivisor, main.NumBytes}) EXPECT_EQ(number, 0);
  for (double value : {main.PixelSize, main.XMin, main.YMin, main.NoDataValue, main.ZoneRange.Min(),
                       main.ZoneRange.Max()})
    EXPECT_EQ(value, 0.0);
  for (const std::string* text : {&main.FileName, &main.DescFileName, &main.WindowCaption,
                                  &main.SourceDir, &main.SourcePath, &main.ResultCaption,
                                  &main.OutputName})
    EXPECT_TRUE(text->empty());
  EXPECT_FALSE(main.GrayRows);
  EXPECT_FALSE(main.DemRows);
  EXPECT_FALSE(main.ExtractRows);
  EXPECT_FALSE(main.ExtractDemRows);
  EXPECT_EQ(user.Cursor, platform::CursorArrow);
  ASSERT_EQ(user.RegisteredCursors.count(MagnifierCursor), 1u);
  EXPECT_EQ(user.RegisteredCursors[MagnifierCursor].HotX, 13);
  EXPECT_EQ(user.RegisteredCursors[MagnifierCursor].HotY, 12);
}

TEST(MainForm, EachFileDialogOffersTheFormsItsCommandReadsOrWrites) {
  ScriptedUser user;
  TMainForm main(user);
  struct Case {
    const platform::FileDialog* dialog;
    platform::FileDialog::Kind kind;
    bool fileMustExist;
    std::size_t forms;  // filter indices 1 to this many: the forms the command reads or writes
  };
  using Kind = platform::FileDialog::Kind;
  const Case cases[] = {
      // raw, BMP, ASCII grid, and GeoTIFF when GDAL is built in
      {&main.OpenImageDialog, Kind::Open, true, GdalBuiltIn() ? 4u : 3u},
      // _m2, _m4, DEM Raster, ASCII grid, and the rasters GDAL reads when it is built in
      {&main.OpenDemDialog, Kind::Open, false, GdalBuiltIn() ? 5u : 4u},
      // raw, BMP, ASCII grid, PNG, and GeoTIFF when GDAL is built in
      {&main.SaveImageDialog, Kind::Save, false, GdalBuiltIn() ? 5u : 4u},
      // _m2, _m4, ASCII grid, and GeoTIFF when GDAL is built in
      {&main.SaveDemDialog, Kind::Save, false, GdalBuiltIn() ? 4u : 3u},
  };
  std::set<std::string> titles;
  for (const Case& c : cases) {
    const platform::FileDialog& dialog = *c.dialog;
    SCOPED_TRACE(dialog.Title);
    // The scripts tell the dialogs apart by their titles.
    EXPECT_FALSE(dialog.Title.empty());
    EXPECT_TRUE(titles.insert(dialog.Title).second);
    EXPECT_EQ(dialog.DialogKind, c.kind);
    EXPECT_EQ(dialog.FileMustExist, c.fileMustExist);
    EXPECT_EQ(dialog.FilterIndex, 1);
    // "description [pattern]|pattern|…": one pair for each form; the rasters GDAL reads name
    // several patterns, "(*.tif *.tiff …)".
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
      const std::size_t bar = dialog.Filter.find('|', from);
      parts.push_back(dialog.Filter.substr(from, bar - from));
      if (bar == std::string::npos) break;
      from = bar + 1;
    }
    ASSERT_EQ(parts.size(), 2 * c.forms) << dialog.Filter;
    for (std::size_t i = 0; i < parts.size(); i += 2) {
      const std::string& description = parts[i];
      const std::string& pattern = parts[i + 1];
      EXPECT_EQ(pattern.rfind("*", 0), 0u) << pattern;
      const std::string first = pattern.substr(0, pattern.find(';'));
      EXPECT_TRUE(description.find(" [" + pattern + "]") != std::string::npos ||
                  description.find(" (" + first + " ") != std::string::npos)
          << description;
    }
  }
}

// Run from the build folder, the dialogs start in the checkout's samples. The install test
// runs a copy of this program from an installed bin/ and names the samples it must find there.
TEST(MainForm, TheFileDialogsStartInTheSamples) {
  ScriptedUser user;
  TMainForm main(user);
#ifdef _WIN32
  const std::string samples = "C:\\images";
#else
  const char* installed = std::getenv("QUARRIX_INSTALLED_SAMPLES");
  // The variable wins when it is set; otherwise the folder is made by joining two literals at
  // compile time, so the macro must be a quoted string.
  const std::string samples = installed ? installed : QUARRIX_SOURCE_DIR "/samples";
#endif
  for (const platform::FileDialog* dialog : {&main.OpenImageDialog, &main.OpenDemDialog,
                                             &main.SaveImageDialog, &main.SaveDemDialog})
    EXPECT_EQ(dialog->InitialDir, samples) << dialog->Title;
}

TEST(MainForm, OnlyTheOpenToolButtonsClearTransferMode) {
  struct Case {
    const char* entry;
    void (TMainForm::*handler)();
    const char* dialog;
    bool transferModeAfter;
  };
  const Case cases[] = {
      {"Files > Open Gray Tone  Image", &TMainForm::OpenGrayToneImage, "OPEN IMAGE", true},
      {"button Open Gray Tone File", &TMainForm::LeaveTransferModeAndOpenGrayToneImage,
       "OPEN IMAGE", false},
      {"Files > Open Digital Elevation Model", &TMainForm::OpenDem, "OPEN DEM", true},
      {"button Open DEM", &TMainForm::LeaveTransferModeAndOpenDem, "OPEN DEM", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // A fresh user and form for each case, so that neither the mode nor a scripted answer carries
    // over.
    ScriptedUser user;
    TMainForm main(user);
    main.TransferMode = true;
    // The dialog is cancelled, so no file is chosen and the flag alone is compared: the tool
    // buttons must clear it even then.
    user.CancelFile(c.dialog);
    (main.*c.handler)();
    EXPECT_EQ(main.TransferMode, c.transferModeAfter);
  }
}

TEST(MainForm, WindowMenuExitAndAboutEntriesReachTheirTargets) {
  ScriptedUser user;
  TMainForm main(user);
  main.CascadeWindows();
  main.TileWindows();
  main.ActivatePreviousWindow();
  main.ActivateNextWindow();
  using platform::WindowCommand;
  EXPECT_EQ(user.WindowCommands,
            (std::vector<WindowCommand>{WindowCommand::Cascade, WindowCommand::Tile,
                                        WindowCommand::Previous, WindowCommand::Next}));
  main.Exit();
  EXPECT_TRUE(user.MainWindowClosed);

  // The closings are scripted before the boxes are shown, in the order of the calls below.
  user.CloseBox(main.AuthorForm).CloseBox(main.CopyrightForm).CloseBox(main.EnglishInfoForm);
  user.CloseBox(main.FrenchInfoForm).CloseBox(main.SpanishInfoForm);
  main.ShowAuthor();
  main.ShowCopyright();
  main.ShowEnglishInfo();
  main.ShowFrenchInfo();
  main.ShowSpanishInfo();
  EXPECT_EQ(user.FormsShown, (std::vector<std::string>{"TAuthorForm", "TCopyrightForm",
                                                        "TEnglishInfoForm", "TFrenchInfoForm",
                                                        "TSpanishInfoForm"}));
}

TEST(MainForm, ZoomButtonTogglesTheMagnifierCursor) {
  ScriptedUser user;
  TMainForm main(user);
  // The cursor is checked after SetZoomCursor has run on the new flag, first down, then up, so
  // both directions of the change are covered.
  main.ZoomButtonDown = true;
  main.SetZoomCursor();
  EXPECT_EQ(user.Cursor, MagnifierCursor);
  main.ZoomButtonDown = false;
  main.SetZoomCursor();
  EXPECT_EQ(user.Cursor, platform::CursorArrow);
}
