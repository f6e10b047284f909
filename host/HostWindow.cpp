/*
 * Builds the main window from what the loaded libraries offer and carries each menu choice through
 * to a screen or a print preview. Screen entries go through Open; print entries go through
 * PrintFromMenu, which picks the dialog for the kind of layout, collects keys there and passes
 * them to Print. The menus, dialogs and plugins share one session, whose current company filters
 * the lists and may change for the length of one print. StartGraphical sets the order: login,
 * company, libraries, then the window, and GraphicalHost takes them down starting with the window.
 */
#include "host/HostWindow.h"
#include "host/CertificadoInspecao.h"

#include <QDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>
#include <initializer_list>
#include <iostream>
#include <map>

#include "platform/db/FormatFloat.h"
#include "platform/print/JanelaPreview.h"
#include "platform/ui/Language.h"

namespace host {

namespace {
// An entry both libraries offer names its module in the clerk's words; the tip keeps the library.
std::string ModuloDaBiblioteca(const std::string& biblioteca) {
  if (biblioteca == "billingpatch") return "Faturamento";
  if (biblioteca == "orderpatch") return "Pedidos";
  // A library without a module name here is shown under its own name.
  return biblioteca;
}
}  // namespace

// Needs a session already logged in and in a company, and plugins already loaded: the menus are
// filled once, here. The actions keep raw Plugin pointers, so the window must be destroyed before
// the plugins.
HostWindow::HostWindow(HostSession& session, std::vector<std::unique_ptr<Plugin>>& plugins)
    : session_(session), plugins_(plugins) {
  setObjectName("TalvoHost");
  setWindowTitle("Talvo ERP");
  resize(900, 600);
  modules_ = menuBar()->addMenu("&Módulos");
  const std::vector<FoundExport> found = FindFormExports(plugins);
  // The screen's title; the library and export only where two libraries offer the
  // same title, and always in the tooltip.
  std::map<QString, int> titles;
  // Counted in a first pass, because an entry must know of a twin that comes after it. If both
  // libraries offer "Cadastro de entidades", its count is 2 and the entries end in "(Faturamento)"
  // and "(Pedidos)"; a count of 1 leaves the title bare.
  for (const FoundExport& f : found) ++titles[QString::fromUtf8(f.form->caption)];
  modules_->setToolTipsVisible(true);
  for (const FoundExport& f : found) {
    Plugin* p = f.plugin;
    // The pointer outlives the local list: it leads into the static table or into the plugin's own
    // texts, so the action may keep it.
    const char* name = f.form->name;
    const QString technical = QString("%1: %2").arg(QString::fromStdString(p->Name()), name);
    QString text = QString::fromUtf8(f.form->caption);
    if (titles[text] > 1) text += QString(" (%1)").arg(QString::fromStdString(ModuloDaBiblioteca(p->Name())));
    QAction* a = modules_->addAction(text, this, [this, p, name] { Open(*p, name); });
    a->setToolTip(technical);
    a->setStatusTip(technical);
  }
  const QString empty = QString::fromStdString(NoScreensReason(plugins));
  // A disabled entry keeps the menu from being blank and tells the clerk why there is nothing to
  // open.
  if (found.empty()) modules_->addAction(empty)->setEnabled(false);
  modules_->addSeparator();
  modules_->addAction("&Sair", this, &QWidget::close);

  print_ = menuBar()->addMenu("&Imprimir");
  prints_ = FindPrintExports(plugins);
  if (prints_.empty()) print_->addAction("Nenhuma exportação de impressão nas bibliotecas carregadas.")->setEnabled(false);
  std::map<int, QMenu*> kinds;
  // A layout both libraries export is offered by each: their entries name the library.
  const auto entrada = [](const FoundPrint& f) { return std::to_string(static_cast<int>(f.exp->kind)) + PrintCaption(*f.exp); };
  std::map<std::string, int> captions;
  // The key joins the kind's number and the caption, so equal captions under two kinds sit in
  // different submenus and do not count as twins.
  for (const FoundPrint& f : prints_) ++captions[entrada(f)];
  for (const FoundPrint& f : prints_) {
    // A kind seen for the first time gets a null pointer from the map, and its submenu is made
    // just below; submenus therefore follow the order in which kinds first appear in prints_.
    QMenu*& sub = kinds[static_cast<int>(f.exp->kind)];
    if (!sub) sub = print_->addMenu(QString::fromStdString(KindCaption(f.exp->kind)));
    // The action captures its own copy of the record, not a reference to the loop variable.
    const FoundPrint found = f;
    if (!sub->toolTipsVisible()) sub->setToolTipsVisible(true);
    std::string caption = PrintCaption(*f.exp);
    if (captions[entrada(f)] > 1) caption += " (" + ModuloDaBiblioteca(f.plugin->Name()) + ")";
    QAction* a = sub->addAction(QString::fromStdString(caption), this, [this, found] { PrintFromMenu(found); });
    const QString technical = QString("%1 (%2)").arg(QString::fromStdString(f.exp->name), QString::fromStdString(f.plugin->Name()));
    a->setToolTip(technical);
    a->setStatusTip(technical);
  }

  QString loaded;
  for (auto& p : plugins) loaded += (loaded.isEmpty() ? "" : ", ") + QString::fromStdString(p->Name());
  // A widget, not a message: pointing at a menu entry clears messages.
  status_ = new QLabel(QString("Banco: %1   Usuário: %2   Empresa: %3 - %4   Bibliotecas: %5")
                               .arg(QString::fromStdString(session.DbPath()), QString::fromStdString(session.Connection().SessionUser()))
                               .arg(session.Company())
                               .arg(QString::fromStdString(session.CompanyName()),
                                    loaded.isEmpty() ? QString("nenhuma") : loaded));
  statusBar()->addWidget(status_, 1);
  // The centre repeats the reason when no screen was found; otherwise it points to the menu.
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
    // Inside the try, so a database error while setting the company or the rights is shown like a
    // failure of the screen, which is then not opened.
    session_.PrepareScreen();
    plugin.Call(exportName, "modal");
  } catch (const std::exception& e) {
    QMessageBox::critical(this, "Talvo ERP - Erro", QString::fromUtf8(e.what()));
  }
}

