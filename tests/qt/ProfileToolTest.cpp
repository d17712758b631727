// The profile tool of the real frame: points clicked on the image window's picture, the
// profile window with its chart, summary and saves, and the line kept over the picture.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "QtTestSupport.h"
#include "qt/ChildWindow.h"
#include "qt/ProfileChart.h"
#include "qt/ProfileTool.h"
#include "qt/ProfileWindow.h"
#include "views/ViewsTestSupport.h"

namespace {

// A DEM of 40 × 50 cells of 10 m from 1000 east and 2000 north: 2 m a column, no data in
// column 20; shown as a gray picture at 1:1.
void OpenPlane(qttest::Frame& frame) {
  const RasterSize size{40, 50};
  DoubleGrid meters = DoubleGrid::Allocate(size);
  for (int line = 0; line < size.Lines; ++line)
    for (int column = 0; column < size.Columns; ++column) meters[line][column] = column == 20 ? -9999 : 2.0 * column;
  TMainForm& form = frame.Form;
  form.SourceKind = RasterKind::Dem;
  form.Size = size;
  form.PixelSize = 10;
  form.XMin = 1000;
  form.YMin = 1600;
  form.HasNoDataValue = true;
  form.NoDataValue = -9999;
  form.DemRows = AltitudeRows(std::move(meters));
  form.WindowCaption = " 1.- plane.asc";
  form.ImageForm.ShowImage(views_test::GrayPicture(size));
  qttest::Settle();
}

std::string ValueOf(gui::ProfileWindow* window, const char* key) {
  QLabel* label = window->ValueOf(key);
  return label ? label->text().toStdString() : "(none)";
}

}  // namespace

TEST(ProfileTool, ClicksMakeALineWhoseProfileIsShownAndSaved) {
  qttest::Frame frame;
  OpenPlane(frame);
  gui::ChildWindow* view = frame.Window.ImageView();
  QWidget* picture = view->viewport();
  gui::ProfileTool* tool = frame.Window.Profiles();
  frame.Window.findChild<QAction*>("Profile")->trigger();
  ASSERT_TRUE(tool->Drawing());
  // At 1:1, the middle of the cell 5 columns in and 5 lines down, then of the cell 45, 25.
  QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(tool->Points().size(), 1u);
  QTest::mouseMove(picture, QPoint(30, 20));
  EXPECT_EQ(tool->Points().size(), 1u);
  QTest::mouseDClick(picture, Qt::LeftButton, {}, QPoint(45, 25));
  qttest::Settle();
  EXPECT_FALSE(tool->Drawing());
  ASSERT_EQ(tool->Points().size(), 2u);
  EXPECT_EQ(tool->Points()[0], (MapPoint{1055, 1945}));

  gui::ProfileWindow* window = tool->Window();
  ASSERT_TRUE(window->isVisible());
  // 400 m east and 200 m south: one sample every 10 m and the end.
  EXPECT_EQ(ValueOf(window, "length"), "447.214");
  const auto& samples = window->Chart()->Samples();
  ASSERT_EQ(samples.size(), 46u);
  EXPECT_EQ(ValueOf(window, "minimum"), "10.000");
  EXPECT_EQ(ValueOf(window, "maximum"), "90.000");
  EXPECT_FALSE(std::all_of(samples.begin(), samples.end(), [](const ProfileSample& s) { return s.HasValue; }));

  // The pointer over the chart marks a sample, and the line stays drawn over the picture.
  QTest::mouseMove(window->Chart(), QPoint(window->Chart()->width() / 2, 40));
  qttest::Settle();
  EXPECT_GE(window->Chart()->Hovered(), 0);
  qttest::SaveScreenshot(window, "profile-window");
  qttest::SaveScreenshot(&frame.Window, "profile-line");
  const QImage shown = picture->grab().toImage();
  const QColor middle = shown.pixelColor(25, 15);  // on the line, half way
  EXPECT_GT(middle.red(), middle.blue() + 60) << middle.name().toStdString();

  QTemporaryDir folder;
  const QString csv = folder.filePath("profile.csv");
  ASSERT_TRUE(window->SaveCsv(csv));
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readLine().startsWith("distance,x,y,line,column,altitude\r\n"));
  EXPECT_TRUE(window->SavePng(folder.filePath("profile.png")));
  EXPECT_FALSE(QImage(folder.filePath("profile.png")).isNull());

  // Clearing takes the line off the picture.
  frame.Window.findChild<QAction*>("ClearProfile")->trigger();
  EXPECT_TRUE(tool->Points().empty());
  window->close();
}

TEST(ProfileTool, EscapeDropsTheLineAndEnterEndsIt) {
  qttest::Frame frame;
  OpenPlane(frame);
  QWidget* picture = frame.Window.ImageView()->viewport();
  gui::ProfileTool* tool = frame.Window.Profiles();
  tool->Begin();
  QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(1, 1));
  QTest::keyClick(frame.Window.ImageView(), Qt::Key_Escape);
  EXPECT_FALSE(tool->Drawing());
  EXPECT_TRUE(tool->Points().empty());
  EXPECT_FALSE(tool->Window()->isVisible());

  tool->Begin();
  QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(1, 1));
  QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(1, 9));
  QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(1, 9));  // the same point again
  QTest::keyClick(frame.Window.ImageView(), Qt::Key_Return);
  ASSERT_EQ(tool->Points().size(), 2u);
  ASSERT_TRUE(tool->Window()->isVisible());
  EXPECT_EQ(ValueOf(tool->Window(), "length"), "80.000");
  EXPECT_EQ(ValueOf(tool->Window(), "ascent"), "0.000");
  tool->Window()->close();
}
