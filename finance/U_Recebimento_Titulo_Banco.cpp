/*
 * Settles the rows of TALVO_FIN.WORK_RECEBIMENTO against one bank account. The caller runs Prepara
 * before showing the form; FormShow then overlays the defaults of the settlement type on what
 * Prepara proposed. The exit handlers turn typed codes into descriptions and, for the account,
 * into seq_conta_, the key that is stored in place of the typed number. B_OKClick runs the account
 * and document checks again, writes the movement, stamps its key on the work rows and copies each
 * of them into RECEBIMENTO_TITULO. transacaoPropria_ remembers whether this form opened the
 * transaction, so that FormClose knows what it may roll back.
 */
#include "finance/U_Recebimento_Titulo_Banco.h"

#include <QString>
#include <cmath>

#include "finance/U_Recebimento_Titulo.h"
#include "finance/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

TF_Recebimento_Titulo_Banco* F_Recebimento_Titulo_Banco = nullptr;

namespace {

// Used before testing for blank and before binding codes, so that a field holding only spaces
// counts as empty.
std::string Limpo(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// Numeric keys travel as double; a whole one must print without decimals to be usable as a code.
// 12.0 survives the trip through int64_t and gives "12", while 12.5 would come back as 12 and so
// takes the database layer's text instead.
std::string TextoChave(double v) {
  const auto i = static_cast<int64_t>(v);
  return static_cast<double>(i) == v ? std::to_string(i) : db::Value(v).AsString();
}

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// Active accounts the settlement type may credit (of the local company or
// of a company it is a branch of, when the configuration asks for it).
std::string CondicaoContas(bool empresaLocal) {
  // The text starts with AND and uses the alias C, so the query it is added to needs a WHERE
  // clause and CONTA_CORRENTE under that alias. The :tipo_baixa parameter is part of it in both
  // cases.
  std::string s =
      " AND C.ATIVA = 'S'"
      " AND talvo_fin.pkg_tipo_baixa.permissao_conta_corrente(:tipo_baixa, c.sequencial_conta_corrente) = 1";
  // Brings in :local, which callers bind under this same flag; the flag used for the text and the
  // one used for the binding must agree.
  if (empresaLocal)
    s += " AND (C.CODIGO_EMPRESA = :local OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL F"
         " WHERE F.CODIGO_EMPRESA_FILIAL = :local))";
  return s;
}

// A null setting counts as off, and so does a number other than 1.
bool ConfiguracaoUm(const char* coluna) {
  const db::Value v = LeConfiguracao(coluna);
  return !v.IsNull() && v.AsFloat() == 1;
}

// Auto size is off so that a label created empty keeps its place and width when a lookup fills in
// its caption later.
ui::Label* Rotulo(ui::Form* f, const std::string& nome, const char* texto, int x, int y, int w = 80) {
  auto* l = new ui::Label(f, nome);
  l->SetCaption(texto);
  l->SetAutoSize(false);
  l->SetBounds(x, y, w, 16);
  return l;
}

// Locks typing only. The search button beside the field is a separate control, so callers enable
// or disable it with the same condition.
void Trava(ui::Edit* e, bool editavel) {
  e->SetReadOnly(!editavel);
  e->SetColor(editavel ? QColor(Qt::white) : ui::ReadOnlyColor());
}

}  // namespace

// Builds the controls, wires the handlers and creates the detail form, all before the first show.
// Nothing here reads the work rows; the grid gets its data source in Prepara.
TF_Recebimento_Titulo_Banco::TF_Recebimento_Titulo_Banco(ui::Component* owner)
    : TFilter(owner, "F_Recebimento_Titulo_Banco") {
  SetCaption("Recebimento Título");
  SetBorderIcons(0);
  SetClientSize(640, 470);
  SetPosition(ui::Position::ScreenCenter);

  auto* grupo = new ui::GroupBox(this, "GroupBox1");
  grupo->SetCaption("Títulos Selecionados");
  grupo->SetBounds(8, 44, 624, 220);
  DBGrid1 = new ui::DBGrid(this, "DBGrid1", grupo);
  DBGrid1->SetBounds(8, 20, 510, 192);
  // The first tuple names its type and so settles the element type for the bare braces after it;
  // each entry is field, heading and width.
  for (auto [campo, titulo, largura] :
       {std::tuple{"CODIGO_ESPECIE", "Espécie", 55}, {"NUMERO_TITULO", "Título", 110}, {"VALOR_BRUTO", "Bruto", 85},
        {"ACRESCIMOS", "Acréscimos", 80}, {"DESCONTOS", "Descontos", 80}, {"VALOR_LIQUIDO", "Líquido", 85}}) {
    // The field name is appended to make the component name distinct, as in DBGrid1VALOR_BRUTO.
    auto* c = new ui::GridColumn(this, std::string("DBGrid1") + campo, DBGrid1, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    // Amounts are changed in the detail form, which keeps gross, net and the two sums consistent.
    // Typing into a cell would bypass that calculation.
    c->SetReadOnly(true);
  }
  b_modifica = new ui::SpeedButton(this, "b_modifica", grupo);
  b_modifica->SetCaption("Modifica");
  b_modifica->SetBounds(526, 20, 90, 24);
  b_exclui = new ui::SpeedButton(this, "b_exclui", grupo);
  b_exclui->SetCaption("Exclui");
  b_exclui->SetBounds(526, 50, 90, 24);
  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  Modifica1 = AddMenuItem(*this, PopupMenu1, "Modifica1", "&Modifica", "Enter");
  Exclui1 = AddMenuItem(*this, PopupMenu1, "Exclui1", "&Exclui", "Ctrl+Del");

  Rotulo(this, "lbConta", "Conta", 16, 276);
  Edit3 = new ui::Edit(this, "Edit3");
  Edit3->SetBounds(16, 294, 110, 22);
  b_conta = new ui::SpeedButton(this, "b_conta");
  b_conta->SetCaption("...");
  b_conta->SetBounds(128, 294, 24, 22);
  Label12 = Rotulo(this, "Label12", "", 160, 297, 200);
  Rotulo(this, "lbBanco", "Banco", 370, 276);
  Label6 = Rotulo(this, "Label6", "", 370, 297, 40);
  Label22 = Rotulo(this, "Label22", "", 412, 297, 220);
  Rotulo(this, "lbAgencia", "Agência", 370, 320);
  Label16 = Rotulo(this, "Label16", "", 370, 338, 40);
  Label11 = Rotulo(this, "Label11", "", 412, 338, 220);
  Rotulo(this, "lbHistorico", "Histórico", 16, 322);
  Edit5 = new ui::Edit(this, "Edit5");
  Edit5->SetBounds(16, 340, 60, 22);
  b_historico = new ui::SpeedButton(this, "b_historico");
  b_historico->SetCaption("...");
  b_historico->SetBounds(78, 340, 24, 22);
  Label13 = Rotulo(this, "Label13", "-", 108, 343, 250);
  Rotulo(this, "lbEspecie", "Espécie", 16, 368);
  Edit6 = new ui::Edit(this, "Edit6");
  Edit6->SetBounds(16, 386, 60, 22);
  b_especie = new ui::SpeedButton(this, "b_especie");
  b_especie->SetCaption("...");
  b_especie->SetBounds(78, 386, 24, 22);
  Rotulo(this, "lbDocumento", "Documento", 112, 368);
  Edit7 = new ui::Edit(this, "Edit7");
  Edit7->SetBounds(112, 386, 130, 22);
  Edit7->SetText("-");
  Rotulo(this, "lbData", "Data", 252, 368);
  DateEdit1 = new ui::DateEdit(this, "DateEdit1");
  DateEdit1->SetBounds(252, 386, 100, 22);
  Rotulo(this, "lbTotal", "Total", 16, 422, 50);
  Label9 = Rotulo(this, "Label9", "0,00", 70, 422, 130);
  Label14 = Rotulo(this, "Label14", "", 204, 422, 200);

  B_OK->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Banco::B_OKClick);
  B_Cancela->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Banco::B_CancelaClick);
  Edit3->OnExit = ui::Handler(this, &TF_Recebimento_Titulo_Banco::Edit3Exit);
  Edit5->OnExit = ui::Handler(this, &TF_Recebimento_Titulo_Banco::Edit5Exit);
  Edit7->OnExit = ui::Handler(this, &TF_Recebimento_Titulo_Banco::Edit7Exit);
  b_conta->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Banco::b_contaClick);
  b_historico->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Banco::b_historicoClick);
  b_especie->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Banco::b_especieClick);
  b_modifica->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Banco::b_modificaClick);
  Modifica1->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Banco::b_modificaClick);
  DBGrid1->OnDblClick = ui::Handler(this, &TF_Recebimento_Titulo_Banco::b_modificaClick);
  b_exclui->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Banco::b_excluiClick);
  // The menu entry has its own shortcut, so it tests the button's state itself; otherwise Ctrl+Del
  // would work while the button is disabled.
  Exclui1->OnClick = [this](ui::Component* s) {
    if (b_exclui->Enabled()) b_excluiClick(s);
  };
  // Makes F3 in an edit act as a click on its search button. The test for Enabled keeps a locked
  // account, history or species from being changed through the keyboard. The button pointer is
  // captured by value because the returned handler outlives this lambda's call.
  auto f3 = [](ui::SpeedButton* b) {
    return [b](ui::Component*, int& key, int) {
      if (key == Qt::Key_F3 && b->Enabled()) b->Click();
    };
  };
  Edit3->OnKeyDown = f3(b_conta);
  Edit5->OnKeyDown = f3(b_historico);
  Edit6->OnKeyDown = f3(b_especie);
  OnShow = ui::Handler(this, &TF_Recebimento_Titulo_Banco::FormShow);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  F_Recebimento_Titulo_Banco = this;
  Detalhe = ui::Form::Create<TF_Recebimento_Titulo_Banco_Detalhe>(this);
}

