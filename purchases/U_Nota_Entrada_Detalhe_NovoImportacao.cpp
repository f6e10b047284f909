// The header form's tab "Invoices" — the export invoices (TALVO_VEN.INVOICE) the invoice's
// expenses are apportioned to, each link stored at once and an export invoice linked once per
// purchase invoice — and the check that an import invoice's item carries its whole import
// declaration.
#include <QString>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/BotoesGrade.h"

namespace {

// True while the record holds typed values not yet posted. The callers use it to avoid a second
// Edit on a record already being edited or inserted.
bool EmEdicao(const db::DataSet& d) {
  return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

// The export invoices with their sales orders, for the lookup.
const char* const kSqlInvoices =
    "SELECT /*PRG #1754*/ OV.CODIGO_EMPRESA \"Empresa\", I.ID_INVOICE \"Código\", I.NUMERO_INVOICE \"Número Invoice\","
    "       I.SEQUENCIAL_ORDEM_VENDA \"Ordem de Venda\", OV.DESCRICAO \"Descrição\""
    "  FROM TALVO_VEN.INVOICE I LEFT JOIN TALVO_VEN.ORDEM_VENDA OV ON OV.SEQUENCIAL_ORDEM_VENDA = I.SEQUENCIAL_ORDEM_VENDA";

}  // namespace

// Wires the links' dataset, its events and the grid of the tab. The events carry the rules:
// AfterInsert gives a new link its keys, BeforePost refuses a repeated invoice, and AfterPost and
// AfterDelete write the change and check the sum. Code that posts or deletes a link therefore
// needs to do none of this itself.
void TF_Nota_Entrada_Detalhe_Novo::CriaInvoices() {
  db::Database* base = &DataModule_Library->Database1;
  Q_NotaEntradaInvoice.SetDatabase(base);
  Q_NotaEntradaInvoice.Name = "Q_NotaEntradaInvoice";
  Q_NotaEntradaInvoice.SQL().SetText(
      "SELECT /*PRG #1754*/ NI.ID_NOTA_ENTRADA_INVOICE, NI.SEQUENCIAL_NOTA_ENTRADA, NI.ID_INVOICE, NI.VALOR,"
      "       I.NUMERO_INVOICE, I.SEQUENCIAL_ORDEM_VENDA ID_ORDEM_VENDA, OV.DESCRICAO, OV.CODIGO_EMPRESA"
      "  FROM TALVO_MAT.NOTA_ENTRADA_INVOICE NI"
      "  LEFT JOIN TALVO_VEN.INVOICE I ON I.ID_INVOICE = NI.ID_INVOICE"
      "  LEFT JOIN TALVO_VEN.ORDEM_VENDA OV ON OV.SEQUENCIAL_ORDEM_VENDA = I.SEQUENCIAL_ORDEM_VENDA"
      " WHERE NI.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
      " ORDER BY NI.ID_NOTA_ENTRADA_INVOICE");
  // Only the link's own four columns are written. The invoice number, sales order, description and
  // company come from the joins and are there for display.
  Upd_NotaEntradaInvoice.InsertSQL.SetText(
      "INSERT INTO TALVO_MAT.NOTA_ENTRADA_INVOICE (ID_NOTA_ENTRADA_INVOICE, SEQUENCIAL_NOTA_ENTRADA, ID_INVOICE, VALOR)"
      " VALUES (:ID_NOTA_ENTRADA_INVOICE, :SEQUENCIAL_NOTA_ENTRADA, :ID_INVOICE, :VALOR)");
  // The link's key and its purchase invoice stay fixed; an edit can change the export invoice and
  // the value.
  Upd_NotaEntradaInvoice.ModifySQL.SetText(
      "UPDATE TALVO_MAT.NOTA_ENTRADA_INVOICE SET ID_INVOICE = :ID_INVOICE, VALOR = :VALOR"
      " WHERE ID_NOTA_ENTRADA_INVOICE = :OLD_ID_NOTA_ENTRADA_INVOICE");
  Upd_NotaEntradaInvoice.DeleteSQL.SetText(
      "DELETE FROM TALVO_MAT.NOTA_ENTRADA_INVOICE WHERE ID_NOTA_ENTRADA_INVOICE = :OLD_ID_NOTA_ENTRADA_INVOICE");
  Q_NotaEntradaInvoice.SetCachedUpdates(true);
  Q_NotaEntradaInvoice.SetUpdateObject(&Upd_NotaEntradaInvoice);
  DS_NotaEntradaInvoice.SetDataSet(&Q_NotaEntradaInvoice);
  Q_Invoice.SetDatabase(base);
  Q_Invoice.Name = "Q_Invoice";
  Q_Invoice.SQL().SetText(
      "SELECT /*PRG #1754*/ I.ID_INVOICE, I.NUMERO_INVOICE, I.SEQUENCIAL_ORDEM_VENDA ID_ORDEM_VENDA, OV.DESCRICAO,"
      "       OV.CODIGO_EMPRESA"
      "  FROM TALVO_VEN.INVOICE I LEFT JOIN TALVO_VEN.ORDEM_VENDA OV ON OV.SEQUENCIAL_ORDEM_VENDA = I.SEQUENCIAL_ORDEM_VENDA"
      " WHERE I.ID_INVOICE = :ID_INVOICE");
  Q_NotaEntradaInvoice.AfterOpen = [](db::DataSet& ds) { ds.FieldByName("VALOR").DisplayFormat = "###,###,##0.00"; };
  Q_NotaEntradaInvoice.AfterInsert = [this](db::DataSet& ds) {
    if (MainTable) ds.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // The key is drawn when the row is created, not when it is stored, because BeforePost needs it
    // to tell this row from the others.
    ds.FieldByName("ID_NOTA_ENTRADA_INVOICE").SetAsFloat(ProximaSequencia("TALVO_MAT.SQ_NOTA_ENTRADA_INVOICE"));
  };
  // An export invoice is linked once to a purchase invoice: the row being posted is dropped.
  Q_NotaEntradaInvoice.BeforePost = [this](db::DataSet& ds) {
    if (!TabInvoice->TabVisible()) return;
    // The row's own key is left out of the count, so correcting the value of a stored link does
    // not collide with itself. A new link to an invoice already linked under another key counts 1
    // and is refused.
    const int64_t outros =
        DataModule_Library->Database1.Handle()
            ->QueryValue("SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_INVOICE"
                         " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND ID_INVOICE = :INVOICE"
                         "   AND ID_NOTA_ENTRADA_INVOICE <> :ID",
                         {{"NOTA", ds.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()},
                          {"INVOICE", ds.FieldByName("ID_INVOICE").Value()},
                          {"ID", ds.FieldByName("ID_NOTA_ENTRADA_INVOICE").Value()}})
            .AsInteger();
    if (outros == 0) return;
    ui::MessageDlg("Operação não permitida ! Selecione uma invoice que não esteja relacionada para esta Nota de Entrada !",
                   ui::mtWarning, ui::mbOK);
    // Cancel comes before Abort: the row is discarded first, then the post is stopped, so no
    // half-entered link stays in the grid.
    ds.Cancel();
    ui::Abort();
  };
  // Each change is stored at once, apart from the header's own save.
  const auto grava = [this](db::DataSet&) {
    // The write comes before the sum, because SomaInvoices reads the stored rows and would
    // otherwise miss the change just made.
    Q_NotaEntradaInvoice.ApplyOrCancelUpdates();
    SomaInvoices();
  };
  Q_NotaEntradaInvoice.AfterPost = grava;
  Q_NotaEntradaInvoice.AfterDelete = grava;

  pnlInvoice = new ui::Panel(this, "pnlInvoice", TabInvoice);
  pnlInvoice->SetAlign(ui::Align::Right);
  pnlInvoice->SetWidth(40);
  compras::BotoesLaterais(
      this, pnlInvoice,
      {{&SpeedButton4, "SpeedButton4", "Adiciona registro ", "+",
        ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton4Click)},
       {&SpeedButton6, "SpeedButton6", "Exclui registro ", "−",
        ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton6Click)}});
  view_NotaEntradaInvoice = new ui::GridTableView(this, "view_NotaEntradaInvoice", TabInvoice->Widget());
  view_NotaEntradaInvoice->SetAlign(ui::Align::Client);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
    bool editavel;
  } colunas[] = {{"CODIGO_EMPRESA", "Empresa", 70, false},
                 {"NUMERO_INVOICE", "Número Invoice", 140, false},
                 {"ID_ORDEM_VENDA", "Ordem de Venda", 110, false},
                 {"DESCRICAO", "Descrição", 320, false},
                 {"VALOR", "Valor Despesa", 120, true}};
  ui::GridColumn* colunaValor = nullptr;
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("view_NotaEntradaInvoice") + k.campo, view_NotaEntradaInvoice, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
    c->SetReadOnly(!k.editavel);
    if (std::string(k.campo) == "VALOR") colunaValor = c;
    // The invoice number is read-only as text but carries a button, so it is chosen through the
    // lookup, which also fills the other columns.
    if (std::string(k.campo) == "NUMERO_INVOICE") {
      c->HasButton = true;
      c->OnButtonClick = [this](ui::GridColumn*) { BuscaInvoiceClick(view_NotaEntradaInvoice); };
    }
  }
  view_NotaEntradaInvoice->SetDataSource(&DS_NotaEntradaInvoice);
  view_NotaEntradaInvoice->SetEditable(true);
  view_NotaEntradaInvoice->FooterSummaries.push_back({"VALOR", ui::SummaryKind::Sum, "0.00", colunaValor});
  view_NotaEntradaInvoice->SetShowFooter(true);
  view_NotaEntradaInvoice->SummariesChanged();
  // The footer's sum is the one the closing compares with the invoice's total.
  view_NotaEntradaInvoice->OnGetSummaryText = [this](ui::GridView*, const ui::SummaryItem&, double v, std::string&) {
    // Keeps valor_total_invoice in step with the rows shown; SomaInvoices sets the same member
    // from the database.
    valor_total_invoice = db::Value(v);
  };
  view_NotaEntradaInvoice->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3) BuscaInvoiceClick(view_NotaEntradaInvoice);
  };
  // The grid's menu: "Adiciona" (Ins) and "Exclui" (Ctrl+Del) click the buttons.
  auto* menu = new ui::PopupMenu(this, "PopupMenuInvoice");
  const auto opcao = [&](const char* nome, const char* texto, const char* atalho, ui::SpeedButton* botao) {
    auto* m = new ui::MenuItem(this, nome);
    m->SetCaption(texto);
    m->SetShortCut(atalho);
    // The button is captured by value: opcao and its parameters are gone by the time the menu is
    // used, while the button lives on with the form.
    m->OnClick = [botao](ui::Component*) { botao->Click(); };
    menu->Add(m);
  };
  opcao("mnAdicionaInvoice", "Adiciona", "Ins", SpeedButton4);
  opcao("mnExcluiInvoice", "Exclui", "Ctrl+Del", SpeedButton6);
  view_NotaEntradaInvoice->SetPopupMenu(menu);
}

