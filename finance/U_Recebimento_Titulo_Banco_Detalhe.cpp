/*
 * Edits the amounts and ledger accounts of one settlement row held in MainTable. FormShow binds
 * the controls to that table and unlocks what the company's parameters allow; leaving an amount
 * calls Recalcula, which derives the net value from the gross or the reverse, depending on the
 * radio buttons. Grava recalculates once more, requires an account for each positive adjustment
 * and applies the row, while B_SairClick discards what was not posted. Tag tells the outcome: 1
 * after a save, 0 otherwise. SomenteContas narrows the form to the accounts alone.
 */
#include "finance/U_Recebimento_Titulo_Banco_Detalhe.h"

#include <QString>
#include <cmath>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Query.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "platform/db/OracleFunctions.h"

namespace {

// Cents by the database layer's decimal rule: 20,30 × 5 % is 1,02, not the binary 1,01.
double Centavos(double v) { return db::DecimalRound(v, 2); }

// Accounts of the local company or of a company it is a branch of.
const char* kContasEmpresa =
    " AND (CODIGO_EMPRESA = :EMPRESA OR CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL F"
    " WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))";

ui::Label* Rotulo(ui::Form* f, const std::string& nome, const std::string& texto, int x, int y, int w = 110) {
  auto* l = new ui::Label(f, nome);
  l->SetCaption(texto);
  l->SetAutoSize(false);
  l->SetBounds(x, y, w, 16);
  return l;
}

}  // namespace