TF_Recebimento_Titulo_Banco::~TF_Recebimento_Titulo_Banco() {
  // A later instance may have taken over the global pointer, so it is cleared only when it still
  // refers to this one.
  if (F_Recebimento_Titulo_Banco == this) F_Recebimento_Titulo_Banco = nullptr;
}

// Keeps a pointer to the settlement screen, which must therefore outlive the use of this form: the
// grid, the edit and delete actions and B_OKClick all work on its queries. Call it before showing,
// since FormShow reads the settlement type through that pointer and may replace the document and
// history proposed here.
void TF_Recebimento_Titulo_Banco::Prepara(TF_Recebimento_Titulo& principal, double total, double local) {
  principal_ = &principal;
  local_ = local;
  DBGrid1->SetDataSource(&principal.DS_Recebimento_Titulo);
  DateEdit1->SetDate(principal.v_data_base);
  Label9->SetCaption(db::FormatFloat("#,###,###,##0.00", total));
  db::Query& w = principal.Q_Recebimento_Titulo;
  // A single row lends its own title number to the document; with two or more rows, or none, the
  // text is DIVERSOS.
  Edit7->SetText(w.RecordCount() == 1 ? w.FieldByName("NUMERO_TITULO").AsString() : "DIVERSOS");
  db::Query q(&DataModule_Library->Database1);
  // The left join keeps the company row when it has no currency, so its receipt history is still
  // proposed and only the currency label stays blank.
  q.SQL().SetText(
      "select empresa.codigo_historico_recebimento CODIGO_HISTORICO, indice.codigo_indice, indice.descricao"
      "  from talvo_fis.empresa empresa left join talvo_fin.indice indice on indice.codigo_indice = empresa.codigo_indice"
      " where empresa.codigo_empresa = :empresa");
  q.ParamByName("empresa").SetAsFloat(local);
  q.Open();
  Edit5->SetText(q.IsEmpty() || q.FieldByName("CODIGO_HISTORICO").IsNull()
                     ? ""
                     : TextoChave(q.FieldByName("CODIGO_HISTORICO").AsFloat()));
  Label14->SetCaption(q.IsEmpty() ? "" : q.FieldByName("DESCRICAO").AsString());
  operacao = "N";
}

