#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include "QtTestSupport.h"
#include "formats/TextNumbers.h"

namespace {

using platform::Edit;
using platform::MessageIcon;
using platform::MessageSeverity;
using platform::Rect;

// A form whose edit checks its value as the extraction dialog checks a last line: while the
// value is too big a box without owner says so, and the check runs again once it is
// dismissed. The user corrects the edit while the box shows.
struct CheckedForm : platform::Form {
  CheckedForm(platform::Ui& ui, bool withOwner) : Form("TCheckedForm", " Checked", 200, 120) {
    Value = &Add<Edit>("ValueEdit", Rect{16, 16, 97, 21});
    Add<platform::Button>("OkButton", Rect{60, 50, 75, 25}, "OK", platform::Button::Kind::Ok);
    Value->OnChange = [this, &ui, withOwner] {
      ++Changes;
      for (;;) {
        if (text::EditInteger(Value->Text) < 100) return;
        ++Boxes;
        ui.ShowMessage("The value is too big", MessageSeverity::Error, MessageIcon::Warning,
                       withOwner);
      }
    };
  }
  Edit* Value;
  int Changes = 0;
  int Boxes = 0;
};

std::vector<QMessageBox*> VisibleBoxes() {
  std::vector<QMessageBox*> boxes;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
      boxes.push_back(box);
  return boxes;
}

}  // namespace

TEST(MessageBox, WithoutOwnerLeavesTheFormUsableAndHandlersRunNested) {
  qttest::Frame frame;
  CheckedForm form(frame.Ui, false);
  QWidget* dialog = nullptr;
  qttest::WhenShown(qttest::Modal("TCheckedForm"), [&](QWidget* shown) {
    dialog = shown;
    dialog->findChild<QLineEdit*>("ValueEdit")->setFocus();
    qttest::WhenShown(qttest::MessageBoxWith("too big"), [&](QWidget* boxWidget) {
      auto* box = qobject_cast<QMessageBox*>(boxWidget);
      EXPECT_EQ(box->windowTitle(), "ERROR");
      EXPECT_EQ(box->icon(), QMessageBox::Warning);
      EXPECT_EQ(box->parentWidget(), nullptr);
      EXPECT_FALSE(box->isModal());
      // The form is still the modal window and takes keys through the window system.
      EXPECT_EQ(QApplication::activeModalWidget(), dialog);
      QTest::keyClick(dialog->windowHandle(), Qt::Key_Backspace);
      EXPECT_EQ(form.Value->Text, "12");
      EXPECT_EQ(VisibleBoxes().size(), 1u);
      // Too big again: a second box over the first, from a handler run inside the first.
      qttest::WhenShown([&]() -> QWidget* { return VisibleBoxes().size() == 2 ? box : nullptr; },
                        [&](QWidget*) {
                          EXPECT_EQ(form.Value->Text, "125");
                          QTest::keyClick(dialog->windowHandle(), Qt::Key_Backspace);
                          for (QMessageBox* shownBox : VisibleBoxes())
                            if (shownBox != box) qttest::Dismiss(shownBox);
                        });
      QTest::keyClick(dialog->windowHandle(), '5');
      // Back here once the second box is gone and the nested check has ended.
      EXPECT_EQ(VisibleBoxes().size(), 1u);
      qttest::Dismiss(box);
    });
    qttest::TypeInto(dialog, "123");
    // The first check ends when its box is dismissed and the edit holds 12.
    EXPECT_TRUE(VisibleBoxes().empty());
    QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
  });
  EXPECT_EQ(frame.Ui.ShowModal(form), platform::ModalResult::Ok);
  EXPECT_EQ(form.Value->Text, "12");
  EXPECT_EQ(form.Boxes, 2);
  EXPECT_EQ(form.Changes, 6);  // 1, 12, 123, 12, 125, 12
}