TF_Recebimento_Titulo_Banco_Detalhe::TF_Recebimento_Titulo_Banco_Detalhe(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Recebimento_Titulo_Banco_Detalhe") {
  SetCaption("Detalhes Recebimento Título");
  SetClientSize(560, 420);
  SetPosition(ui::Position::ScreenCenter);
  // Rows stand for titles chosen earlier, so none can be added here. FormShow disables the button
  // again after the base class has run.
  B_Novo->SetEnabled(false);

  Rotulo(this, "lbTitulo", "Título", 12, 48);
  DBText1 = new ui::DBText(this, "DBText1");
  DBText1->SetBounds(12, 66, 50, 16);
  DBText2 = new ui::DBText(this, "DBText2");
  DBText2->SetBounds(66, 66, 130, 16);
  Rotulo(this, "lbVencimento", "Vencimento", 200, 48);
  DBText3 = new ui::DBText(this, "DBText3");
  DBText3->SetBounds(200, 66, 90, 16);
  Rotulo(this, "lbValor", "Valor", 300, 48);
  DBText4 = new ui::DBText(this, "DBText4");
  DBText4->SetBounds(300, 66, 100, 16);
  Rotulo(this, "lbValorAberto", "Valor em Aberto", 420, 48);
  DBText5 = new ui::DBText(this, "DBText5");
  DBText5->SetBounds(420, 66, 110, 16);

  Radio_Bruto = new ui::RadioButton(this, "Radio_Bruto");
  Radio_Bruto->SetCaption("&Bruto");
  Radio_Bruto->SetBounds(12, 94, 80, 20);
  Radio_Bruto->SetChecked(true);
  Radio_Liquido = new ui::RadioButton(this, "Radio_Liquido");
  Radio_Liquido->SetCaption("&Líquido");
  Radio_Liquido->SetBounds(200, 94, 80, 20);
  DBEdit1 = new ui::DBEdit(this, "DBEdit1");
  DBEdit1->SetBounds(12, 116, 120, 22);
  DBEdit6 = new ui::DBEdit(this, "DBEdit6");
  DBEdit6->SetBounds(200, 116, 120, 22);

  // Each entry holds the addresses of the member pointers for one adjustment line, so the loop
  // below can create the controls and store them in the members. The handlers that follow use
  // those members and must be wired after the loop.
  struct Linha {
    const char* titulo;
    ui::DBEdit** valor;
    const char* nomeValor;
    ui::DBEdit** conta;
    const char* nomeConta;
    ui::SpeedButton** botao;
    const char* nomeBotao;
    ui::Label** descricao;
    const char* nomeDescricao;
  } linhas[] = {
      {"Acréscimo 1", &DBEdit7, "DBEdit7", &DBEdit11, "DBEdit11", &b_ca1, "b_ca1", &Label22, "Label22"},
      {"Acréscimo 2", &DBEdit8, "DBEdit8", &DBEdit12, "DBEdit12", &b_ca2, "b_ca2", &Label1, "Label1"},
      {"Desconto 1", &DBEdit9, "DBEdit9", &DBEdit13, "DBEdit13", &b_cd1, "b_cd1", &Label2, "Label2"},
      {"Desconto 2", &DBEdit10, "DBEdit10", &DBEdit14, "DBEdit14", &b_cd2, "b_cd2", &Label3, "Label3"},
  };
  Rotulo(this, "lbValorConta", "Valor", 104, 146);
  Rotulo(this, "lbContaContabil", "Conta Contábil", 212, 146);
  int y = 164;
  for (const Linha& l : linhas) {
    Rotulo(this, std::string("lb") + l.nomeValor, l.titulo, 12, y + 3, 90);
    *l.valor = new ui::DBEdit(this, l.nomeValor);
    (*l.valor)->SetBounds(104, y, 100, 22);
    *l.conta = new ui::DBEdit(this, l.nomeConta);
    (*l.conta)->SetBounds(212, y, 110, 22);
    *l.botao = new ui::SpeedButton(this, l.nomeBotao);
    (*l.botao)->SetCaption("...");
    (*l.botao)->SetBounds(324, y, 24, 22);
    *l.descricao = Rotulo(this, l.nomeDescricao, "", 354, y + 3, 190);
    // Puts the four lines at 164, 192, 220 and 248.
    y += 28;
  }
  Rotulo(this, "lbData", "Data", 12, 280);
  DezeziDBDateTimeEdit1 = new ui::DBDateEdit(this, "DezeziDBDateTimeEdit1");
  DezeziDBDateTimeEdit1->SetBounds(12, 298, 110, 22);
  // Display only: the bank screen stamps one date on all work rows when it settles them.
  DezeziDBDateTimeEdit1->SetEnabled(false);
  Rotulo(this, "lbObservacoes", "Observações", 140, 280);
  DBMemo1 = new ui::DBMemo(this, "DBMemo1");
  DBMemo1->SetBounds(140, 298, 400, 100);

  Radio_Bruto->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Banco_Detalhe::RadioClick);
  Radio_Liquido->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Banco_Detalhe::RadioClick);
  // The gross, the net and the four adjustments share one handler, since a change in any of them
  // moves the computed side.
  for (ui::DBEdit* e : {DBEdit1, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10})
    e->OnExit = ui::Handler(this, &TF_Recebimento_Titulo_Banco_Detalhe::ValorExit);
  for (ui::DBEdit* e : {DBEdit11, DBEdit12, DBEdit13, DBEdit14}) {
    e->OnExit = ui::Handler(this, &TF_Recebimento_Titulo_Banco_Detalhe::ContaExit);
    // The edit is captured by value because the loop variable is gone when the key is pressed. The
    // button is looked up at that moment, and a disabled one ignores F3.
    e->OnKeyDown = [this, e](ui::Component*, int& key, int) {
      if (key != Qt::Key_F3) return;
      ui::SpeedButton* b = e == DBEdit11 ? b_ca1 : e == DBEdit12 ? b_ca2 : e == DBEdit13 ? b_cd1 : b_cd2;
      if (b->Enabled()) b->Click();
    };
  }
  for (ui::SpeedButton* b : {b_ca1, b_ca2, b_cd1, b_cd2})
    b->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Banco_Detalhe::ContaLookup);
  B_Sair->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Banco_Detalhe::B_SairClick);
  Sair1->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Banco_Detalhe::B_SairClick);
  OnShow = ui::Handler(this, &TF_Recebimento_Titulo_Banco_Detalhe::FormShow);
}

// Locks the six amounts and leaves the accounts open. There is no way back: the flag stays set for
// the life of the form, and it also stops Recalcula, so the amounts are kept exactly as they were
// read.
void TF_Recebimento_Titulo_Banco_Detalhe::SomenteContas() {
  somenteContas_ = true;
  for (ui::DBEdit* e : {DBEdit1, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10}) {
    e->SetReadOnly(true);
    e->SetColor(ui::ReadOnlyColor());
  }
}