// Applies the settlement type to the fields. The order matters: texts are set first, then the
// lookups that depend on them run, and the account comes last because its lookup can abort.
void TF_Recebimento_Titulo_Banco::FormShow(ui::Component*) {
  documentoSequencial_ = ConfiguracaoUm("gera_doc_sequencial_bancario");
  if (documentoSequencial_) {
    // Each show takes a new number, even one that ends in Cancel. It is kept in the member because
    // B_OKClick uses it as the movement's key, so that the proposed document and the key carry the
    // same number.
    seq_movimento_bancario_ = ProximaSequencia("talvo_fin.sq_movimento_bancario");
    Edit7->SetText(TextoChave(seq_movimento_bancario_));
  }
  // Resets what an earlier show may have disabled. The account and history buttons are left out
  // because the settlement type decides them below.
  for (ui::Control* c : std::initializer_list<ui::Control*>{Edit3, Edit6, DateEdit1, b_especie, b_exclui})
    c->SetEnabled(true);
  db::Query t(&DataModule_Library->Database1);
  t.SQL().SetText(
      "SELECT CC.NUMERO_CONTA, TB.PERMITE_ALTERAR_CONTA, TB.CODIGO_HISTORICO_BANCARIO, TB.PERMITE_ALTERAR_HISTORICO"
      "  FROM TALVO_FIN.TIPO_BAIXA TB"
      "  LEFT JOIN TALVO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = TB.SEQUENCIAL_CONTA_CORRENTE"
      " WHERE TB.CODIGO_TIPO_BAIXA = :TIPO");
  t.ParamByName("TIPO").SetAsFloat(principal_ ? principal_->TipoBaixa() : 0);
  t.Open();
  // If the settlement type isn't found, both permissions are false and the account and history
  // fields are locked.
  const bool alteraConta = !t.IsEmpty() && t.FieldByName("PERMITE_ALTERAR_CONTA").AsFloat() != 0;
  const bool alteraHistorico = !t.IsEmpty() && t.FieldByName("PERMITE_ALTERAR_HISTORICO").AsFloat() != 0;
  Edit3->SetText(t.IsEmpty() ? "" : t.FieldByName("NUMERO_CONTA").AsString());
  Trava(Edit3, alteraConta);
  // The type's history takes precedence over the company's; when the type has none, the one
  // proposed by Prepara stays.
  if (!t.IsEmpty() && !t.FieldByName("CODIGO_HISTORICO_BANCARIO").IsNull())
    Edit5->SetText(TextoChave(t.FieldByName("CODIGO_HISTORICO_BANCARIO").AsFloat()));
  // Fills in the description and species for whichever history won. The null sender lets a blank
  // history pass without a message.
  Edit5Exit(nullptr);
  Trava(Edit5, alteraHistorico);
  b_historico->SetEnabled(alteraHistorico);
  b_conta->SetEnabled(alteraConta);
  // A blank account is no error at this point, so the lookup is skipped; B_OKClick runs it in any
  // case.
  if (!Limpo(Edit3->Text()).empty()) {
    try {
      Edit3Exit(nullptr);
    } catch (const ui::EAbort&) {
      // an account the type no longer permits stays for the user to change
    }
  }
}

