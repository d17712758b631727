// The colours dialog and the tinted pictures of the windows.

#include <gtest/gtest.h>

#include "commands/OpenTestSupport.h"
#include "terrain/ColourTables.h"

namespace {

using open_test::Session;

// Opens an ASCII DEM of 2 lines × 3 columns rising from 0 m to 100 m, and shows it.
void OpenRisingDem(Session& s, const ScratchFolder& folder) {
  const std::string path = folder.File("rising.asc");
  // The altitudes span exactly 0 to 100, so a cell's altitude is also its percentage in a colour
  // file: the cell at 20 takes the colour found at 20%.
  WriteAll(path, "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 10\n0 20 40\n60 80 100\n");
  s.user.AnswerFile("OPEN DEM", path, 4);
  s.main.LeaveTransferModeAndOpenDem();
  s.user.Messages.clear();
}

// The colours of the image window's bitmap, row after row, as R G B.
std::vector<int> WindowColours(const TMainForm& main) {
  std::vector<int> colours;
  const platform::Bitmap* bitmap = main.ImageForm.Bitmap();
  // With no bitmap, or one of another pixel format, the list comes back empty, so a caller checks
  // its size before it indexes into it.
  if (!bitmap || bitmap->PixelFormat() != platform::Bitmap::Format::Rgb32) return colours;
  for (int y = 0; y < bitmap->Height(); ++y)
    for (int x = 0; x < bitmap->Width(); ++x) {
      // Red sits in the lowest byte of the color and blue in the third, so the shifts of 0, 8 and
      // 16 give R, G, B in that order.
      const platform::Color c = bitmap->GetPixel(x, y);
      colours.insert(colours.end(), {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF});
    }
  return colours;
}

TEST(Colours, AColourFileTintsThePictureAloneOrOverTheReliefAndNoneBringsTheGrayBack) {
  ScratchFolder folder;
  Session s;
  OpenRisingDem(s, folder);
  // Taken before any tint: these shades serve below as the factors of the relief and as the
  // picture that must come back at the end.
  const std::vector<std::uint8_t> gray = open_test::WindowPixels(s.main);
  ASSERT_FALSE(gray.empty());
  const std::string ramp = folder.File("ramp.txt");
  WriteAll(ramp, "0% 0 0 0\n100% 250 0 100\n");
  TColoursForm& form = s.main.ColoursForm;
  // The answers are queued first and used up when ChooseColours runs the dialog, so they must be
  // scripted before that call and in the order the dialog asks for them.
  s.user.Click(form.LoadFile).AnswerFile("Colour file", ramp, 1).Click(form.Alone).Click(form.Ok);
  s.main.ChooseColours();
  EXPECT_EQ(s.main.Tint.Name, ramp);
  // Each cell is interpolated between the two ends of the ramp: at 20% red is 250 * 0.2 = 50 and
  // blue is 100 * 0.2 = 20.
  EXPECT_EQ(WindowColours(s.main), (std::vector<int>{0, 0, 0, 50, 0, 20, 100, 0, 40,
                                                     150, 0, 60, 200, 0, 80, 250, 0, 100}));
  ASSERT_TRUE(s.main.ImageForm.Legend());
  // The legend carries altitudes, not percentages: 0% and 100% of this DEM are 0 and 100.
  EXPECT_EQ(s.main.ImageForm.Legend()->Marks, (std::vector<double>{0, 100}));
  // Over the relief: each colour darkened by its shade (those of the gray picture).
  s.user.Click(form.OverRelief).Click(form.Ok);
  s.main.ChooseColours();
  const std::vector<int> shaded = WindowColours(s.main);
  ASSERT_EQ(shaded.size(), 18u);
  // Index 3 is the red of the second cell, 50 before shading. Adding 127 before the integer
  // division by 255 rounds to the nearest value: a shade of 200 would give 10127 / 255 = 39.
  EXPECT_EQ(shaded[3], (50 * gray[1] + 127) / 255);
  s.user.Click(form.NoColours).Click(form.Ok);
  s.main.ChooseColours();
  EXPECT_EQ(open_test::WindowPixels(s.main), gray);
  EXPECT_FALSE(s.main.ImageForm.Legend());
  s.user.ExpectDone();
}

TEST(Colours, CellsWithoutDataShowInTheNoDataColourUnlessTheTableNamesOne) {
  ScratchFolder folder;
  Session s;
  const std::string path = folder.File("hole.asc");
  WriteAll(path, "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 10\nNODATA_value -9999\n"
                 "0 20 40\n60 -9999 100\n");
  s.user.AnswerFile("OPEN DEM", path, 4);
  s.main.LeaveTransferModeAndOpenDem();
  s.user.Messages.clear();
  // Cells are numbered row after row, so the hole, second line and second column, is 3 + 1 = 4 and
  // its colour starts at value 12. A picture short of 6 cells of 3 values gives an empty list,
  // which fails the comparison instead of reading past the end.
  const auto cell = [&](int index) {
    const std::vector<int> colours = WindowColours(s.main);
    return colours.size() < 18 ? std::vector<int>{}
                               : std::vector<int>(colours.begin() + 3 * index, colours.begin() + 3 * index + 3);
  };
  const std::vector<int> noDataColour = {NoDataColor & 0xFF, (NoDataColor >> 8) & 0xFF, (NoDataColor >> 16) & 0xFF};
  const std::string ramp = folder.File("ramp.txt");
  const std::string named = folder.File("named.txt");
  WriteAll(ramp, "0% 0 0 0\n100% 250 0 100\n");  // the hole, below 0 %, would be black
  WriteAll(named, "nv 1 2 3\n0% 0 0 0\n100% 250 0 100\n");
  TColoursForm& form = s.main.ColoursForm;
  // The same colours are expected of the hole in both modes: relief shading must not darken a cell
  // without data.
  for (platform::RadioButton* relief : {&form.Alone, &form.OverRelief}) {
    SCOPED_TRACE(relief->Caption);
    s.user.Click(form.LoadFile).AnswerFile("Colour file", ramp, 1).Click(*relief).Click(form.Ok);
    s.main.ChooseColours();
    EXPECT_EQ(cell(4), noDataColour);
    // Over the relief this cell is darkened by its shade, so its exact table colour can be
    // expected only when the colours stand alone.
    if (relief == &form.Alone) {
      EXPECT_EQ(cell(5), (std::vector<int>{250, 0, 100}));  // a cell with data
    }
    s.user.Click(form.LoadFile).AnswerFile("Colour file", named, 1).Click(form.Ok);
    s.main.ChooseColours();
    EXPECT_EQ(cell(4), (std::vector<int>{1, 2, 3}));
  }
  s.user.ExpectDone();
}

TEST(Colours, WithAlphaThePicturesKeepItAndTheWindowShowsTheColoursOverItsBackground) {
  ScratchFolder folder;
  Session s;
  OpenRisingDem(s, folder);
  const std::string ramp = folder.File("fading.txt");
  WriteAll(ramp, "0% 250 0 100 0\n100% 250 0 100 255\n");
  TColoursForm& form = s.main.ColoursForm;
  s.user.Click(form.LoadFile).AnswerFile("Colour file", ramp, 1).Click(form.Alone).Click(form.WithAlpha).Click(form.Ok);
  s.main.ChooseColours();
  EXPECT_TRUE(s.main.Tint.Alpha);
  EXPECT_EQ(s.main.Tint.Channels(), 4);
  const std::vector<int> background = {240, 240, 240};  // the host's
  std::vector<int> shown = WindowColours(s.main);
  ASSERT_EQ(shown.size(), 18u);
  EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 3), background);       // alpha 0
  // The cell at 20% has alpha 255 * 0.2 = 51, a fifth of the colour over four fifths of the
  // background: red 50 + 192 = 242, green 0 + 192 = 192, blue 20 + 192 = 212.
  EXPECT_EQ(std::vector<int>(shown.begin() + 3, shown.begin() + 6), (std::vector<int>{242, 192, 212}));  // 51
  EXPECT_EQ(std::vector<int>(shown.end() - 3, shown.end()), (std::vector<int>{250, 0, 100}));  // 255

  // The dialog opens on the choice in force; opaque, the colours show as they are.
  form.ShowTint(s.main.Tint);
  EXPECT_TRUE(form.WithAlpha.Checked && !form.Opaque.Checked);
  s.user.Click(form.Opaque).Click(form.Ok);
  s.main.ChooseColours();
  EXPECT_FALSE(s.main.Tint.Alpha);
  shown = WindowColours(s.main);
  ASSERT_EQ(shown.size(), 18u);
  // The first cell has alpha 0 in the file, yet opaque it shows its full colour: the alpha column
  // no longer counts.
  EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 3), (std::vector<int>{250, 0, 100}));
  s.user.ExpectDone();
}

TEST(Colours, ABuiltInTableIsChosenAndABadFileIsAnErrorThatChangesNothing) {
  ScratchFolder folder;
  Session s;
  OpenRisingDem(s, folder);
  TColoursForm& form = s.main.ColoursForm;
  s.user.Click(form.Terrain).Click(form.Nearest).Click(form.Ok);
  s.main.ChooseColours();
  EXPECT_EQ(s.main.Tint.Entries, TerrainColours());
  EXPECT_EQ(s.main.Tint.Match, ColourMatch::Nearest);
  const std::string bad = folder.File("bad.txt");
  WriteAll(bad, "0 1 2 3\n50 1 2\n");
  s.user.Click(form.ColourFile).Type(form.FileEdit, bad).Click(form.Ok).Dismiss(bad + ", line 2");
  s.main.ChooseColours();
  // The table chosen before the failed load is still the one in force.
  EXPECT_EQ(s.main.Tint.Entries, TerrainColours());
  s.user.ExpectDone();
}

}  // namespace