// The last step for the keys picked in the dialogs of PrintFromMenu. Standard exceptions end here
// as a message, so a caller can go on with its own work after a failed print.
void HostWindow::Print(const PrintRequest& request) {
  try {
    std::vector<double> keys;
    const FoundPrint found = CheckPrint(session_, plugins_, request, keys);
    // Each job the layout closes is shown in the preview, whose print button
    // sends it where the layout's printer object says.
    RunPrint(
        session_, found, keys,
        [this](const print::Trabalho& t, print::ImpressoraMatricial& printer) {
          // Out only when the clerk prints it from the preview.
          printer.RegistraSaida(false);
          // The print callback holds the job and the printer by reference; this holds because
          // exec() blocks until the preview closes, while both still exist. Several jobs are thus
          // previewed one after another.
          print::JanelaPreview preview(t, [&printer, &t] { printer.EnviaSemPreview(t); }, this);
          preview.setObjectName("TalvoVisualizacao");
          preview.exec();
        },
        false, request.ruralProperty);
  } catch (const std::exception& e) {
    QMessageBox::critical(this, "Talvo ERP - Erro", QString::fromUtf8(e.what()));
  }
}

// The order of the tests decides: kinds the host cannot build stop first, then the stand-alone
// screen is recognised by export name, then returns and certificates by kind. Whatever is left
// chooses from the invoice list.
void HostWindow::PrintFromMenu(const FoundPrint& found) {
  if (!HostBuildsKind(found.exp->kind)) {
    QMessageBox::information(this, "Talvo ERP",
                             QString::fromStdString("O host ainda não monta os objetos que " + found.exp->name +
                                                    " recebe (" + KindCaption(found.exp->kind) + ")."));
    return;
  }
  if (StandAloneCertificateExport(found.exp->name)) {
    // The stand-alone certificate screen: typed items, each print previewed.
    try {
      // This screen gathers its own items, so no keys are chosen here and Print is not used; the
      // previews work the same way.
      RunStandAloneScreen(session_, found, [this](const print::Trabalho& t, print::ImpressoraMatricial& printer) {
        printer.RegistraSaida(false);
        print::JanelaPreview preview(t, [&printer, &t] { printer.EnviaSemPreview(t); }, this);
        preview.setObjectName("TalvoVisualizacao");
        preview.exec();
      });
    } catch (const std::exception& e) {
      QMessageBox::critical(this, "Talvo ERP - Erro", QString::fromUtf8(e.what()));
    }
    return;
  }
  if (found.exp->kind == TipoImpressao::NotaDevolucao) {
    PrintRequest request{found.exp->name, {}};
    // The dialog also fills the request's rural property by reference. No keys means that the
    // clerk cancelled or selected no row, and nothing is printed.
    request.keys = ChooseReturns(found.exp->name, request.ruralProperty);
    if (!request.keys.empty()) Print(request);
    return;
  }
  // Layouts of these two kinds that print on the certificate dialog skip this block and reach the
  // invoice list at the end.
  if ((found.exp->kind == TipoImpressao::CertificadoSanitario || found.exp->kind == TipoImpressao::GuiaTransito) &&
      !PrintsOnTheCertificateDialog(*found.exp)) {
    EscolhaCertificado escolha;
    if (!EscolheCertificado(this, session_.Connection(), session_.Company(), found.exp->name, escolha)) return;
    // The screen's company is the print's: the session works in it for the print and comes back.
    const int anterior = session_.Company();
    try {
      // Going through EnterCompany checks the clerk's right to the chosen company again. With the
      // session in company 1 and company 3 chosen, it enters 3, prints and returns to 1; when both
      // are the same, neither switch runs. A refusal is shown and nothing is printed.
      if (escolha.empresa != anterior) session_.EnterCompany(escolha.empresa, session_.Language());
    } catch (const std::exception& e) {
      QMessageBox::critical(this, "Talvo ERP - Erro", QString::fromUtf8(e.what()));
      return;
    }
    // Print shows its own errors and returns, so the way back to the former company below is also
    // taken after a failed print.
    Print({found.exp->name, escolha.pedidos});
    try {
      if (escolha.empresa != anterior) session_.EnterCompany(anterior, session_.Language());
    } catch (const std::exception& e) {
      QMessageBox::critical(this, "Talvo ERP - Erro", QString::fromUtf8(e.what()));
    }
    return;
  }
  PrintRequest request{found.exp->name, {}};
  // Takes the session's current company as it stands; only the certificate choice above can switch
  // it.
  request.keys = ChooseInvoices(found.exp->name, request.ruralProperty);
  if (!request.keys.empty()) Print(request);
}