// The history decides the movement species and whether the user may change it. An unknown code
// shows no message: it blanks and locks the species, and B_OKClick then refuses the blank species
// with "Falta Dados !".
void TF_Recebimento_Titulo_Banco::Edit5Exit(ui::Component* sender) {
  const std::string codigo = Limpo(Edit5->Text());
  if (codigo.empty()) {
    // With a sender the user is told and sent back to the field; without one only the description
    // is reset.
    if (sender) ui::MessageDlg("Histórico Inexistente !", ui::mtError, ui::mbOK);
    Label13->SetCaption("-");
    if (sender) Edit5->SetFocus();
    return;
  }
  db::Query h(&DataModule_Library->Database1);
  h.SQL().SetText(
      "SELECT DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, PERMITE_ALTERAR_ESPECIE FROM TALVO_FIN.HISTORICO_BANCARIO"
      " WHERE CODIGO_HISTORICO_BANCARIO = :CODIGO");
  h.ParamByName("CODIGO").SetAsString(codigo);
  h.Open();
  const bool especieLivre = !h.IsEmpty() && h.FieldByName("PERMITE_ALTERAR_ESPECIE").AsFloat() != 0;
  Label13->SetCaption(h.IsEmpty() ? "" : h.FieldByName("DESCRICAO").AsString());
  Edit6->SetText(h.IsEmpty() ? "" : h.FieldByName("CODIGO_ESPECIE_MOVIMENTO").AsString());
  // The edit and its button follow the same permission, so F3 is blocked together with typing.
  Trava(Edit6, especieLivre);
  b_especie->SetEnabled(especieLivre);
}

