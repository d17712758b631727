#include "app/MainForm.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(main.OpenPictureDialog.Title, "OPEN IMAGE");
  EXPECT_EQ(main.OpenPictureDialog.Filter,
            "Raw Image [*.raw]|*.raw|Bitmap [*.bmp]|*.bmp|Image Ascii [*.asc]|*.asc");
  EXPECT_TRUE(main.OpenPictureDialog.FileMustExist);
  EXPECT_EQ(main.OpenDialog.Title, "OPEN DEM");
  EXPECT_FALSE(main.OpenDialog.FileMustExist);
  EXPECT_EQ(main.SavePictureDialog1.Title, "SAVE RESULT");
  EXPECT_EQ(main.SaveDialog.Title, "SAVE DEM [registration without any extension]");
  EXPECT_EQ(main.SaveDialog.Filter,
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
      {"Files > Open Gray Tone  Image", &TMainForm::OpenClick, "OPEN IMAGE", true},
      {"button Open Gray Tone File", &TMainForm::OpenSpeedButtonClick, "OPEN IMAGE", false},
      {"Files > Open Digital Elevation Model", &TMainForm::OpenDigitalElevationModelClick,
       "OPEN DEM", true},
      {"button Open DEM", &TMainForm::OpenDEMSpeedButtonClick, "OPEN DEM", false},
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
  main.Cascade1Click();
  main.Tile1Click();
  main.Previous1Click();
  main.Next1Click();
  using platform::WindowCommand;
  EXPECT_EQ(user.WindowCommands,
            (std::vector<WindowCommand>{WindowCommand::Cascade, WindowCommand::Tile,
                                        WindowCommand::Previous, WindowCommand::Next}));
  main.ExitSpeedButtonClick();
  EXPECT_TRUE(user.MainWindowClosed);

  user.CloseBox("TAuthorForm").CloseBox("TCopyrigthForm").CloseBox("TEnglishInfoForm");
  user.CloseBox("TFrenchInfoForm").CloseBox("TSpanishInfoForm");
  main.AuthorClick();
  main.CopyrigthClick();
  main.EnglishClick();
  main.FrenchClick();
  main.SpanishClick();
  EXPECT_EQ(user.FormsShown, (std::vector<std::string>{"TAuthorForm", "TCopyrigthForm",
                                                        "TEnglishInfoForm", "TFrenchInfoForm",
                                                        "TSpanishInfoForm"}));
}

TEST(MainForm, ZoomButtonTogglesTheMagnifierCursor) {
  ScriptedUser user;
  TMainForm main(user);
  main.ZoomSpeedButtonDown = true;
  main.ZoomSpeedButtonClick();
  EXPECT_EQ(user.Cursor, MagnifierCursor);
  main.ZoomSpeedButtonDown = false;
  main.ZoomSpeedButtonClick();
  EXPECT_EQ(user.Cursor, platform::CursorArrow);
}
