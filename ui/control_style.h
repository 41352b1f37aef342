#pragma once

// The style the windows are designed against.

namespace ui {

// Gives the application the platform's style with what the windows are
// designed against: group boxes with the frame line through the middle of the
// title, and check boxes and radio buttons as wide as what they paint. Called
// once, after the application object is made.
void InstallControlStyle();

}  // namespace ui
