// A person opens a sample DEM through the real file dialog and sees its relief.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "QtTestSupport.h"
#include "qt/ChildWindow.h"
#include "qt/HistogramChart.h"

namespace {

// The share of the pixels of a picture that are white: the chart's background left unshaded.
double WhiteShare(const QImage& picture) {
  // Only exact white counts: a pixel blended at the edge of a bar or a letter is left out.
  int white = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) white += picture.pixel(x, y) == qRgb(255, 255, 255);
  // The cast comes before the division, which would otherwise drop the fraction: 3 white pixels of
  // 4 give 0.75, not 0. The picture must have at least one pixel.
  return static_cast<double>(white) / (picture.width() * picture.height());
}

}  // namespace

TEST(OpenRoad, ASampleDemOpensThroughTheFileDialogAndShowsItsRelief) {
  qttest::Frame frame;
  bool unitAsked = false;
  const TDynamicScaleForm& form = frame.Form.DynamicScaleForm;
  // Armed before the click near the end of the test, because that click returns only when the
  // dialogs it opens have been answered.
  qttest::WhenShown(qttest::Modal(), [&](QWidget* widget) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "OPEN DEM");
    // The two object names belong to the dialog that Qt draws with its own widgets; a native
    // dialog of the platform has no such children to find.
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    types->setCurrentIndex(1);  // "DEM integer 4 [*_m4.raw]"
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString(QUARRIX_SOURCE_DIR) +
                                                           "/samples/hills_cm_m4.raw");
    // The scale dialog comes up once the file name is accepted, so its watcher has to be waiting
    // before the Return key below is sent.
    qttest::WhenShown(qttest::Modal(form), [&](QWidget* scale) {
      unitAsked = true;
      // The smallest stored value, still in the file's own unit: 31956 cm is 319.56 m, which is
      // why Centimeters is chosen next.
      EXPECT_EQ(qttest::WidgetOf<QLineEdit>(scale, form.MinEdit)->text(), "31956");
      QTest::mouseClick(qttest::WidgetOf<QRadioButton>(scale, form.Centimeters), Qt::LeftButton);
      auto* pixel = qttest::WidgetOf<QLineEdit>(scale, form.PixelSizeEdit);
      pixel->setFocus();
      QTest::keyClicks(pixel, "25");
      QTest::keyClick(pixel, Qt::Key_Return);  // Enter presses OK
    });
    QTest::keyClick(dialog->findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
  });
  frame.Window.Buttons().OpenDem->click();

  EXPECT_TRUE(unitAsked);
  EXPECT_EQ(frame.Form.SourceKind, RasterKind::Dem);
  // Stored values are divided by this to give metres, 100 for centimetres.
  EXPECT_EQ(frame.Form.UnitDivisor, 100);
  EXPECT_EQ(frame.Form.PixelSize, 25.0);
  EXPECT_EQ(frame.Form.Size.Lines, 240);
  EXPECT_EQ(frame.Form.Size.Columns, 320);
  ASSERT_NE(frame.Form.ImageForm.Bitmap(), nullptr);
  EXPECT_EQ(frame.Form.ImageForm.Bitmap()->Width(), 320);
  QMdiSubWindow* image = frame.Window.ImageFrame();
  EXPECT_EQ(image->windowTitle().toStdString(),
            " 1.- " + std::string(QUARRIX_SOURCE_DIR) + "/samples/hills_cm_m4.raw");
  EXPECT_EQ(frame.Window.MdiArea()->activeSubWindow(), image);
  // Lets the queued painting run, so that the screenshot holds the finished picture.
  qttest::Settle(50);
  qttest::SaveScreenshot(&frame.Window, "open_dem_road");
}

// Everything is checked inside the callback, while the scale dialog is open, since the chart lives
// in that dialog. The file is opened directly by its path, so the scale dialog is the first one to
// answer.
TEST(OpenRoad, TheDynamicScaleDrawsTheHistogramOfTheStoredValuesAndMarksTheRangeTyped) {
  qttest::Frame frame;
  const TDynamicScaleForm& form = frame.Form.DynamicScaleForm;
  bool drawn = false;
  qttest::WhenShown(qttest::Modal(form), [&](QWidget* scale) {
    auto* chart = qttest::WidgetOf<gui::HistogramChart>(scale, form.Chart);
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(scale->rect().contains(chart->geometry()));
    const Histogram& shown = chart->Shown();
    ASSERT_EQ(shown.Bins(), 256);
    std::int64_t cells = 0;
    for (const std::int64_t count : shown.Counts()) cells += count;
    // The counts add up to 76800, one for every cell of the raster, so no value fell outside the
    // bins.
    EXPECT_EQ(cells, 240 * 320);
    EXPECT_EQ(shown.Lower(), 31956);
    // The upper end is read from the form instead of being written here; the chart, its mark and
    // the halfway value below are all checked against it.
    const double largest = std::stod(form.MaxEdit.Text);
    EXPECT_EQ(shown.Upper(), largest);
    EXPECT_EQ(chart->Marked(), (std::pair<double, double>(31956, largest)));
    const QImage whole = chart->grab().toImage();

    // A minimum typed halfway up the range shades the lower half of the chart.
    const int halfway = static_cast<int>((31956 + largest) / 2);
    auto* minimum = qttest::WidgetOf<QLineEdit>(scale, form.MinEdit);
    minimum->setFocus();
    // With the old minimum selected, the first digit typed replaces it instead of being added to
    // 31956.
    minimum->selectAll();
    QTest::keyClicks(minimum, QString::number(halfway));
    // No Enter has been pressed yet: the mark has to follow the text as it is typed.
    EXPECT_EQ(chart->Marked(), (std::pair<double, double>(halfway, largest)));
    const QImage cut = chart->grab().toImage();
    qttest::SaveScreenshot(scale, "dynamic_scale_histogram");
    // Shading half the chart should take about half of its white. The factor leaves room for the
    // parts that do not change: a share of 0.8 has to fall below 0.56.
    EXPECT_LT(WhiteShare(cut), 0.7 * WhiteShare(whole));
    // Reached only if the assertions above held, as a failed ASSERT leaves the callback at once.
    drawn = true;
    QTest::mouseClick(qttest::WidgetOf<QRadioButton>(scale, form.Centimeters), Qt::LeftButton);
    // Enter accepts the dialog, which lets the OpenFile call below return.
    QTest::keyClick(minimum, Qt::Key_Return);
  });
  frame.Window.OpenFile(QString(QUARRIX_SOURCE_DIR) + "/samples/hills_cm_m4.raw");
  EXPECT_TRUE(drawn);
  EXPECT_EQ(frame.Form.UnitDivisor, 100);
}
