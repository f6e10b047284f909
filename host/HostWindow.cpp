#include "host/HostWindow.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>

namespace host {

HostWindow::HostWindow(HostSession& session, std::vector<std::unique_ptr<Plugin>>& plugins) : session_(session) {
  setWindowTitle("Talvo ERP");
  resize(900, 600);
  QMenu* modules = menuBar()->addMenu("&Módulos");
  int count = 0;
  for (auto& plugin : plugins) {
    for (const auto& f : KnownFormExports()) {
      if (plugin->Name() != f.library || !plugin->Find(f.name)) continue;
      Plugin* p = plugin.get();
      const char* name = f.name;
      modules->addAction(QString::fromUtf8(f.caption), this, [this, p, name] { Open(*p, name); });
      ++count;
    }
  }
  if (count == 0) modules->addAction("(nenhuma tela disponível ainda)")->setEnabled(false);
  modules->addSeparator();
  modules->addAction("&Sair", this, &QWidget::close);
  QString loaded;
  for (auto& p : plugins) loaded += QString::fromStdString(p->Name()) + " ";
  statusBar()->showMessage(QString("Banco: %1   Empresa: %2   Bibliotecas: %3")
                               .arg(QString::fromStdString(session.DbPath()))
                               .arg(session.Company())
                               .arg(loaded));
  auto* label = new QLabel("Escolha uma tela no menu Módulos.", this);
  label->setAlignment(Qt::AlignCenter);
  setCentralWidget(label);
}

void HostWindow::Open(Plugin& plugin, const char* exportName) {
  // An exception leaving an export is shown; the host carries on.
  try {
    plugin.Call(exportName, "modal");
  } catch (const std::exception& e) {
    QMessageBox::critical(this, "Erro", QString::fromUtf8(e.what()));
  }
}

bool AskLogin(std::string& user, std::string& password) {
  QDialog d;
  d.setWindowTitle("Talvo ERP - Acesso");
  auto* form = new QFormLayout(&d);
  auto* u = new QLineEdit(QString::fromStdString(user));
  auto* p = new QLineEdit;
  p->setEchoMode(QLineEdit::Password);
  form->addRow("Usuário:", u);
  form->addRow("Senha:", p);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  form->addRow(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  if (user.empty()) u->setFocus();
  else p->setFocus();
  if (d.exec() != QDialog::Accepted) return false;
  user = u->text().toStdString();
  password = p->text().toStdString();
  return true;
}

}  // namespace host
