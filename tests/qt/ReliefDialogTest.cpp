// The Relief… item of the Tools menu: the dialog shades the open DEM's picture anew as its
// values change; OK keeps the options, Cancel puts back those it opened on and their picture.

#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "QtTestSupport.h"

namespace {

// The picture's gray tone of the raster cell (line, column).
int ToneOf(const TMainForm& form, int line, int column) {
  return static_cast<int>(form.ImageForm.Bitmap()->GetPixel(column, line) & 0xFF);
}

TEST(ReliefDialog, ThePictureFollowsTheMethodAndCancelPutsItBack) {
  const QString volcano = QString(QUARRIX_TESTDATA_DIR) + "/real-dem/volcano.asc";
  if (!QFileInfo::exists(volcano)) GTEST_SKIP() << volcano.toStdString() << " is not there";
  qttest::Frame frame;
  const TOpenKindForm& kind = frame.Form.OpenKindForm;
  qttest::WhenShown(qttest::Modal(kind), [&kind](QWidget* dialog) {
    QTest::mouseClick(qttest::WidgetOf<QRadioButton>(dialog, kind.Dem), Qt::LeftButton);
    QTest::mouseClick(qttest::WidgetOf<QPushButton>(dialog, kind.Ok), Qt::LeftButton);
  });
  frame.Window.OpenFile(volcano);
  qttest::Settle();
  ASSERT_NE(frame.Form.ImageForm.Bitmap(), nullptr);
  // The program's own shading leaves the last column unshaded; Horn's leaves the first one.
  ASSERT_TRUE(frame.Form.GrayRows);
  EXPECT_NE(frame.Form.GrayRows[40][0], 0);
  auto* relief = frame.Window.findChild<QAction*>("Relief");
  ASSERT_NE(relief, nullptr);

  const TReliefForm& form = frame.Form.ReliefForm;
  int toneWhileOpen = -1;
  qttest::WhenShown(qttest::Modal(form), [&](QWidget* dialog) {
    qttest::WidgetOf<QRadioButton>(dialog, form.Horn)->click();
    qttest::Settle();
    toneWhileOpen = frame.Form.GrayRows ? frame.Form.GrayRows[40][0] : -1;
    QTest::mouseClick(qttest::WidgetOf<QPushButton>(dialog, form.Ok), Qt::LeftButton);
  });
  relief->trigger();
  qttest::Settle();
  // the first column has no shade of Horn's: no-data
  EXPECT_EQ(toneWhileOpen, 0);
  ASSERT_TRUE(frame.Form.GrayNoData);
  EXPECT_EQ(frame.Form.GrayNoData[40][0], 1);
  EXPECT_EQ(frame.Form.Relief.Method, ReliefMethod::Horn);
  const int hornTone = ToneOf(frame.Form, 40, 30);
  EXPECT_GE(hornTone, 1);
  EXPECT_TRUE(frame.Form.GrayRows.HasSize(frame.Form.Size));

  qttest::WhenShown(qttest::Modal(form), [&](QWidget* dialog) {
    qttest::WidgetOf<QRadioButton>(dialog, form.Igor)->click();
    qttest::Settle();
    QTest::mouseClick(qttest::WidgetOf<QPushButton>(dialog, form.Cancel), Qt::LeftButton);
  });
  relief->trigger();
  qttest::Settle();
  EXPECT_EQ(frame.Form.Relief.Method, ReliefMethod::Horn);
  EXPECT_EQ(ToneOf(frame.Form, 40, 30), hornTone);
  EXPECT_EQ(frame.Form.GrayRows[40][0], 0);
}

}  // namespace
