#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

namespace ui {

namespace {

ExecucaoDialogo& Execucao() {
  static ExecucaoDialogo fn;
  return fn;
}

// "Excel (*.xlsx)|*.xlsx|PDF|*.pdf" to Qt's "Excel (*.xlsx);;PDF (*.pdf)".
QString FiltroQt(const std::string& filtro) {
  const QStringList partes = QString::fromStdString(filtro).split(QLatin1Char('|'));
  QStringList r;
  for (int i = 0; i + 1 < partes.size(); i += 2) {
    QString padroes = partes[i + 1];
    padroes.replace(QLatin1Char(';'), QLatin1Char(' '));
    QString nome = partes[i];
    const int par = nome.indexOf(QLatin1String(" ("));
    if (par >= 0) nome = nome.left(par);
    r << nome + QLatin1String(" (") + padroes + QLatin1Char(')');
  }
  return r.join(QLatin1String(";;"));
}

}  // namespace

ExecucaoDialogo DefineExecucaoDialogo(ExecucaoDialogo fn) {
  std::swap(Execucao(), fn);
  return fn;
}

bool CommonDialog::Execute() {
  if (Execucao()) return Execucao()(*this);
  return ExecuteSystem();
}

std::string SaveDialog::WithDefaultExt(const std::string& name) const {
  if (name.empty() || DefaultExt.empty() || !QFileInfo(QString::fromStdString(name)).suffix().isEmpty()) return name;
  return name + "." + DefaultExt;
}

bool SaveDialog::ExecuteSystem() {
  QFileDialog d(nullptr, QString::fromStdString(Title), QString(), FiltroQt(Filter));
  d.setAcceptMode(QFileDialog::AcceptSave);
  d.setDefaultSuffix(QString::fromStdString(DefaultExt));
  if (!OverwritePrompt) d.setOption(QFileDialog::DontConfirmOverwrite);
  if (!FileName.empty()) d.selectFile(QString::fromStdString(FileName));
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return false;
  FileName = d.selectedFiles().first().toStdString();
  return true;
}

std::string& OpenDialog::UltimaPasta() {
  static std::string ultima;
  return ultima;
}

std::string OpenDialog::PastaInicial() const {
  for (const std::string& p : {InitialDir, UltimaPasta()})
    if (!p.empty() && QFileInfo(QString::fromStdString(p)).isDir()) return p;
  return QDir::homePath().toStdString();
}

bool OpenDialog::ExecuteSystem() {
  // Qt's own chooser over the window that asked, as the folder chooser.
  QFileDialog d(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow(),
                QString::fromStdString(Title), QString::fromStdString(PastaInicial()), FiltroQt(Filter));
  d.setObjectName("TalvoArquivo");
  d.setOption(QFileDialog::DontUseNativeDialog, true);
  d.setAcceptMode(QFileDialog::AcceptOpen);
  d.setFileMode(QFileDialog::ExistingFile);
  if (!FileName.empty()) d.selectFile(QString::fromStdString(FileName));
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return false;
  FileName = d.selectedFiles().first().toStdString();
  UltimaPasta() = QFileInfo(d.selectedFiles().first()).absolutePath().toStdString();
  return true;
}

std::string& FolderDialog::UltimaPasta() {
  static std::string ultima;
  return ultima;
}

std::string FolderDialog::PastaInicial() const {
  for (const std::string& p : {Directory, UltimaPasta()})
    if (!p.empty() && QFileInfo(QString::fromStdString(p)).isDir()) return p;
  return QDir::homePath().toStdString();
}

bool FolderDialog::ExecuteSystem() {
  // Qt's own chooser, whose texts follow the translations the host loads, over
  // the window that asked, starting where the clerk works.
  QFileDialog d(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow(),
                QString::fromStdString(Title.empty() ? std::string("Selecione a pasta") : Title),
                QString::fromStdString(PastaInicial()));
  d.setObjectName("TalvoPasta");
  d.setFileMode(QFileDialog::Directory);
  d.setOption(QFileDialog::ShowDirsOnly, true);
  d.setOption(QFileDialog::DontUseNativeDialog, true);
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return false;
  Directory = d.selectedFiles().first().toStdString();
  UltimaPasta() = Directory;
  return true;
}

bool PrintDialog::ExecuteSystem() {
  QPrinter printer;
  if (!PrinterName.empty()) printer.setPrinterName(QString::fromStdString(PrinterName));
  printer.setCopyCount(Copies);
  QPrintDialog d(&printer);
  d.setOption(QAbstractPrintDialog::PrintPageRange, AllowPageNumbers);
  if (AllowPageNumbers) {
    d.setMinMax(MinPage, MaxPage);
    if (FromPage > 0) d.setFromTo(FromPage, ToPage);
  }
  if (d.exec() != QDialog::Accepted) return false;
  // Printing to a file is no printer: without this the layouts would look
  // for the default printer, and a desk with none could not print at all.
  const bool arquivo = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
  FileName = arquivo ? printer.outputFileName().toStdString() : std::string();
  PrinterName = arquivo ? std::string() : printer.printerName().toStdString();
  Copies = printer.copyCount();
  FromPage = d.fromPage();
  ToPage = d.toPage();
  return true;
}

}  // namespace ui