TEST(MessageBox, WithoutOwnerStandsBesideTheFormAndHidesNoneOfIt) {
  qttest::Frame frame;
  CheckedForm form(frame.Ui, false);
  qttest::WhenShown(qttest::Modal("TCheckedForm"), [&](QWidget* dialog) {
    qttest::WhenShown(qttest::MessageBoxWith("too big"), [&](QWidget* box) {
      EXPECT_FALSE(box->frameGeometry().intersects(dialog->frameGeometry()))
          << "box at " << box->frameGeometry().x() << "," << box->frameGeometry().y()
          << ", dialog at " << dialog->frameGeometry().x() << "," << dialog->frameGeometry().y();
      form.Value->Text = "1";
      qttest::Dismiss(box);
    });
    dialog->findChild<QLineEdit*>("ValueEdit")->setFocus();
    qttest::TypeInto(dialog, "123");
    dialog->close();
  });
  frame.Ui.ShowModal(form);
  EXPECT_EQ(form.Boxes, 1);
}

TEST(MessageBox, AFormClosedUnderABoxWithoutOwnerIsNotShownAgainUntilTheBoxIsGone) {
  qttest::Frame frame;
  CheckedForm form(frame.Ui, false);
  platform::ModalResult again = platform::ModalResult::None;
  qttest::WhenShown(qttest::Modal("TCheckedForm"), [&](QWidget* dialog) {
    qttest::WhenShown(qttest::MessageBoxWith("too big"), [&](QWidget* box) {
      // The form closes while the box still shows; a command asks for it once more.
      dialog->close();
      EXPECT_FALSE(dialog->isVisible());
      again = frame.Ui.ShowModal(form);
      EXPECT_FALSE(dialog->isVisible());
      form.Value->Text = "1";
      qttest::Dismiss(box);
    });
    dialog->findChild<QLineEdit*>("ValueEdit")->setFocus();
    qttest::TypeInto(dialog, "123");
  });
  frame.Ui.ShowModal(form);
  EXPECT_EQ(again, platform::ModalResult::Cancel);
  // Once that showing has ended the form shows as before.
  bool shown = false;
  qttest::WhenShown(qttest::Modal("TCheckedForm"), [&](QWidget* dialog) {
    shown = true;
    dialog->close();
  });
  frame.Ui.ShowModal(form);
  EXPECT_TRUE(shown);
}

TEST(MessageBox, WithOwnerBlocksTheFormUntilDismissed) {
  qttest::Frame frame;
  CheckedForm form(frame.Ui, true);
  qttest::WhenShown(qttest::Modal("TCheckedForm"), [&](QWidget* dialog) {
    dialog->findChild<QLineEdit*>("ValueEdit")->setFocus();
    qttest::WhenShown(qttest::MessageBoxWith("too big"), [&](QWidget* box) {
      EXPECT_EQ(QApplication::activeModalWidget(), box);
      QTest::keyClick(dialog->windowHandle(), Qt::Key_Backspace);
      EXPECT_EQ(form.Value->Text, "123");  // the key did not reach the form
      // Dismissing it checks again: still too big, so the box comes back; then correct it.
      qttest::WhenShown(qttest::MessageBoxWith("too big"), [&](QWidget* again) {
        form.Value->Text = "1";
        qttest::Dismiss(again);
      });
      qttest::Dismiss(box);
    });
    qttest::TypeInto(dialog, "123");
    dialog->close();
  });
  frame.Ui.ShowModal(form);
  EXPECT_EQ(form.Boxes, 2);
}

TEST(MessageBox, ShowsCaptionTextAndIconAndReturnsWhenDismissed) {
  qttest::Frame frame;
  for (bool withOwner : {true, false}) {
    for (MessageIcon icon : {MessageIcon::None, MessageIcon::Warning}) {
      SCOPED_TRACE(withOwner ? "with owner" : "without owner");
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
      frame.Ui.ShowMessage("Cannot read <file>", MessageSeverity::Caution, icon, withOwner);
      EXPECT_TRUE(shown);
      EXPECT_TRUE(VisibleBoxes().empty());
    }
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
    for (bool withOwner : {true, false}) {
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
      frame.Ui.ShowMessage(text, MessageSeverity::Error, MessageIcon::Warning, withOwner);
      EXPECT_TRUE(screen.contains(shown)) << shown.width() << "x" << shown.height() << " on "
                                          << screen.width() << "x" << screen.height();
      // A text too long for the box is whole in its details.
      EXPECT_TRUE(details.isEmpty() || details == QString::fromStdString(text));
    }
  }
}
