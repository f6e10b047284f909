#include "platform/ui/Screenshot.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"

namespace ui {

namespace {
void RealignAll(QWidget* w) {
  if (auto* f = dynamic_cast<Form*>(w)) f->Realign();
  else AlignChildren(w);
  for (QObject* o : w->children())
    if (o->isWidgetType()) RealignAll(static_cast<QWidget*>(o));
}
}  // namespace

QImage GrabImage(QWidget* w) {
  if (!w) return {};
  w->ensurePolished();
  RealignAll(w);
  return w->grab().toImage();
}

bool GrabToPng(QWidget* w, const std::string& path) {
  QImage img = GrabImage(w);
  if (img.isNull()) return false;
  QFileInfo fi(QString::fromStdString(path));
  QDir().mkpath(fi.absolutePath());
  return img.save(fi.absoluteFilePath(), "PNG");
}

}  // namespace ui
