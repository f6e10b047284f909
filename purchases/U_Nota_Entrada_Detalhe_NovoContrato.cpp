// "Contrato Despesas" of the purchase-invoice form: the expense contract whose open instalment the
// invoice settles.
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

#include <cmath>

#include <QString>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Novo.h"
#include "purchases/U_VinculosNotaEntrada.h"

namespace {

// Every query in these handlers that runs outside the search dialog goes through this one session,
// the shared data module's own database connection.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// Text made only of spaces counts as empty, so a field holding "  " takes the same path as a null
// one. The handlers use this for typed keys such as the contract and the instalment number.
bool Vazio(const db::Field& f) { return f.IsNull() || QString::fromStdString(f.AsString()).trimmed().isEmpty(); }

}  // namespace

// Builds the controls inside the group box and wires their events, but binds no data: the fields
// are attached later by AbreContratoDespesa, and enabling follows the invoice status in
// HabilitaContratoDespesa.
void TF_Nota_Entrada_Detalhe_Novo::CriaContratoDespesa() {
  ui::GroupBox* g = grbContratoDespesas;
  const auto rotulo = [&](const char* nome, const char* texto, int x, int y) {
    auto* l = new ui::Label(this, nome, g);
    l->SetCaption(texto);
    l->SetBounds(x, y, 90, 14);
  };
  rotulo("lblContrato", "Contrato", 8, 18);
  edtContrato = new ui::DBEdit(this, "edtContrato", g);
  edtContrato->SetBounds(8, 34, 70, 21);
  btnContrato = new ui::SpeedButton(this, "btnContrato", g);
  btnContrato->SetCaption("...");
  btnContrato->SetBounds(80, 34, 22, 21);
  txtContrato = new ui::DBText(this, "txtContrato", g);
  txtContrato->SetBounds(106, 37, 260, 16);
  rotulo("lblParcela", "Parcela", 8, 60);
  edtParcela = new ui::DBEdit(this, "edtParcela", g);
  edtParcela->SetBounds(8, 76, 110, 21);
  // Starts disabled and stays so until HabilitaContratoDespesa finds a status that allows editing.
  edtParcela->SetEnabled(false);
  btnParcela = new ui::SpeedButton(this, "btnParcela", g);
  btnParcela->SetCaption("...");
  btnParcela->SetBounds(120, 76, 22, 21);
  rotulo("lblValor", "Valor", 150, 60);
  txtValor = new ui::DBText(this, "txtValor", g);
  txtValor->SetBounds(150, 79, 100, 16);
  txtValor->SetFontColor(QColor(0, 0, 128));
  txtValor->SetFontBold(true);
  rotulo("lblVencimento", "Vencimento", 258, 60);
  edtDataVencimento = new ui::DBDateEdit(this, "edtDataVencimento", g);
  edtDataVencimento->SetBounds(258, 76, 108, 21);

  btnContrato->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::btnContratoClick);
  btnParcela->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::btnParcelaClick);
  edtContrato->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::edtContratoExit);
  edtParcela->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::edtParcelaExit);
  edtDataVencimento->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::edtDataVencimentoExit);
  // F3 is the keyboard route to the search button. The Enabled test keeps the key from opening a
  // search that the disabled button would refuse.
  edtContrato->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && btnContrato->Enabled()) btnContrato->Click();
  };
  edtParcela->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && btnParcela->Enabled()) btnParcela->Click();
  };
}

// Can be called repeatedly. The field on edtContrato stands for all five bindings, so once it is
// set the whole block is skipped; a control added here must be bound inside the same block.
void TF_Nota_Entrada_Detalhe_Novo::AbreContratoDespesa() {
  if (!fonte_) return;
  // Bound here: the header's source is known once the list has handed it over.
  if (!edtContrato->Field()) {
    edtContrato->SetField(ui::BindField(fonte_, "ID_CONTRATO"));
    txtContrato->SetField(ui::BindField(fonte_, "DESCRICAO_CONTRATO"));
    edtParcela->SetField(ui::BindField(fonte_, "NUMERO_TITULO"));
    txtValor->SetField(ui::BindField(fonte_, "VALOR_TITULO"));
    edtDataVencimento->SetField(ui::BindField(fonte_, "VENCIMENTO_PARCELA"));
  }
}