// Resolves the typed number to seq_conta_ and fills the bank and agency labels. On failure it
// aborts, which also ends the method that called it, so B_OKClick gets no further with an account
// that is unknown or not permitted. A null sender suppresses the message but not the focus change
// or the abort.
void TF_Recebimento_Titulo_Banco::Edit3Exit(ui::Component* sender) {
  const bool empresaLocal = ConfiguracaoUm("utiliza_empresa_local");
  db::Query q(&DataModule_Library->Database1);
  // The inner joins mean that an account without a matching agency or bank is treated as not
  // found.
  q.SQL().SetText(
      "SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME, B.CODIGO_BANCO, B.NOME NOME_BANCO,"
      "       A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA, C.CODIGO_EMPRESA"
      "  FROM TALVO_FIN.CONTA_CORRENTE C"
      "  JOIN TALVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
      "  JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO"
      " WHERE C.NUMERO_CONTA = :conta" +
      CondicaoContas(empresaLocal));
  q.ParamByName("conta").SetAsString(Limpo(Edit3->Text()));
  q.ParamByName("tipo_baixa").SetAsFloat(principal_ ? principal_->TipoBaixa() : 0);
  if (empresaLocal) q.ParamByName("local").SetAsFloat(local_);
  q.Open();
  if (q.IsEmpty()) {
    // The key and labels are cleared before aborting, so that nothing of a previously accepted
    // account stays behind the rejected number.
    seq_conta_ = 0;
    for (ui::Label* l : {Label12, Label6, Label16, Label22, Label11}) l->SetCaption("");
    if (sender) ui::MessageDlg("Número de Conta Corrente Inválido !", ui::mtError, ui::mbOK);
    Edit3->SetFocus();
    ui::Abort();
  }
  seq_conta_ = q.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
  Label12->SetCaption(q.FieldByName("NOME").AsString());
  Label6->SetCaption(q.FieldByName("CODIGO_BANCO").AsString());
  Label16->SetCaption(q.FieldByName("CODIGO_AGENCIA").AsString());
  Label22->SetCaption(q.FieldByName("NOME_BANCO").AsString());
  Label11->SetCaption(q.FieldByName("NOME_AGENCIA").AsString());
}

// Applies only while documents are numbered in sequence. It looks for a movement with the same
// account, document and species together: document 150 may exist in another account or under
// another species, but a second one in the same pair is refused.
void TF_Recebimento_Titulo_Banco::Edit7Exit(ui::Component*) {
  if (!documentoSequencial_) return;
  // Uses seq_conta_ rather than the text in Edit3, so the account must have been resolved first.
  // Both sides are trimmed so that padding in the stored columns doesn't hide a match.
  const int64_t existe =
      Sessao()
          .QueryValue("SELECT COUNT(*) FROM TALVO_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = :conta"
                      " AND TRIM(DOCUMENTO) = :documento AND TRIM(CODIGO_ESPECIE_MOVIMENTO) = :especie",
                      {{"conta", db::Value(seq_conta_)},
                       {"documento", db::Value(Limpo(Edit7->Text()))},
                       {"especie", db::Value(Limpo(Edit6->Text()))}})
          .AsInteger();
  if (existe > 0) {
    ui::MessageDlg("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !", ui::mtError,
                   ui::mbOK);
    Edit7->SetFocus();
    ui::Abort();
  }
}

