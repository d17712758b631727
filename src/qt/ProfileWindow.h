#pragma once
// The profile window: the chart of a profile's altitudes against distance, its length, lowest
// and highest altitude and total ascent and descent, and its saves as CSV and as PNG.

#include <QWidget>
#include <vector>

#include "app/MainForm.h"
#include "terrain/Profile.h"

class QGridLayout;
class QLabel;

namespace gui {

class ProfileChart;

class ProfileWindow : public QWidget {
  Q_OBJECT

 public:
  ProfileWindow(TMainForm& form, QWidget* parent);

  void Show(std::vector<ProfileSample> samples);
  ProfileChart* Chart() const { return chart_; }
  // The label that shows the value of the summary line of that key ("length", "ascent", …).
  QLabel* ValueOf(const char* key) const;

  // Save the profile as CSV, or the chart as PNG, in the file, through a temporary file put
  // in its place once complete; an ERROR box says why when it cannot be.
  bool SaveCsv(const QString& path);
  bool SavePng(const QString& path);

 private:
  void AskAndSave(const char* title, const char* filter, bool (ProfileWindow::*save)(const QString&));

  TMainForm& form_;
  ProfileChart* chart_ = nullptr;
  QGridLayout* summary_ = nullptr;
};

}  // namespace gui
