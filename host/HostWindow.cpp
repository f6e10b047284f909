#include "host/HostWindow.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <iostream>

namespace host {

HostWindow::HostWindow(HostSession& session, std::vector<std::unique_ptr<Plugin>>& plugins) : session_(session) {
  setObjectName("TalvoHost");
  setWindowTitle("Talvo ERP");
  resize(900, 600);
  modules_ = menuBar()->addMenu("&Módulos");
  const std::vector<FoundExport> found = FindFormExports(plugins);
  for (const FoundExport& f : found) {
    Plugin* p = f.plugin;
    const char* name = f.form->name;
    const QString text = QString("%1 (%2: %3)")
                             .arg(QString::fromUtf8(f.form->caption), QString::fromStdString(p->Name()), name);
    modules_->addAction(text, this, [this, p, name] { Open(*p, name); });
  }
  const QString empty = QString::fromStdString(NoScreensReason(plugins));
  if (found.empty()) modules_->addAction(empty)->setEnabled(false);
  modules_->addSeparator();
  modules_->addAction("&Sair", this, &QWidget::close);

  QString loaded;
  for (auto& p : plugins) loaded += (loaded.isEmpty() ? "" : ", ") + QString::fromStdString(p->Name());
  // A widget, not a message: pointing at a menu entry clears messages.
  status_ = new QLabel(QString("Banco: %1   Usuário: %2   Empresa: %3 - %4   Bibliotecas: %5")
                               .arg(QString::fromStdString(session.DbPath()), QString::fromStdString(session.Connection().SessionUser()))
                               .arg(session.Company())
                               .arg(QString::fromStdString(session.CompanyName()),
                                    loaded.isEmpty() ? QString("nenhuma") : loaded));
  statusBar()->addWidget(status_, 1);
  central_ = new QLabel(found.empty() ? empty : QString("Escolha uma tela no menu Módulos."), this);
  central_->setAlignment(Qt::AlignCenter);
  central_->setWordWrap(true);
  central_->setMargin(24);
  setCentralWidget(central_);
}

QString HostWindow::CentralText() const { return central_->text(); }
QString HostWindow::StatusText() const { return status_->text(); }

void HostWindow::Open(Plugin& plugin, const char* exportName) {
  // As the ERP does: company and rights of the menu entry, then the export,
  // modal (the library checks the server's clock first). An exception leaving
  // the export is shown; the host carries on.
  try {
    session_.PrepareScreen();
    plugin.Call(exportName, "modal");
  } catch (const std::exception& e) {
    QMessageBox::critical(this, "Talvo ERP - Erro", QString::fromUtf8(e.what()));
  }
}

bool AskLogin(std::string& user, std::string& password) {
  QDialog d;
  d.setObjectName("TalvoLogin");
  d.setWindowTitle("Talvo ERP - Acesso");
  auto* form = new QFormLayout(&d);
  auto* u = new QLineEdit(QString::fromStdString(user));
  u->setObjectName("usuario");
  auto* p = new QLineEdit;
  p->setObjectName("senha");
  p->setEchoMode(QLineEdit::Password);
  form->addRow("Usuário:", u);
  form->addRow("Senha:", p);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton("OK", QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton("Cancela", QDialogButtonBox::RejectRole);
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

namespace {

void Box(QMessageBox::Icon icon, const std::string& message) {
  QMessageBox box(icon, "Talvo ERP", QString::fromStdString(message), QMessageBox::NoButton);
  box.setObjectName("TalvoFalha");
  box.addButton("OK", QMessageBox::AcceptRole);
  box.exec();
}

}  // namespace

void ShowFailure(const std::string& message) { Box(QMessageBox::Critical, message); }

GraphicalHost::~GraphicalHost() {
  window.reset();
  // LibExit before unloading, in reverse order of loading.
  while (!plugins.empty()) plugins.pop_back();
}

std::unique_ptr<GraphicalHost> StartGraphical(const Options& o, std::string password) {
  auto host = std::make_unique<GraphicalHost>();
  try {
    host->session = std::make_unique<HostSession>(o.db);
    std::string user = o.user;
    for (int attempt = 1;; ++attempt) {
      if (password.empty() && !AskLogin(user, password)) return nullptr;
      try {
        host->session->Login(user, password);
        break;
      } catch (const HostError& e) {
        if (e.ExitCode() != exitcode::Login || attempt == kLoginTries)
          throw HostError(e.ExitCode(), e.ExitCode() == exitcode::Login
                                            ? std::string(e.what()) + " Três tentativas sem sucesso; o programa será encerrado."
                                            : std::string(e.what()));
        Box(QMessageBox::Warning, std::string(e.what()) + " Tentativa " + std::to_string(attempt) + " de " +
                                      std::to_string(kLoginTries) + "; tente novamente.");
        password.clear();
      }
    }
    host->session->EnterCompany(o.company, o.language);
    if (o.rowsGiven) host->session->SetRowsOverride(o.rows);
    for (const auto& name : o.plugins) {
      host->plugins.push_back(std::make_unique<Plugin>(o.pluginDir, name));
      host->plugins.back()->Sync(*host->session);
      std::cout << "carregado: " << name << "\n";
    }
  } catch (const HostError& e) {
    ShowFailure(e.what());
    throw;
  } catch (const db::DbError& e) {
    HostError failure(exitcode::Database, DatabaseOpenReason(o.db, e));
    ShowFailure(failure.what());
    throw failure;
  }
  host->window = std::make_unique<HostWindow>(*host->session, host->plugins);
  host->window->show();
  return host;
}

}  // namespace host
