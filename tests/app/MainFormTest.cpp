#include "app/MainForm.h"

#include <gtest/gtest.h>

#include "support/ScriptedUser.h"

TEST(MainForm, StartsWithAnEmptyStateAndTheArrow) {
  ScriptedUser user;
  TMainForm main(user);
  EXPECT_EQ(main.Caption, " Quarrix");
  EXPECT_EQ(main.SourceKind, 0);
  EXPECT_FALSE(main.TransferMode);
  for (auto number : {main.NumLines, main.NumColumns, main.ExtractLines, main.ExtractColumns,
                      main.UnitDivisor, main.NumBytes, main.DemFileType})
    EXPECT_EQ(number, 0);
  for (double value : {main.PixelSize, main.XMin, main.YMin, main.NoDataValue, main.MinAltitude,
                       main.MaxAltitude})
    EXPECT_EQ(value, 0.0);
  for (const std::string* text : {&main.FileName, &main.DescFileName, &main.WindowCaption,
                                  &main.SourceDir, &main.SourcePath, &main.ResultCaption,
                                  &main.OutputName})
    EXPECT_TRUE(text->empty());
  EXPECT_FALSE(main.GrayRows);
  EXPECT_FALSE(main.Dem16Rows);
  EXPECT_FALSE(main.Dem32Rows);
  EXPECT_FALSE(main.DemRows);
  EXPECT_FALSE(main.ExtractRows);
  EXPECT_FALSE(main.ExtractDemRows);
  EXPECT_EQ(user.Cursor, platform::CursorArrow);
  ASSERT_EQ(user.RegisteredCursors.count(MagnifierCursor), 1u);
  EXPECT_EQ(user.RegisteredCursors[MagnifierCursor].HotX, 13);
  EXPECT_EQ(user.RegisteredCursors[MagnifierCursor].HotY, 12);
}

TEST(MainForm, FileDialogsAreSetUpAsDesigned) {
  ScriptedUser user;
  TMainForm main(user);
  EXPECT_EQ(main.OpenImageDialog.Title, "OPEN IMAGE");
  EXPECT_EQ(main.OpenImageDialog.Filter,
            "Raw Image [*.raw]|*.raw|Bitmap [*.bmp]|*.bmp|Image Ascii [*.asc]|*.asc");
  EXPECT_TRUE(main.OpenImageDialog.FileMustExist);
  EXPECT_EQ(main.OpenDemDialog.Title, "OPEN DEM");
  EXPECT_FALSE(main.OpenDemDialog.FileMustExist);
  EXPECT_EQ(main.SaveImageDialog.Title, "SAVE RESULT");
  EXPECT_EQ(main.SaveDemDialog.Title, "SAVE DEM [registration without any extension]");
  EXPECT_EQ(main.SaveDemDialog.Filter,
            "DEM integer 2 [*_m2.raw]|*_m2.raw|DEM integer 4 [*_m4.raw]|*_m4.raw|"
            "DEM ascii [*.asc]|*.asc");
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
    ScriptedUser user;
    TMainForm main(user);
    main.TransferMode = true;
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
  main.ZoomButtonDown = true;
  main.SetZoomCursor();
  EXPECT_EQ(user.Cursor, MagnifierCursor);
  main.ZoomButtonDown = false;
  main.SetZoomCursor();
  EXPECT_EQ(user.Cursor, platform::CursorArrow);
}