// Gives the company used for the parameters and the account searches. With no open table, or a
// table without that column, it is 0, which then goes into those queries as the company code.
double TF_Recebimento_Titulo_Banco_Detalhe::Local() const {
  if (!MainTable || !MainTable->Active()) return 0;
  db::Field* f = MainTable->FindField("CODIGO_EMPRESA_LOCAL");
  return f ? f->AsFloat() : 0;
}

// MainTable must be set before the form is shown. The binding is done at every show, so the
// controls follow whatever table the form is given this time.
void TF_Recebimento_Titulo_Banco_Detalhe::FormShow(ui::Component* sender) {
  Tag = 0;
  DS.SetDataSet(MainTable);
  const std::pair<ui::Control*, const char*> ligacoes[] = {
      {DBText1, "CODIGO_ESPECIE"}, {DBText2, "NUMERO_TITULO"}, {DBText3, "DATA_VENCIMENTO"},
      {DBText4, "VALOR"}, {DBText5, "VALOR_ABERTO"}, {DBEdit1, "VALOR_BRUTO"}, {DBEdit6, "VALOR_LIQUIDO"},
      {DBEdit7, "ACRESCIMO1"}, {DBEdit8, "ACRESCIMO2"}, {DBEdit9, "DESCONTO1"}, {DBEdit10, "DESCONTO2"},
      {DBEdit11, "CONTA_CA1"}, {DBEdit12, "CONTA_CA2"}, {DBEdit13, "CONTA_CD1"}, {DBEdit14, "CONTA_CD2"},
      {DezeziDBDateTimeEdit1, "DATA"}, {DBMemo1, "OBSERVACAO"}};
  // The classes are tried in turn to find the right SetField. A control of another class would be
  // left unbound without notice, so a new kind in the table needs its own branch.
  for (const auto& [c, campo] : ligacoes) {
    auto link = ui::BindField(&DS, campo);
    if (auto* e = dynamic_cast<ui::DBEdit*>(c)) e->SetField(link);
    else if (auto* t = dynamic_cast<ui::DBText*>(c)) t->SetField(link);
    else if (auto* d = dynamic_cast<ui::DBDateEdit*>(c)) d->SetField(link);
    else if (auto* m = dynamic_cast<ui::DBMemo*>(c)) m->SetField(link);
  }
  DBEdit6->SetEnabled(true);
  // Chosen before the base FormShow runs. The date is disabled in the constructor, so as a rule
  // the radio button decides between gross and net.
  FirstTabField = DezeziDBDateTimeEdit1->Enabled() ? static_cast<ui::Control*>(DezeziDBDateTimeEdit1)
                  : Radio_Bruto->Checked()         ? static_cast<ui::Control*>(DBEdit1)
                                                   : static_cast<ui::Control*>(DBEdit6);
  TF_DetailGrid2::FormShow(sender);
  B_Novo->SetEnabled(false);
  // Undoes the general enabling of DBEdit6 above by leaving only the side that the radio button
  // selects editable.
  RadioClick(nullptr);

  // What the company lets the user change.
  db::Query p(&DataModule_Library->Database1);
  // The column order is part of the logic: fields 0 to 3 are the account permissions and 4 to 7
  // the amount permissions, both in the order of the arrays below. For i = 2, Desconto 1, the loop
  // reads fields 2 and 6.
  p.SQL().SetText(
      "SELECT REC_ACRESCIMO1_PERMITE_CONTA, REC_ACRESCIMO2_PERMITE_CONTA, REC_DESCONTO1_PERMITE_CONTA,"
      " REC_DESCONTO2_PERMITE_CONTA, REC_ACRESCIMO1_PERMITE_VALOR, REC_ACRESCIMO2_PERMITE_VALOR,"
      " REC_DESCONTO1_PERMITE_VALOR, REC_DESCONTO2_PERMITE_VALOR FROM TALVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E");
  p.ParamByName("E").SetAsFloat(Local());
  p.Open();
  ui::DBEdit* contas[] = {DBEdit11, DBEdit12, DBEdit13, DBEdit14};
  ui::SpeedButton* botoes[] = {b_ca1, b_ca2, b_cd1, b_cd2};
  ui::DBEdit* valores[] = {DBEdit7, DBEdit8, DBEdit9, DBEdit10};
  for (int i = 0; i < 4; ++i) {
    // Only the value 1 permits a change; a company without a parameter row gets all four lines
    // locked.
    const bool conta = !p.IsEmpty() && p.Fields(i).AsFloat() == 1;
    const bool valor = !p.IsEmpty() && p.Fields(4 + i).AsFloat() == 1;
    contas[i]->SetEnabled(conta);
    botoes[i]->SetEnabled(conta);
    valores[i]->SetEnabled(valor);
  }
  // Shows the descriptions for the row at hand in place of those left from the previous one.
  for (ui::DBEdit* e : contas) ContaExit(e);
}