// Without a header record an empty key is bound. SQL's = matches no row then, so the grid opens
// with its columns and no links.
void TF_Nota_Entrada_Detalhe_Novo::AbreInvoices() {
  Q_NotaEntradaInvoice.Close();
  Q_NotaEntradaInvoice.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
      .SetValue(MainTable ? MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value() : db::Value());
  Q_NotaEntradaInvoice.Open();
}

// Refreshes the stored sum and compares it with the invoice's total. An empty total counts as 0:
// links of 600 and 500 against a total of 1,000 give 1,100 and the message. It raises nothing and
// undoes nothing; the links were written before it ran.
void TF_Nota_Entrada_Detalhe_Novo::SomaInvoices() {
  if (!MainTable) return;
  valor_total_invoice = DataModule_Library->Database1.Handle()->QueryValue(
      "SELECT /*PRG #1754*/ NVL(SUM(VALOR), 0) FROM TALVO_MAT.NOTA_ENTRADA_INVOICE WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
      {{"NOTA", MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
  const double soma = valor_total_invoice.AsFloat();
  const db::Field& total = MainTable->FieldByName("VALOR_TOTAL");
  if (soma > 0 && soma > (total.IsNull() ? 0 : total.AsFloat())) {
    ui::MessageDlg("A soma das despesas por Invoice não pode ultrapassar o Valor Total da Nota! ", ui::mtError, ui::mbOK);
    Foca(view_NotaEntradaInvoice);
  }
}

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton4Click(ui::Component*) {
  if (!MainTable || !SpeedButton4->Enabled()) return;
  db::DataSet& n = *MainTable;
  // The invoice is stored (with all its checks) before a link points at it.
  if (!EmEdicao(n)) n.Edit();
  Grava();
  // The save ends the edit begun above, so the header is put back in edit and the clerk can go on
  // typing.
  n.Edit();
  // An empty parameter means the links were not yet opened for a stored invoice. Append needs an
  // open dataset, and AfterInsert copies the header's key into the new row.
  if (Q_NotaEntradaInvoice.ParamByName("SEQUENCIAL_NOTA_ENTRADA").Value().IsNull()) AbreInvoices();
  Foca(view_NotaEntradaInvoice);
  Q_NotaEntradaInvoice.Append();
}

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton6Click(ui::Component*) {
  if (!MainTable || !SpeedButton6->Enabled()) return;
  db::DataSet& n = *MainTable;
  if (!EmEdicao(n)) n.Edit();
  Grava();
  n.Edit();
  // Tested after the header was saved, so the button stores the header even when there is no link
  // to delete.
  if (Q_NotaEntradaInvoice.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) == ui::mrYes)
    Q_NotaEntradaInvoice.Delete();
}

// Picks an export invoice for the current link. Leaving the lookup without a choice changes
// nothing, since the row enters edit only after a key has come back.
void TF_Nota_Entrada_Detalhe_Novo::BuscaInvoiceClick(ui::Component*) {
  const db::Value id = PesquisaGlobal5(GetApplication()).Open(kSqlInvoices, 2, 3, 3, pgWordSearch, "");
  if (id.IsNull()) return;
  db::DataSet& l = Q_NotaEntradaInvoice;
  if (!EmEdicao(l)) l.Edit();
  l.FieldByName("ID_INVOICE").SetValue(id);
  // The chosen invoice is read again by its key, so all display columns come from one row with the
  // names the grid uses.
  Q_Invoice.Close();
  Q_Invoice.ParamByName("ID_INVOICE").SetValue(id);
  Q_Invoice.Open();
  // These columns are not stored; filling them shows the choice without reopening the links. If
  // the invoice is not found they are emptied, so nothing of the previous choice remains.
  for (const char* c : {"NUMERO_INVOICE", "ID_ORDEM_VENDA", "DESCRICAO", "CODIGO_EMPRESA"})
    l.FieldByName(c).SetValue(Q_Invoice.IsEmpty() ? db::Value() : Q_Invoice.FieldByName(c).Value());
}

// Examines the current item of Q_Item_Entrada and reports the first missing value, taking the
// clerk to its control. True means that item passed or that the items are not open.
bool TF_Nota_Entrada_Detalhe_Novo::validaDadosImportacao() {
  if (!Q_Item_Entrada.Active()) return true;
  const db::DataSet& item = Q_Item_Entrada;
  const auto vazio = [&item](const char* c) {
    const db::Field& f = item.FieldByName(c);
    return f.IsNull() || QString::fromStdString(f.AsString()).trimmed().isEmpty();
  };
  const auto nulo = [&item](const char* c) { return item.FieldByName(c).IsNull(); };
  // Stricter than nulo: an import base of 0 is refused, while customs expenses and IOF may be 0 as
  // long as they were filled in.
  const auto zero = [&item](const char* c) {
    const db::Field& f = item.FieldByName(c);
    return f.IsNull() || f.AsFloat() == 0;
  };
  auto* f = F_Nota_Entrada_Detalhe_Item_Novo;
  const struct {
    // All conditions are evaluated while the table is built; its order decides which message
    // appears when several values are missing.
    bool falta;
    const char* mensagem;
    bool valores;          // the sub-tab "Valores" (else "Declaração de Importação")
    ui::Control* controle; // the item screen's control of the value
  } regras[] = {
      {vazio("TIPO_DI"), "Para nota de importação é necessário informar o Tipo DI!", false, f ? f->cxDBRadioGroup2 : nullptr},
      {vazio("NUMERO_DI"), "Para nota de importação é necessário informar o Número DI!", false, f ? f->DBEdit62 : nullptr},
      {vazio("DATA_REGISTRO_DI"), "Para nota de importação é necessário informar a Data Registro DI!", false,
       f ? f->cxDBDateEdit1 : nullptr},
      {vazio("ID_ENTIDADE_EXPORTADOR"), "Código do exportador incorreto ou não informado!", false,
       f ? f->DBEdtExportador : nullptr},
      {vazio("UF_DESEMBARACO"), "Para nota de importação é necessário informar a UF Desembaraço!", false,
       f ? f->DBEdit66 : nullptr},
      {vazio("LOCAL_DESEMBARACO"), "Para nota de importação é necessário informar o Local Desembaraço!", false,
       f ? f->DBEdit67 : nullptr},
      {vazio("DATA_DESEMBARACO"), "Para nota de importação é necessário informar a Data Desembaraco!", false,
       f ? f->cxDBDateEdit2 : nullptr},
      {zero("BASE_CALCULO_IMPORTACAO"),
       "Para nota de importação é necessário informar a base de Cálculo do Imposto de Importação!", true,
       f ? f->DBEdit26 : nullptr},
      {nulo("DESPESAS_ADUANEIRAS"), "Para nota de importação é necessário informar o valor de despesas aduaneiras!", true,
       f ? f->DBEdit36 : nullptr},
      {nulo("IOF"), "Para nota de importação é necessário informar o imposto sobre operações financeiras (IOF)!", true,
       f ? f->DBEdit64 : nullptr},
  };
  for (const auto& r : regras) {
    if (!r.falta) continue;
    ui::MessageDlg(r.mensagem, ui::mtWarning, ui::mbOK);
    // The item screen may not exist. The message and the refusal do not depend on it, only the
    // move to the control does.
    if (f) {
      f->PageControl1->SetActivePage(f->TS_Importacao);
      f->PageControl2->SetActivePage(r.valores ? f->TabSheet11 : f->TabSheet3);
      // The pages were switched first, because a control on a hidden page cannot take the focus.
      if (f->Visible() && r.controle && r.controle->CanFocus()) r.controle->SetFocus();
    }
    return false;
  }
  return true;
}