// Status "A" or "D" opens the contract controls and any other value locks them. The exit handlers
// for contract and instalment test the same two values, so a change to this set has to be made in
// all three places.
void TF_Nota_Entrada_Detalhe_Novo::HabilitaContratoDespesa() {
  if (!MainTable) return;
  const std::string situacao = MainTable->FieldByName("SITUACAO").AsString();
  const bool aberta = situacao == "A" || situacao == "D";
  for (ui::Control* c : std::initializer_list<ui::Control*>{edtContrato, btnContrato, edtParcela, btnParcela,
                                                             edtDataVencimento}) {
    c->SetEnabled(aberta);
    // The buttons are not DBEdit, so the cast gives null for them and they are only enabled or
    // disabled; edit boxes also switch their read-only state.
    if (auto* e = dynamic_cast<ui::DBEdit*>(c)) e->SetReadOnly(!aberta);
  }
}

// Fills the instalment during an automatic import, when the invoice is flagged as a contract
// expense. It copies the title number held by the header form and then calls the exit handler
// itself, since no user leaves the field. The contract must already be in the record, or that
// handler clears the number again and warns.
void TF_Nota_Entrada_Detalhe_Novo::ContratoImportacaoAutomatica() {
  if (!ImportacaoAutomatica || contrato_despesa != 1 || !MainTable || !F_Nota_Entrada_Novo) return;
  db::DataSet& n = *MainTable;
  if (n.State() != db::DataSetState::Edit && n.State() != db::DataSetState::Insert) n.Edit();
  n.FieldByName("NUMERO_TITULO").SetValue(db::Value(F_Nota_Entrada_Novo->v_numero_titulo));
  edtParcelaExit(edtParcela);
}