// Opens the side the user types and locks the one Recalcula computes. No amount changes here; that
// waits for the next exit or for saving.
void TF_Recebimento_Titulo_Banco_Detalhe::RadioClick(ui::Component*) {
  const bool bruto = Radio_Bruto->Checked();
  // Leaves early so that the read-only colours set by SomenteContas aren't painted over.
  if (somenteContas_) return;
  DBEdit1->SetEnabled(bruto);
  DBEdit1->SetColor(bruto ? QColor(Qt::white) : ui::ReadOnlyColor());
  DBEdit6->SetEnabled(!bruto);
  DBEdit6->SetColor(!bruto ? QColor(Qt::white) : ui::ReadOnlyColor());
}

// With gross 100.00, Acréscimo 1 of 5.00 and Desconto 1 of 2.00 the adjustment is 3.00 and the net
// becomes 103.00. With net selected, 103.00 leads back to a gross of 100.00. Null amounts count as
// 0.
void TF_Recebimento_Titulo_Banco_Detalhe::Recalcula() {
  if (!MainTable || !MainTable->Active() || MainTable->IsEmpty()) return;
  db::DataSet& t = *MainTable;
  auto v = [&](const char* c) { return t.FieldByName(c).IsNull() ? 0.0 : t.FieldByName(c).AsFloat(); };
  const double ajuste = v("ACRESCIMO1") + v("ACRESCIMO2") - v("DESCONTO1") - v("DESCONTO2");
  // A table that is already being edited or inserted into is left in that state; only browsing
  // needs the switch before a field is set.
  if (t.State() == db::DataSetState::Browse) t.Edit();
  if (Radio_Bruto->Checked()) t.FieldByName("VALOR_LIQUIDO").SetAsFloat(Centavos(v("VALOR_BRUTO") + ajuste));
  else t.FieldByName("VALOR_BRUTO").SetAsFloat(Centavos(v("VALOR_LIQUIDO") - ajuste));
}

void TF_Recebimento_Titulo_Banco_Detalhe::ValorExit(ui::Component*) {
  if (!somenteContas_) Recalcula();
}

// Looks up the description for the account in the edit that raised the event. FormShow and
// ContaLookup pass the edit themselves, because the sender also selects the label. An unknown
// account only blanks the description; it stays in the field and nothing is aborted.
void TF_Recebimento_Titulo_Banco_Detalhe::ContaExit(ui::Component* sender) {
  ui::Label* descricao = sender == DBEdit11 ? Label22 : sender == DBEdit12 ? Label1 : sender == DBEdit13 ? Label2 : Label3;
  auto* e = dynamic_cast<ui::DBEdit*>(sender);
  const std::string conta = e ? QString::fromStdString(e->Text()).trimmed().toStdString() : std::string();
  if (conta.empty()) {
    descricao->SetCaption("");
    return;
  }
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(std::string("SELECT DESCRICAO_CONTA FROM TALVO_FIS.CONTA_CONTABIL WHERE CONTA = :CONTA") +
                  kContasEmpresa);
  q.ParamByName("CONTA").SetAsString(conta);
  q.ParamByName("EMPRESA").SetAsFloat(Local());
  q.Open();
  descricao->SetCaption(q.IsEmpty() ? "" : q.Fields(0).AsString());
}