namespace {

// The list a print dialog picks rows of: read-only, whole rows, several at once.
QTableWidget* ListaDeEscolha(QDialog& d, const char* nome, const QStringList& titulos) {
  // Starts with no rows; PreencheLista adds them. The dialog is the parent and deletes the table.
  auto* table = new QTableWidget(0, static_cast<int>(titulos.size()), &d);
  table->setObjectName(nome);
  table->setHorizontalHeaderLabels(titulos);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The dialogs read the keys back from the text of column 0, so a cell changed by hand would
  // print another document.
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->setVisible(false);
  return table;
}

// The statement's first 500 rows (a long history is not a list to choose from): the column
// `valor` as an amount, the columns in `direita` right-aligned, the fourth (the client) stretched.
void PreencheLista(QTableWidget* table, db::Statement& st, int valor, std::initializer_list<int> direita) {
  // The table's headings decide how many columns are read, so the statement must return at least
  // that many, and at least four for the stretch at the end.
  const int colunas = table->columnCount();
  // The row limit is tested before Step, so no 501st row is fetched. What is kept depends on the
  // statement's ORDER BY.
  for (int row = 0; row < 500 && st.Step(); ++row) {
    table->insertRow(row);
    for (int col = 0; col < colunas; ++col) {
      const db::Value v = st.Column(col);
      // A null, such as the client's name when the outer join finds none, becomes a blank cell.
      // Only the `valor` column is reformatted; the key in column 0 keeps its plain text, which is
      // read back later.
      const QString text = v.IsNull() ? QString()
                           : col == valor ? QString::fromStdString(db::FormatFloat("###,###,##0.00", v.AsFloat()))
                                          : QString::fromStdString(v.AsString());
      auto* item = new QTableWidgetItem(text);
      if (std::find(direita.begin(), direita.end(), col) != direita.end())
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table->setItem(row, col, item);
    }
  }
  table->resizeColumnsToContents();
  // Set after the widths are fitted, so the client's column takes up the room the others leave.
  table->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
}

// A print dialog's title names the layout as the "Imprimir" menu does, not by its export.
QString TituloImpressao(const std::string& acao, const std::string& exportName) {
  return QString::fromStdString("Talvo ERP - " + acao + ": " + PrintCaption(exportName));
}

// "Imprimir" and "Cancela" at the foot of the dialog.
void BotoesImprimir(QDialog& d, QVBoxLayout* layout) {
  // Imprimir is the default and answers to Enter. The two signals end the dialog's exec() as
  // Accepted or Rejected, the result the callers test before they read the selection.
  auto* buttons = new QDialogButtonBox;
  buttons->addButton("Imprimir", QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton("Cancela", QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
}

}  // namespace

// Gives the chosen return ids as text, the current one first. On cancel the list is empty and
// `ruralProperty` is left untouched.
std::vector<std::string> HostWindow::ChooseReturns(const std::string& exportName, double& ruralProperty) {
  QDialog d(this);
  d.setObjectName("TalvoDevolucoes");
  d.setWindowTitle(TituloImpressao("Devoluções Notas Saída", exportName));
  d.resize(760, 440);
  auto* layout = new QVBoxLayout(&d);
  layout->addWidget(new QLabel(QString("Devoluções da empresa %1 - %2 (selecione uma ou mais; a primeira é a atual):")
                                   .arg(session_.Company())
                                   .arg(QString::fromStdString(session_.CompanyName()))));
  auto* table =
      ListaDeEscolha(d, "devolucoes", {"Devolução", "Nota de entrada", "Data", "Cliente", "Situação", "Valor"});
  // Highest ids first, so the 500-row limit drops the oldest ids. The outer join keeps returns
  // whose client is not found, and DECODE shows an unknown situation by its own code.
  db::Statement st = session_.Connection().Prepare(
      "SELECT D.ID_DEVOLUCAO_CLIENTE, NE.NOTA_ENTRADA, TO_CHAR(D.DATA_DEVOLUCAO, 'DD/MM/YYYY'), CL.RAZAO_SOCIAL,"
      " DECODE(D.SITUACAO, 'G', 'Digitada', 'I', 'Impressa', 'C', 'Cancelada', D.SITUACAO), NE.VALOR_TOTAL"
      "  FROM TALVO_VEN.DEVOLUCAO_CLIENTE D"
      "  JOIN TALVO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA"
      "  LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NE.CODIGO_CLIENTE"
      " WHERE NE.CODIGO_EMPRESA = :e"
      " ORDER BY D.ID_DEVOLUCAO_CLIENTE DESC");
  st.Bind("e", db::Value(session_.Company()));
  PreencheLista(table, st, 5, {0, 1, 5});
  layout->addWidget(table);
  // The property whose address the entry invoice prints instead of the client's.
  auto* form = new QFormLayout;
  auto* property = new QComboBox;
  property->setObjectName("propriedade");
  // Two entries that are not ids: -1 for the current return's own property, 0 for none. The first
  // is preselected, so a clerk who ignores the box gets the return's property.
  property->addItem("(a da devolução atual)", -1.0);
  property->addItem("(nenhuma)", 0.0);
  db::Statement ps = session_.Connection().Prepare(
      "SELECT ID_PROPRIEDADE_RURAL, NOME, CIDADE FROM TALVO_COOP.PROPRIEDADE_RURAL ORDER BY NOME, ID_PROPRIEDADE_RURAL");
  while (ps.Step()) {
    const db::Value city = ps.Column(2);
    property->addItem(QString::fromStdString(ps.Column(1).AsString() + (city.IsNull() ? "" : " - " + city.AsString())),
                      ps.Column(0).AsFloat());
  }
  form->addRow("Propriedade rural:", property);
  layout->addLayout(form);
  BotoesImprimir(d, layout);
  std::vector<std::string> keys;
  if (d.exec() != QDialog::Accepted) return keys;
  // The current row first: the return the family heads take the company from.
  const int current = table->currentRow();
  // The current row may be unselected, as after Ctrl+click on it, and then it must not print. With
  // rows 2, 4 and 5 selected and 4 current, row 4 goes first and the loop adds the other two
  // without repeating it.
  if (current >= 0 && table->item(current, 0)->isSelected()) keys.push_back(table->item(current, 0)->text().toStdString());
  for (const QModelIndex& i : table->selectionModel()->selectedRows(0))
    if (i.row() != current) keys.push_back(table->item(i.row(), 0)->text().toStdString());
  ruralProperty = property->currentData().value<double>();  // the id stored with the entry
  return keys;
}

// Serves ordinary invoices of the current company and stand-alone ones. Gives the keys as text in
// the order the selection model reports them; an empty list means cancelled or nothing selected.
std::vector<std::string> HostWindow::ChooseInvoices(const std::string& exportName, double& ruralProperty) {
  QDialog d(this);
  d.setObjectName("TalvoNotas");
  d.setWindowTitle(TituloImpressao("Imprimir", exportName));
  d.resize(760, 420);
  auto* layout = new QVBoxLayout(&d);
  // The stand-alone invoice screen lists the invoices typed by hand of every
  // plant: the firm's layouts hand a plant's invoices to its own form.
  const PrintExport* exp = KnownPrintExport(exportName);
  // An export name that is not in the known list is treated as an ordinary invoice.
  const bool avulsas = exp && exp->kind == TipoImpressao::NotaAvulsa;
  layout->addWidget(new QLabel(avulsas ? QString("Notas fiscais avulsas (selecione uma ou mais):")
                                       : QString("Notas fiscais de saída da empresa %1 - %2 (selecione uma ou mais):")
                                             .arg(session_.Company())
                                             .arg(QString::fromStdString(session_.CompanyName()))));
  auto* table = ListaDeEscolha(d, "notas", {"Chave", "Nota", "Emissão", "Cliente", "Situação", "Valor"});
  table->horizontalHeader()->setStretchLastSection(false);
  // Newest issue date first, so the 500-row limit drops the oldest. The condition is one of two
  // fixed texts; the company goes in as a bound value.
  db::Statement st = session_.Connection().Prepare(
      "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY'), CL.RAZAO_SOCIAL,"
      " DECODE(N.SITUACAO, 'G', 'Gerada', 'I', 'Impressa', 'C', 'Cancelada', 'R', 'Denegada', N.SITUACAO),"
      " N.VALOR_TOTAL"
      "  FROM TALVO_MAT.NOTA_SAIDA N LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
      " WHERE " + std::string(avulsas ? "N.ORIGEM = 'M'" : "N.CODIGO_EMPRESA = :e") +
      "   AND N.SEQUENCIAL_NOTA_SAIDA > 0"
      " ORDER BY N.DATA_EMISSAO DESC, N.SEQUENCIAL_NOTA_SAIDA DESC");
  // The stand-alone query has no :e, so the bind must follow the same condition as the text above.
  if (!avulsas) st.Bind("e", db::Value(session_.Company()));
  PreencheLista(table, st, 5, {0, 1, 5});
  layout->addWidget(table);
  // A stand-alone invoice may go to a rural property of its client (a member's farm): the
  // properties of the current invoice's client, whose address the form prints instead.
  QComboBox* property = nullptr;
  if (avulsas) {
    auto* form = new QFormLayout;
    property = new QComboBox;
    property->setObjectName("propriedade");
    form->addRow("Propriedade rural:", property);
    layout->addLayout(form);
    // Rebuilds the box for the current row. Clearing first removes the former client's properties,
    // and "(nenhuma)" goes in before the early returns, so there is something to read even with no
    // current row.
    auto fill = [this, table, property] {
      property->clear();
      property->addItem("(nenhuma)", 0.0);
      const int row = table->currentRow();
      if (row < 0 || !table->item(row, 0)) return;
      // Goes from the invoice to its client, the client's entity, the member with that entity and
      // the member's properties. A client who is not a member brings no rows and leaves just
      // "(nenhuma)".
      db::Statement ps = session_.Connection().Prepare(
          "SELECT PR.ID_PROPRIEDADE_RURAL, PR.NOME, PR.CIDADE FROM TALVO_COOP.PROPRIEDADE_RURAL PR"
          "  JOIN TALVO_COOP.COOPERADO CO ON CO.ID_COOPERADO = PR.ID_COOPERADO"
          "  JOIN TALVO_FIN.CLIENTE CL ON CL.ID_ENTIDADE = CO.ID_ENTIDADE"
          "  JOIN TALVO_MAT.NOTA_SAIDA N ON N.CODIGO_CLIENTE = CL.CODIGO_CLIENTE"
          " WHERE N.SEQUENCIAL_NOTA_SAIDA = :k ORDER BY PR.NOME, PR.ID_PROPRIEDADE_RURAL");
      double key = 0;
      // The key comes from the cell's text and is bound as a number; text that is not a number
      // ends the fill.
      if (!db::TryStrToFloat(table->item(row, 0)->text().toStdString(), key)) return;
      ps.Bind("k", db::Value(key));
      while (ps.Step()) {
        const db::Value city = ps.Column(2);
        property->addItem(
            QString::fromStdString(ps.Column(1).AsString() + (city.IsNull() ? "" : " - " + city.AsString())),
            ps.Column(0).AsFloat());
      }
    };
    // Run once by hand, because the signal fires only on a later change of the current cell;
    // without this the box would start with no entry.
    fill();
    QObject::connect(table, &QTableWidget::currentCellChanged, property, fill);
  }
  BotoesImprimir(d, layout);
  std::vector<std::string> keys;
  // Cleared before the dialog runs, so a cancel or an ordinary invoice gives 0, the same value as
  // "(nenhuma)".
  ruralProperty = 0;
  if (d.exec() != QDialog::Accepted) return keys;
  for (const QModelIndex& i : table->selectionModel()->selectedRows(0))
    keys.push_back(table->item(i.row(), 0)->text().toStdString());
  // The box exists only for stand-alone invoices. One property goes with the whole request,
  // however many invoices are selected.
  if (property) ruralProperty = property->currentData().value<double>();
  return keys;
}

// Both arguments carry values in and out: `user` fills the first field, and both are written only
// on OK. Has no parent window, since the main window is made after the login.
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
  // With a name already filled in, the clerk can type the password straight away.
  if (user.empty()) u->setFocus();
  else p->setFocus();
  if (d.exec() != QDialog::Accepted) return false;
  user = u->text().toStdString();
  password = p->text().toStdString();
  return true;
}

namespace {

// Blocks until it is closed, so in StartGraphical the next login dialog appears only after the
// message.
void Box(QMessageBox::Icon icon, const std::string& message) {
  QMessageBox box(icon, "Talvo ERP", QString::fromStdString(message), QMessageBox::NoButton);
  box.setObjectName("TalvoFalha");
  box.addButton("OK", QMessageBox::AcceptRole);
  box.exec();
}

}  // namespace

void ShowFailure(const std::string& message) { Box(QMessageBox::Critical, message); }

// The window goes first because its actions hold pointers to the plugins. The session is a member
// and is destroyed after this body, so its connection is still open while each LibExit runs.
GraphicalHost::~GraphicalHost() {
  window.reset();
  // LibExit before unloading, in reverse order of loading.
  while (!plugins.empty()) plugins.pop_back();
}

// Gives null when the clerk cancels the login. A HostError or database error on the way to the
// window is shown first and then thrown as a HostError, so the caller still gets the exit code.
std::unique_ptr<GraphicalHost> StartGraphical(const Options& o, std::string password) {
  ui::CarregaTraducoesQt();  // Qt's own dialogs and buttons in Portuguese
  auto host = std::make_unique<GraphicalHost>();
  try {
    host->session = std::make_unique<HostSession>(o.db);
    std::string user = o.user;
    for (int attempt = 1;; ++attempt) {
      // A password given at the start is tried without a dialog and counts as attempt 1. If it is
      // refused, the clear below makes attempt 2 ask, with the last name typed already filled in.
      if (password.empty() && !AskLogin(user, password)) return nullptr;
      try {
        host->session->Login(user, password);
        break;
      } catch (const HostError& e) {
        // Asking again helps only against a refused login. Other failures leave the loop at once
        // with their own text; the last refusal gets the closing sentence added.
        if (e.ExitCode() != exitcode::Login || attempt == kLoginTries)
          throw HostError(e.ExitCode(), e.ExitCode() == exitcode::Login
                                            ? std::string(e.what()) + " Três tentativas sem sucesso; o programa será encerrado."
                                            : std::string(e.what()));
        Box(QMessageBox::Warning, std::string(e.what()) + " Tentativa " + std::to_string(attempt) + " de " +
                                      std::to_string(kLoginTries) + "; tente novamente.");
        password.clear();
      }
    }
    // Must come before the libraries: the rows Sync writes carry this company and language, and
    // DBSync receives a session with both already set.
    host->session->EnterCompany(o.company, o.language);
    // Before the first Sync, which writes the rows.
    if (o.rowsGiven) host->session->SetRowsOverride(o.rows);
    for (const auto& name : o.plugins) {
      // Stored before Sync, so if DBSync fails the host's destructor still calls LibExit and
      // unloads this library along with the earlier ones.
      host->plugins.push_back(std::make_unique<Plugin>(o.pluginDir, name));
      host->plugins.back()->Sync(*host->session);
      std::cout << "carregado: " << name << "\n";
    }
  } catch (const HostError& e) {
    ShowFailure(e.what());
    throw;
  } catch (const db::DbError& e) {
    // EnterCompany lets some database errors through as they are; here they get the Database exit
    // code and a readable reason.
    HostError failure(exitcode::Database, DatabaseOpenReason(o.db, e));
    ShowFailure(failure.what());
    throw failure;
  }
  // Last, because the constructor reads the loaded plugins and the session's company to fill the
  // menus and the status bar.
  host->window = std::make_unique<HostWindow>(*host->session, host->plugins);
  host->window->show();
  return host;
}

}  // namespace host