namespace {

// Leaves a record already in Edit or Insert alone, so a new invoice stays an insert and pending
// changes carry on.
void Edita(db::DataSet& n) {
  if (n.State() != db::DataSetState::Edit && n.State() != db::DataSetState::Insert) n.Edit();
}

// Puts the record into edit mode even if the listed fields are already null, which is why the exit
// handlers check for leftovers before calling it.
void Limpa(db::DataSet& n, std::initializer_list<const char*> campos) {
  Edita(n);
  for (const char* c : campos) n.FieldByName(c).Clear();
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::btnContratoClick(ui::Component*) {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  Foca(edtContrato);
  // The search is filtered by supplier, so without one there is nothing to search for and the
  // contract fields are emptied.
  if (n.FieldByName("CODIGO_FORNECEDOR").IsNull()) {
    Limpa(n, {"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"});
    ui::MessageDlg("É necessário informar o fornecedor!", ui::mtWarning, ui::mbOK);
    return;
  }
  const db::Value escolhido =
      PesquisaGlobal5(GetApplication())
          .Open(compras::SqlContratosFornecedor(), 1, 1, 1, pgWordSearch, "",
                {{"FORNECEDOR", n.FieldByName("CODIGO_FORNECEDOR").Value()},
                 {"NOTA", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
  // A null result means nothing was picked; the record is left untouched and not put into edit
  // mode.
  if (escolhido.IsNull()) return;
  Edita(n);
  n.FieldByName("ID_CONTRATO").SetValue(escolhido);
  // Setting the field from code does not make the user leave the box, so the handler is called
  // directly to load the description and move on to the instalment.
  edtContratoExit(edtContrato);
}

void TF_Nota_Entrada_Detalhe_Novo::edtContratoExit(ui::Component*) {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  const std::string situacao = n.FieldByName("SITUACAO").AsString();
  if (situacao != "A" && situacao != "D") return;
  if (Vazio(n.FieldByName("ID_CONTRATO"))) {
    // Clears only when something is left over, so tabbing through an empty contract box does not
    // put the invoice into edit mode. The title key goes too, because an instalment has no meaning
    // without its contract.
    if (!n.FieldByName("SEQUENCIAL_TITULO_PAGAR").IsNull() || !n.FieldByName("DESCRICAO_CONTRATO").IsNull() ||
        !n.FieldByName("NUMERO_TITULO").IsNull() || !n.FieldByName("VALOR_TITULO").IsNull() ||
        !n.FieldByName("VENCIMENTO_PARCELA").IsNull())
      Limpa(n, {"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA",
                "SEQUENCIAL_TITULO_PAGAR"});
    return;
  }
  if (n.FieldByName("CODIGO_FORNECEDOR").IsNull()) {
    Limpa(n, {"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"});
    ui::MessageDlg("É necessário informar o fornecedor!", ui::mtWarning, ui::mbOK);
    return;
  }
  const db::Value descricao = Sessao().QueryValue(
      compras::SqlDescricaoContrato(),
      {{"CONTRATO", n.FieldByName("ID_CONTRATO").Value()}, {"NOTA", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
  // Writes only on a real difference, to avoid starting an edit for nothing. The null test is
  // needed besides the text test: a stored "" and a null result both read as "", yet still differ
  // and are written.
  if (n.FieldByName("DESCRICAO_CONTRATO").AsString() != (descricao.IsNull() ? "" : descricao.AsString()) ||
      n.FieldByName("DESCRICAO_CONTRATO").IsNull() != descricao.IsNull()) {
    Edita(n);
    n.FieldByName("DESCRICAO_CONTRATO").SetValue(descricao);
  }
  Foca(edtParcela);
}

void TF_Nota_Entrada_Detalhe_Novo::btnParcelaClick(ui::Component*) {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  Foca(edtParcela);
  if (Vazio(n.FieldByName("ID_CONTRATO"))) {
    Limpa(n, {"NUMERO_TITULO"});
    ui::MessageDlg("É necessário informar o contrato antes de pesquisar a parcela!", ui::mtWarning, ui::mbOK);
    return;
  }
  const db::Value escolhida =
      PesquisaGlobal5(GetApplication())
          .Open(compras::SqlParcelasContrato(), 1, 1, 1, pgWordSearch, "",
                {{"CONTRATO", n.FieldByName("ID_CONTRATO").Value()},
                 {"NOTA", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
  if (escolhida.IsNull()) return;
  Edita(n);
  // The search returns the title's key, not the number the user sees, so the number is fetched
  // separately. Both must be set before edtParcelaExit runs: with an empty number it would clear
  // the key just chosen.
  n.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(escolhida);
  const db::Value numero = Sessao().QueryValue(
      "SELECT NUMERO_TITULO FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", escolhida}});
  n.FieldByName("NUMERO_TITULO").SetValue(numero);
  edtParcelaExit(edtParcela);
}

// Turns a contract plus instalment number into the full title data: key, number, due date and
// value. It is reached by leaving the box, from the search button and from the automatic import.
void TF_Nota_Entrada_Detalhe_Novo::edtParcelaExit(ui::Component*) {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  const std::string situacao = n.FieldByName("SITUACAO").AsString();
  if (situacao != "A" && situacao != "D") return;
  if (Vazio(n.FieldByName("NUMERO_TITULO"))) {
    // The due date is neither tested nor cleared here, so it survives when the instalment number
    // is erased.
    if (!n.FieldByName("SEQUENCIAL_TITULO_PAGAR").IsNull() || !n.FieldByName("NUMERO_TITULO").IsNull() ||
        !n.FieldByName("VALOR_TITULO").IsNull())
      Limpa(n, {"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR_TITULO"});
    return;
  }
  if (Vazio(n.FieldByName("ID_CONTRATO"))) {
    Limpa(n, {"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR_TITULO"});
    ui::MessageDlg("É necessário informar o contrato!", ui::mtWarning, ui::mbOK);
    return;
  }
  auto st = Sessao().Prepare(compras::SqlParcelaContrato());
  st.BindAll({{"TITULO", n.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()},
              {"CONTRATO", n.FieldByName("ID_CONTRATO").Value()},
              {"NUMERO", db::Value(n.FieldByName("NUMERO_TITULO").AsString())},
              {"NOTA", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
  if (!st.Step()) return;
  Edita(n);
  // Columns are read by position, so SqlParcelaContrato must keep returning key, number, due date
  // and value in this order.
  n.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(st.Column(0));
  n.FieldByName("NUMERO_TITULO").SetValue(st.Column(1));
  n.FieldByName("VENCIMENTO_PARCELA").SetValue(st.Column(2));
  n.FieldByName("VALOR_TITULO").SetValue(st.Column(3));
  txtValor->Refresh();
}

// Warns and returns the focus to the date, but changes no field and reports no result to a caller.
// It applies only to contract expenses and, unlike the other exit handlers, does not look at the
// invoice status.
void TF_Nota_Entrada_Detalhe_Novo::edtDataVencimentoExit(ui::Component*) {
  if (!MainTable || contrato_despesa != 1) return;
  db::DataSet& n = *MainTable;
  const db::Field& vencimento = n.FieldByName("VENCIMENTO_PARCELA");
  const db::Field& entrada = n.FieldByName("DATA_ENTRADA");
  // An empty due date counts as earlier than any entry date.
  const double dia = vencimento.IsNull() ? 0 : std::floor(vencimento.AsDateTime());
  // Both sides are cut to whole days, so the time of day cannot cause a warning: an entry at
  // 45000.75 and a due date of 45000.0 both give 45000 and pass, while a due date of 44999 is
  // refused. Without an entry date there is no check.
  if (!entrada.IsNull() && dia < std::floor(entrada.AsDateTime())) {
    ui::MessageDlg("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do "
                   "título do contrato!",
                   ui::mtError, ui::mbOK);
    Foca(edtDataVencimento);
  }
}