// One handler serves the four buttons: the sender picks both the field to fill and the edit to
// refresh. The search is limited to the same companies as the lookup in ContaExit, so a chosen
// account gets its description.
void TF_Recebimento_Titulo_Banco_Detalhe::ContaLookup(ui::Component* sender) {
  if (!F_PesquisaGlobal || !MainTable) return;
  const char* campo = sender == b_ca1 ? "CONTA_CA1" : sender == b_ca2 ? "CONTA_CA2" : sender == b_cd1 ? "CONTA_CD1" : "CONTA_CD2";
  ui::DBEdit* edit = sender == b_ca1 ? DBEdit11 : sender == b_ca2 ? DBEdit12 : sender == b_cd1 ? DBEdit13 : DBEdit14;
  edit->SetFocus();
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(
      std::string("SELECT DESCRICAO_CONTA \"Descrição\", CONTA \"Conta Contábil\" FROM TALVO_FIS.CONTA_CONTABIL"
                  " WHERE UPPER(DESCRICAO_CONTA) LIKE :WordSearch") +
      kContasEmpresa + " ORDER BY DESCRICAO_CONTA");
  F_PesquisaGlobal->Query.ParamByName("EMPRESA").SetAsFloat(Local());
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;
  const db::Value conta = F_PesquisaGlobal->Open();
  if (conta.IsNull()) return;
  // The choice is written to the field and not to the edit, which requires the table to be in an
  // editing state.
  if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
  MainTable->FieldByName(campo).SetAsString(conta.AsString());
  ContaExit(edit);
}

// The exit handlers and the recalculation come first because the sums and checks below read the
// fields of the table, not the text in the edits.
void TF_Recebimento_Titulo_Banco_Detalhe::Grava() {
  ExecutaOnExit(*this, true);
  if (!somenteContas_) Recalcula();
  db::DataSet& t = *MainTable;
  if (t.State() == db::DataSetState::Browse) t.Edit();
  auto v = [&](const char* c) { return t.FieldByName(c).IsNull() ? 0.0 : t.FieldByName(c).AsFloat(); };
  // An account made up of spaces counts as missing.
  auto vazia = [&](const char* c) {
    return t.FieldByName(c).IsNull() || QString::fromStdString(t.FieldByName(c).AsString()).trimmed().isEmpty();
  };
  // Keeps the two sums that the bank screen's grid shows: adjustments of 5.00 and 1.50 are stored
  // as 6.50.
  t.FieldByName("ACRESCIMOS").SetAsFloat(Centavos(v("ACRESCIMO1") + v("ACRESCIMO2")));
  t.FieldByName("DESCONTOS").SetAsFloat(Centavos(v("DESCONTO1") + v("DESCONTO2")));
  const std::tuple<const char*, const char*, const char*> checks[] = {
      {"ACRESCIMO1", "CONTA_CA1", "Falta Conta Acréscimo 1 !"},
      {"ACRESCIMO2", "CONTA_CA2", "Falta Conta Acréscimo 2 !"},
      {"DESCONTO1", "CONTA_CD1", "Falta Conta Desconto 1 !"},
      {"DESCONTO2", "CONTA_CD2", "Falta Conta Desconto 2 !"}};
  // Only a positive amount needs an account. The first line that lacks one stops the save: 5.00 in
  // ACRESCIMO1 with a blank CONTA_CA1 shows its message and aborts, leaving the row unposted and
  // Tag as it was.
  for (const auto& [valor, conta, mensagem] : checks)
    if (v(valor) > 0 && vazia(conta)) {
      ui::MessageDlg(mensagem, ui::mtError, ui::mbOK);
      ui::Abort();
    }
  // The row goes back where it was read from, in the open transaction; the
  // settlement screens write the settlement from it.
  t.Post();
  t.ApplyOrCancelUpdates();
  // Set last, so that an aborted or failed save can't be taken for a finished one.
  Tag = 1;
}

// Leaves without saving. Recalcula may itself put the table into edit mode, so the state is tested
// after it and the cancel discards its result along with the user's unposted changes.
void TF_Recebimento_Titulo_Banco_Detalhe::B_SairClick(ui::Component*) {
  ExecutaOnExit(*this, true);
  if (MainTable && MainTable->Active()) {
    if (!somenteContas_) Recalcula();
    if (MainTable->State() != db::DataSetState::Browse) MainTable->Cancel();
  }
  Tag = 0;
  Close();
}
