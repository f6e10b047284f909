#pragma once
// Renders a form (or any widget) to a PNG file for reviews and for tests
// that look at a screen; works offscreen and on a hidden form.
#include <QImage>
#include <string>

class QWidget;

namespace ui {

QImage GrabImage(QWidget* w);
// Creates missing folders; false when the file cannot be written.
bool GrabToPng(QWidget* w, const std::string& path);

// Where review pictures go: $TALVO_SCREENSHOT_DIR, else "screenshots" beside
// the running program (build/bin/screenshots for the tests); the folder is made
// when missing, so a picture saved there by other means finds it.
std::string ReviewShotPath(const std::string& name);
// Grabs the widget to ReviewShotPath(name); returns the path ("" on failure).
std::string SaveReviewShot(QWidget* w, const std::string& name);

}  // namespace ui
