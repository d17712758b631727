// A file named outside the open dialogs opens by the kind its name tells, and the user says
// what a ".raw" or ".asc" file holds.

#include <gtest/gtest.h>

#include "OpenTestSupport.h"

namespace {

const std::string Samples = std::string(QUARRIX_SOURCE_DIR) + "/samples/";

}  // namespace

// Each row opens one sample in a session of its own, so a filter index or SourceKind left by one
// file cannot satisfy the checks of the next.
TEST(OpenNamedFile, TheNameTellsTheKindOrTheUserSaysIt) {
  struct Case {
    std::string Name;
    RasterKind Answer;  // None: no question is asked
    RasterKind Opened;
    int ImageFilter;
    int DemFilter;
  };
  const Case cases[] = {
      {"hills_gray.bmp", RasterKind::None, RasterKind::GrayToneImage, 2, 1},
      {"hills_gray.asc", RasterKind::GrayToneImage, RasterKind::GrayToneImage, 3, 1},
      {"hills_dem.asc", RasterKind::Dem, RasterKind::Dem, 1, 4},
      {"hills_gray.raw", RasterKind::GrayToneImage, RasterKind::GrayToneImage, 1, 1},
      {"hills_dm_m2.raw", RasterKind::None, RasterKind::Dem, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    open_test::Session session;
    TMainForm& main = session.main;
    // The clicks are queued ahead of the call because the dialogs come up inside OpenNamedFile.
    if (c.Answer != RasterKind::None) {
      session.user.Click(c.Answer == RasterKind::Dem ? main.OpenKindForm.Dem : main.OpenKindForm.Image)
          .Click(main.OpenKindForm.Ok);
    }
    // Of the two DEM rows only hills_dm_m2.raw, with a DemFilter of 1, gets answers for the scale
    // dialog; hills_dem.asc, with 4, is opened without them.
    if (c.Opened == RasterKind::Dem && c.DemFilter != 4)
      session.user.Click(main.DynamicScaleForm.Decimeters).Type(main.DynamicScaleForm.PixelSizeEdit, "25")
          .Click(main.DynamicScaleForm.Ok);
    main.OpenNamedFile(Samples + c.Name);
    session.user.ExpectDone();
    EXPECT_TRUE(session.user.Messages.empty());
    EXPECT_TRUE(session.user.FileDialogs.empty());
    EXPECT_EQ(main.SourceKind, c.Opened);
    EXPECT_EQ(main.WindowCaption, " 1.- " + Samples + c.Name);
    // Both dialogs are checked, as only that of the kind opened may move: hills_dem.asc leaves
    // images at 1 and sets DEMs to 4.
    EXPECT_EQ(main.OpenImageDialog.FilterIndex, c.ImageFilter);
    EXPECT_EQ(main.OpenDemDialog.FilterIndex, c.DemFilter);
    EXPECT_NE(main.ImageForm.Bitmap(), nullptr);
  }
}

TEST(OpenNamedFile, AnUnknownNameOrACancelledQuestionOpensNothing) {
  open_test::Session session;
  TMainForm& main = session.main;
  session.user.Dismiss("is not a kind of file this program opens");
  // The free function is called here for its OpenOutcome, which tells a refused name from a
  // cancelled question.
  EXPECT_EQ(OpenNamedFile(main, Samples + "README.md"), OpenOutcome::NotOpened);
  session.user.Click(main.OpenKindForm.Cancel);
  EXPECT_EQ(OpenNamedFile(main, Samples + "hills_dem.asc"), OpenOutcome::NoFileChosen);
  // A file that is not there is told at once, before its kind is asked.
  session.user.Dismiss("cannot open " + Samples + "missing.asc: there is no such file");
  EXPECT_EQ(OpenNamedFile(main, Samples + "missing.asc"), OpenOutcome::NoSuchFile);
  session.user.ExpectDone();
  EXPECT_EQ(main.SourceKind, RasterKind::None);
  // Three attempts show one form: only hills_dem.asc gets as far as the question.
  EXPECT_EQ(session.user.FormsShown, std::vector<std::string>({"TOpenKindForm"}));
}
