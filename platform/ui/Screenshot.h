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

}  // namespace ui
