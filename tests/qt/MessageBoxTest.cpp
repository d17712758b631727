#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

#include "QtTestSupport.h"
#include "formats/TextNumbers.h"

namespace {

using platform::Edit;
using platform::MessageIcon;
using platform::MessageSeverity;
using platform::Rect;

// A form whose edit checks its value as the extraction dialog checks a last line: each change
// that leaves the value too big says so in a box.
struct CheckedForm : platform::Form {
  explicit CheckedForm(platform::Ui& ui) : Form("TCheckedForm", " Checked", 200, 120) {
    Value = &Add<Edit>("ValueEdit", Rect{16, 16, 97, 21});
    Add<platform::Button>("OkButton", Rect{60, 50, 75, 25}, "OK", platform::Button::Kind::Ok);
    Value->OnChange = [this, &ui] {
      if (text::EditInteger(Value->Text) < 100) return;
      ++Boxes;
      ui.ShowMessage("The value is too big", MessageSeverity::Error, MessageIcon::Warning);
    };
  }
  Edit* Value;
  int Boxes = 0;
};

std::vector<QMessageBox*> VisibleBoxes() {
  std::vector<QMessageBox*> boxes;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
      boxes.push_back(box);
  return boxes;
}

// The box belongs to `owner`, blocks it and every window under it, and is the window in front
// with the keyboard.
void ExpectModalInFront(QMessageBox* box, QWidget* owner) {
  EXPECT_EQ(box->parentWidget(), owner);
  EXPECT_EQ(box->windowModality(), Qt::WindowModal);
  EXPECT_EQ(QApplication::activeModalWidget(), box);
  EXPECT_EQ(QGuiApplication::modalWindow(), box->windowHandle());
  EXPECT_TRUE(box->isActiveWindow());
}

}  // namespace

TEST(MessageBox, AFormsBoxIsModalToItAndInFrontUntilDismissed) {
  qttest::Frame frame;
  CheckedForm form(frame.Ui);
  qttest::WhenShown(qttest::Modal("TCheckedForm"), [&](QWidget* dialog) {
    dialog->findChild<QLineEdit*>("ValueEdit")->setFocus();
    qttest::WhenShown(qttest::MessageBoxWith("too big"), [&](QWidget* widget) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      qttest::Settle();
      ExpectModalInFront(box, dialog);
      EXPECT_EQ(box->windowTitle(), "ERROR");
      EXPECT_EQ(box->icon(), QMessageBox::Warning);
      QTest::keyClick(dialog->windowHandle(), Qt::Key_Backspace);
      EXPECT_EQ(form.Value->Text, "123");  // the key did not reach the form
      qttest::Dismiss(box);
    });
    qttest::TypeInto(dialog, "123");
    // Dismissed, the box does not come back until the edit changes; the form has the keys.
    EXPECT_TRUE(VisibleBoxes().empty());
    QTest::keyClick(dialog->windowHandle(), Qt::Key_Backspace);
    EXPECT_EQ(form.Value->Text, "12");
    QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
  });
  EXPECT_EQ(frame.Ui.ShowModal(form), platform::ModalResult::Ok);
  EXPECT_EQ(form.Boxes, 1);
}

// A last line beyond the raster typed in the extraction dialog: the box is the dialog's, in
// front of it. OK then: the command's own box, once the dialog has gone, is the main window's.
TEST(MessageBox, TheExtractionDialogsBoxIsModalToItAndTheCommandsToTheMainWindow) {
  qttest::Frame frame;
  frame.Window.OpenFile(QString(QUARRIX_SOURCE_DIR) + "/samples/hills_gray.bmp");
  ASSERT_EQ(frame.Form.Size.Lines, 240);
  const TExtractForm& form = frame.Form.ExtractForm;
  int boxes = 0;
  qttest::WhenShown(qttest::Modal(form), [&](QWidget* dialog) {
    auto* lastLine = qttest::WidgetOf<QLineEdit>(dialog, form.LastLineEdit);
    ASSERT_NE(lastLine, nullptr);
    lastLine->selectAll();
    lastLine->setFocus();
    qttest::WhenShown(qttest::MessageBoxWith("The Line value is too big"), [&](QWidget* box) {
      ++boxes;
      qttest::Settle();
      ExpectModalInFront(qobject_cast<QMessageBox*>(box), dialog);
      qttest::Dismiss(box);
    });
    qttest::TypeInto(dialog, "500");
    qttest::WhenShown(qttest::MessageBoxWith("last line"), [&](QWidget* box) {
      ++boxes;
      qttest::Settle();
      ExpectModalInFront(qobject_cast<QMessageBox*>(box), &frame.Window);
      qttest::Dismiss(box);
    });
    QTest::mouseClick(qttest::WidgetOf<QPushButton>(dialog, form.Ok), Qt::LeftButton);
  });
  frame.Window.Buttons().ExtractZone->click();
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(form.LastLine, 500);
  EXPECT_EQ(frame.Form.ResultImageForm.Bitmap(), nullptr);
}

TEST(MessageBox, ShowsCaptionTextAndIconAndReturnsWhenDismissed) {
  qttest::Frame frame;
  for (MessageIcon icon : {MessageIcon::None, MessageIcon::Warning}) {
    bool shown = false;
    qttest::WhenShown(qttest::MessageBoxWith("Cannot read <file>"), [&](QWidget* widget) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      shown = true;
      EXPECT_EQ(box->text(), "Cannot read <file>");
      EXPECT_EQ(box->textFormat(), Qt::PlainText);
      EXPECT_EQ(box->windowTitle(), "CAUTION");
      EXPECT_EQ(box->icon(),
                icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon);
      EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
      QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
    frame.Ui.ShowMessage("Cannot read <file>", MessageSeverity::Caution, icon);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(VisibleBoxes().empty());
  }
}

TEST(MessageBox, ALongMessageWrapsWithinTheScreen) {
  qttest::Frame frame;
  const std::string path = "/data/" + std::string(300, 'x') + "/hills_gray.raw";
  const std::string lines = [] {
    std::string text = "The zone does not fit the raster:";
    for (int i = 0; i < 80; ++i) text += "\nthe last line (" + std::to_string(i) + ") is beyond it";
    return text;
  }();
  const std::string unbroken = "cannot open " + path + ": No such file or directory";
  for (const std::string& text : {unbroken, lines}) {
    SCOPED_TRACE(text.substr(0, 40));
    QRect shown;
    QRect screen;
    QString details;
    qttest::WhenShown(qttest::MessageBoxWith(""), [&](QWidget* box) {
      shown = box->frameGeometry();
      details = qobject_cast<QMessageBox*>(box)->detailedText();
      qttest::SaveScreenshot(box, details.isEmpty() ? "long_message" : "many_lines_message");
      screen = box->screen()->availableGeometry();
      qttest::Dismiss(box);
    });
    frame.Ui.ShowMessage(text, MessageSeverity::Error, MessageIcon::Warning);
    EXPECT_TRUE(screen.contains(shown)) << shown.width() << "x" << shown.height() << " on "
                                        << screen.width() << "x" << screen.height();
    // A text too long for the box is whole in its details.
    EXPECT_TRUE(details.isEmpty() || details == QString::fromStdString(text));
  }
}