// Offers only accounts that Edit3Exit would accept, since both use CondicaoContas with the same
// setting and parameters.
void TF_Recebimento_Titulo_Banco::b_contaClick(ui::Component*) {
  if (!F_PesquisaGlobal) return;
  Edit3->SetFocus();
  const bool empresaLocal = ConfiguracaoUm("utiliza_empresa_local");
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(
      "SELECT C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", A.NOME \"Agência\" FROM TALVO_FIN.CONTA_CORRENTE C"
      "  JOIN TALVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
      " WHERE UPPER(C.NOME) LIKE :WordSearch" +
      CondicaoContas(empresaLocal) + " ORDER BY C.NOME");
  F_PesquisaGlobal->Query.ParamByName("tipo_baixa").SetAsFloat(principal_ ? principal_->TipoBaixa() : 0);
  if (empresaLocal) F_PesquisaGlobal->Query.ParamByName("local").SetAsFloat(local_);
  // Points at the first selected column, the account number, which is what Edit3 expects.
  F_PesquisaGlobal->ResultField = 1;
  F_PesquisaGlobal->WordSearch = true;
  const db::Value conta = F_PesquisaGlobal->Open();
  // A null result means that nothing was chosen, so the field keeps its text.
  if (conta.IsNull()) return;
  Edit3->SetText(conta.AsString());
  // Passing the button as sender makes a failed lookup show its message, as it does when the user
  // leaves the field.
  Edit3Exit(b_conta);
}

void TF_Recebimento_Titulo_Banco::b_historicoClick(ui::Component*) {
  if (!F_PesquisaGlobal) return;
  Edit5->SetFocus();
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(
      "SELECT DESCRICAO \"Descrição\", CODIGO_HISTORICO_BANCARIO \"Código\" FROM TALVO_FIN.HISTORICO_BANCARIO"
      " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO");
  // The description comes first in the list, so the code to return is the second column.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;
  const db::Value codigo = F_PesquisaGlobal->Open();
  if (codigo.IsNull()) return;
  Edit5->SetText(TextoChave(codigo.AsFloat()));
  // Run by hand because setting the text alone doesn't refresh the description, the species and
  // the species lock.
  Edit5Exit(b_historico);
}

// Lists only species of type C. No lookup follows the choice, because the species has no
// description label to fill.
void TF_Recebimento_Titulo_Banco::b_especieClick(ui::Component*) {
  if (!F_PesquisaGlobal) return;
  Edit6->SetFocus();
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(
      "SELECT CODIGO_ESPECIE_MOVIMENTO \"Espécie\", TIPO \"Tipo\" FROM TALVO_FIN.ESPECIE_MOVIMENTO WHERE TIPO = 'C'"
      " ORDER BY CODIGO_ESPECIE_MOVIMENTO");
  F_PesquisaGlobal->ResultField = 1;
  // This query has no :WordSearch parameter, unlike the account and history searches.
  F_PesquisaGlobal->WordSearch = false;
  const db::Value especie = F_PesquisaGlobal->Open();
  if (!especie.IsNull()) Edit6->SetText(especie.AsString());
}

// Sums the table and not the grid, so a change must have been applied to the database before this
// is called. NVL turns the null sum of an empty table into 0.
void TF_Recebimento_Titulo_Banco::Total() {
  const db::Value total = Sessao().QueryValue("SELECT NVL(SUM(VALOR_LIQUIDO), 0) FROM TALVO_FIN.WORK_RECEBIMENTO");
  Label9->SetCaption(db::FormatFloat("#,###,###,##0.00", total.AsFloat()));
}

