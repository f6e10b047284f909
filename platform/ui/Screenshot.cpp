#include "platform/ui/Screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QWidget>

#include "platform/ui/Control.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace ui {

namespace {
void RealignAll(QWidget* w) {
  if (auto* f = dynamic_cast<Form*>(w)) f->Realign();
  else AlignChildren(w);
  if (auto* p = dynamic_cast<PageControl*>(w)) p->PlaceTabBar();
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
  // Written aside and renamed into place: a test running on both back-ends at once writes
  // the same review picture twice, and a reader must never meet half a file.
  QSaveFile file(fi.absoluteFilePath());
  if (!file.open(QIODevice::WriteOnly) || !img.save(&file, "PNG")) return false;
  return file.commit();
}

std::string ReviewShotPath(const std::string& name) {
  QString dir = qEnvironmentVariable("TALVO_SCREENSHOT_DIR");
  if (dir.isEmpty()) dir = QDir(QCoreApplication::applicationDirPath()).filePath("screenshots");
  // Made here: callers also save their own images there, and the first test of a fresh build to
  // do so would otherwise find no folder.
  QDir().mkpath(dir);
  return QDir(dir).filePath(QString::fromStdString(name) + ".png").toStdString();
}

std::string SaveReviewShot(QWidget* w, const std::string& name) {
  std::string path = ReviewShotPath(name);
  return GrabToPng(w, path) ? path : std::string();
}

}  // namespace ui
