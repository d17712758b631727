#pragma once
// The layout every form keeps: each control inside the room it is placed in (the client area
// of the form, or the inside of its group box), no two controls of one room overlapping, and
// no two controls of one form under the same name. A label designed without a width is as
// wide as its text, which may reach the right edge of its room.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/Form.h"

namespace form_layout {

inline bool Overlap(const platform::Rect& a, const platform::Rect& b) {
  return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
         b.Top < a.Top + a.Height;
}

inline bool Inside(const platform::Rect& inner, const platform::Rect& outer) {
  return inner.Width > 0 && inner.Height > 0 && inner.Left >= outer.Left &&
         inner.Top >= outer.Top && inner.Left + inner.Width <= outer.Left + outer.Width &&
         inner.Top + inner.Height <= outer.Top + outer.Height;
}

// The area a control may take: the client area of the form, or the inside of its group box
// below the caption line and within the frame.
inline platform::Rect Room(const platform::Form& form, const platform::Control& control) {
  const platform::GroupBox* group = control.Parent;
  if (!group) return {0, 0, form.Width - 8, form.Height - 34};
  return {2, 16, group->Bounds.Width - 4, group->Bounds.Height - 18};
}

// The rectangle the control may cover once shown.
inline platform::Rect Extent(const platform::Form& form, const platform::Control& control) {
  platform::Rect extent = control.Bounds;
  if (control.ControlType == platform::Control::Type::Label && extent.Width == 0) {
    const platform::Rect room = Room(form, control);
    extent.Width = room.Left + room.Width - extent.Left;
  }
  return extent;
}

inline std::string Describe(const platform::Control& control) {
  const platform::Rect& r = control.Bounds;
  return control.Name + " (" + std::to_string(r.Left) + "," + std::to_string(r.Top) + " " +
         std::to_string(r.Width) + "x" + std::to_string(r.Height) + ")";
}

inline void ExpectLaidOut(const platform::Form& form) {
  std::set<std::string> names;
  const auto& controls = form.Controls();
  for (const auto& control : controls) {
    EXPECT_TRUE(names.insert(control->Name).second) << "two controls named " << control->Name;
    EXPECT_TRUE(Inside(Extent(form, *control), Room(form, *control)))
        << Describe(*control) << " does not fit in "
        << (control->Parent ? control->Parent->Name : "the client area");
  }
  for (std::size_t i = 0; i < controls.size(); ++i)
    for (std::size_t j = i + 1; j < controls.size(); ++j)
      if (controls[i]->Parent == controls[j]->Parent) {
        EXPECT_FALSE(Overlap(Extent(form, *controls[i]), Extent(form, *controls[j])))
            << Describe(*controls[i]) << " overlaps " << Describe(*controls[j]);
      }
}

}  // namespace form_layout