void TF_Recebimento_Titulo_Banco::b_modificaClick(ui::Component*) {
  if (!principal_ || principal_->Q_Recebimento_Titulo.IsEmpty()) return;
  // The detail form works on the very query that feeds the grid. The total is read again
  // afterwards, whether or not the row was saved.
  Detalhe->AlteraRegistro(principal_->Q_Recebimento_Titulo);
  Total();
}

void TF_Recebimento_Titulo_Banco::b_excluiClick(ui::Component*) {
  if (!principal_) return;
  db::Query& w = principal_->Q_Recebimento_Titulo;
  if (w.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  // The work table is the session's own: removing a row needs no commit.
  w.Delete();
  // Sends the deletion to the table; until then the sum in Total would still include the row.
  w.ApplyOrCancelUpdates();
  Total();
}

// Turns the work rows into the final records. Two rows with net values 100.00 and 50.00 give one
// movement of 150.00 and two settlement rows that carry its key.
void TF_Recebimento_Titulo_Banco::B_OKClick(ui::Component*) {
  // Leaving a field isn't enough proof, as the fields can change after their own checks. The
  // account goes first because the document check needs seq_conta_; either one aborts here before
  // a transaction is started.
  Edit3Exit(B_OK);
  Edit7Exit(B_OK);
  if (Limpo(Edit3->Text()).empty() || Limpo(Edit6->Text()).empty() || DateEdit1->IsEmpty() ||
      Limpo(Edit5->Text()).empty()) {
    ui::MessageDlg("Falta Dados !", ui::mtError, ui::mbOK);
    return;
  }
  db::Connection& c = Sessao();
  // Read from the table at its stored precision, as Label9 holds only formatted text.
  const double total = c.QueryValue("SELECT NVL(SUM(VALOR_LIQUIDO), 0) FROM TALVO_FIN.WORK_RECEBIMENTO").AsFloat();
  db::Database& base = DataModule_Library->Database1;
  // Joins a transaction that is already open. The flag is set only when one is started here,
  // because FormClose rolls back on the strength of it.
  if (!base.InTransaction()) {
    base.StartTransaction();
    transacaoPropria_ = true;
  }
  // Comes before the first write, so a title settled meanwhile stops the run with nothing to undo.
  // An empty text means that none was found.
  const std::string liquidado = TituloLiquidadoEmOutraEstacao(c);
  if (!liquidado.empty()) {
    // Nothing of this run is written: the clerk reads the open titles again.
    if (transacaoPropria_ && base.InTransaction()) base.Rollback();
    transacaoPropria_ = false;
    ui::MessageDlg("O título " + liquidado +
                       " foi liquidado em outra estação depois que a lista foi lida. Pesquise os títulos novamente.",
                   ui::mtError, ui::mbOK);
    ui::Abort();
  }
  // Reuses the number taken in FormShow when documents are sequential. Otherwise one is taken only
  // now, so a cancelled dialog uses up none.
  const double movimento =
      documentoSequencial_ ? seq_movimento_bancario_ : ProximaSequencia("talvo_fin.sq_movimento_bancario");
  const double data = DateEdit1->Date();
  db::Query& m = principal_->Q_Movimento;
  try {
    m.Insert();
    m.FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO").SetAsFloat(movimento);
    m.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(seq_conta_);
    m.FieldByName("DATA").SetAsDateTime(data);
    // The conversion of the typed history sits inside the try block, so an exception from it also
    // discards the half-filled movement.
    m.FieldByName("CODIGO_HISTORICO").SetAsFloat(NumeroCampo(Limpo(Edit5->Text()), "Histórico", db::NumberGrouping::None, Edit5));
    m.FieldByName("CODIGO_ESPECIE_MOVIMENTO").SetAsString(Limpo(Edit6->Text()));
    m.FieldByName("DOCUMENTO").SetAsString(Edit7->Text());
    m.FieldByName("ORIGEM").SetAsString("R");
    m.FieldByName("VALOR").SetAsFloat(total);
    m.Post();
    m.ApplyUpdates();
    m.CommitUpdates();
  } catch (...) {
    // The rollback covers the database, while this drops the row still pending in the caller's
    // query, which would otherwise be there on the next attempt.
    m.CancelUpdates();
    if (base.InTransaction()) base.Rollback();
    transacaoPropria_ = false;
    throw;
  }
  // Without a WHERE clause it stamps every work row, because all of them belong to this movement.
  // It must precede the copy below, which takes the movement key and the date from the rows. TRUNC
  // drops the time of day: 14:30 becomes midnight.
  c.ExecuteWith("UPDATE talvo_fin.work_recebimento SET sequencial_movimento_bancario = :movimento, data = TRUNC(:data)",
                {{"movimento", db::Value(movimento)}, {"data", db::Value(data)}});
  try {
    // A fresh query instead of the grid's, so that the rows are read with the values just stamped
    // on them.
    db::Query w(&base);
    w.SQL().SetText("SELECT * FROM TALVO_FIN.WORK_RECEBIMENTO");
    w.Open();
    for (w.First(); !w.Eof(); w.Next()) {
      // An account left empty stays empty (no account 0).
      c.ExecuteWith(
          "INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_MOVIMENTO_BANCARIO,"
          " SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1,"
          " ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, USUARIO,"
          " DATA_CRIACAO) VALUES (TALVO_FIN.SQ_RECEBIMENTO_TITULO.NEXTVAL, :movimento, :titulo, :ca1, :tipo, :bruto,"
          " :liquido, :a1, :a2, :d1, :d2, TRUNC(:data), :ca2, :cd1, :cd2, USER, SYSDATE)",
          {{"movimento", w.FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO").Value()},
           {"titulo", w.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value()},
           {"ca1", w.FieldByName("CONTA_ACRESCIMO1").Value()},
           {"tipo", w.FieldByName("CODIGO_TIPO_BAIXA").Value()},
           {"bruto", w.FieldByName("VALOR_BRUTO").Value()},
           {"liquido", w.FieldByName("VALOR_LIQUIDO").Value()},
           {"a1", w.FieldByName("ACRESCIMO1").Value()},
           {"a2", w.FieldByName("ACRESCIMO2").Value()},
           {"d1", w.FieldByName("DESCONTO1").Value()},
           {"d2", w.FieldByName("DESCONTO2").Value()},
           {"data", w.FieldByName("DATA").Value()},
           {"ca2", w.FieldByName("CONTA_ACRESCIMO2").Value()},
           {"cd1", w.FieldByName("CONTA_DESCONTO1").Value()},
           {"cd2", w.FieldByName("CONTA_DESCONTO2").Value()}});
    }
  } catch (...) {
    // One failing row undoes the movement and all rows copied before it; a movement without its
    // full set of settlements is never committed.
    if (base.InTransaction()) base.Rollback();
    transacaoPropria_ = false;
    throw;
  }
  base.Commit();
  transacaoPropria_ = false;
  // Reached only after the commit has succeeded. An exception above skips both this and the modal
  // result, so the form stays open.
  principal_->Reativa_Sql();
  SetModalResult(ui::mrOk);
}

// Drops changes still pending in the grid's query; a transaction opened by this form is left to
// FormClose.
void TF_Recebimento_Titulo_Banco::B_CancelaClick(ui::Component*) {
  if (principal_) principal_->Q_Recebimento_Titulo.CancelUpdates();
  SetModalResult(ui::mrCancel);
}

void TF_Recebimento_Titulo_Banco::FormClose(ui::Component*, ui::CloseAction&) {
  // What this screen started and left open goes; a caller's transaction is
  // the caller's to end.
  db::Database& base = DataModule_Library->Database1;
  // Also covers a run of B_OKClick that ended between its two try blocks, where no rollback of its
  // own takes place.
  if (transacaoPropria_ && base.InTransaction()) base.Rollback();
  transacaoPropria_ = false;
}
