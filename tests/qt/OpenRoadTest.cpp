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

// The click on the tool button runs the whole command, so both dialogs open and close before
// click() returns. The callbacks are therefore nested: the one for the file dialog sets up the one
// for the scale form, and the checks on the loaded raster follow at the end.
TEST(OpenRoad, ASampleDemOpensThroughTheFileDialogAndShowsItsRelief) {
  qttest::Frame frame;
  bool unitAsked = false;
  const TDynamicScaleForm& form = frame.Form.DynamicScaleForm;
  // No form is named here, so the cast below has to confirm that the modal window is the file
  // dialog.
  qttest::WhenShown(qttest::Modal(), [&](QWidget* widget) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "OPEN DEM");
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    types->setCurrentIndex(1);  // "DEM integer 4 [*_m4.raw]"
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString(QUARRIX_SOURCE_DIR) +
                                                           "/samples/hills_cm_m4.raw");
    // Has to be set up before Return is pressed, as accepting the file is what brings up the scale
    // form.
    qttest::WhenShown(qttest::Modal(form), [&](QWidget* scale) {
      unitAsked = true;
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

  // Shows that the inner callback ran; otherwise its checks would be skipped unnoticed.
  EXPECT_TRUE(unitAsked);
  EXPECT_EQ(frame.Form.SourceKind, RasterKind::Dem);
  // Centimeters were chosen, and 100 of them make a metre.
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
  qttest::Settle(50);
  qttest::SaveScreenshot(&frame.Window, "open_dem_road");
}
