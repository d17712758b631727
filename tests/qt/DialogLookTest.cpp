// The parameter, extraction and transfer dialogs as the window program shows them.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include "QtTestSupport.h"

TEST(Dialogs, EveryDialogShowsItsTextsWhole) {
  qttest::Frame frame;
  TMainForm& main = frame.Form;
  platform::Form* forms[] = {&main.ImageSizeForm,     &main.NumBytesForm,   &main.DynamicScaleForm,
                             &main.FinalDynScaleForm, &main.UTMCoordForm,   &main.PixelSizeForm,
                             &main.ExtractForm,       &main.TransferForm,   &main.ColoursForm};
  // Shows the forms one after another on the same main window, with no file loaded.
  for (platform::Form* form : forms) {
    SCOPED_TRACE(form->ClassName);
    bool shown = false;
    qttest::WhenShown(qttest::Modal(*form), [&](QWidget* dialog) {
      shown = true;
      EXPECT_EQ(dialog->windowTitle().toStdString(), form->Caption);
      qttest::ExpectTextsFit(dialog);
      // A field reaching beyond its parent would be cut off on screen; the object name tells which
      // one failed.
      for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
        EXPECT_TRUE(edit->parentWidget()->rect().contains(edit->geometry()))
            << edit->objectName().toStdString();
      qttest::SaveScreenshot(dialog, QString::fromStdString(form->ClassName));
      dialog->close();
    });
    // Blocks until the callback closes the dialog, so the callback must be in place before.
    frame.Ui.ShowModal(*form);
    // Catches a dialog that never appeared, whose checks would otherwise be skipped silently.
    EXPECT_TRUE(shown);
  }
}
