/*
 * Asks for the data of the payable and receivable titles of a freight bill and hands them back to
 * the list that opened it. On show it fills the fields in layers: company parameters first, then
 * the values fixed by the cargo's nature, then the descriptions that the exit checks look up.
 * Leaving a field, or choosing a code in its search window, runs the same check, and accounts may
 * in turn decide the cost object. The list's flags must be settled before the form is shown, since
 * they choose which panels appear. OK copies the fields into the list's members without requiring
 * them; the list does that once the dialog closes.
 */
#include "freight/U_Fretes_CTRC_Titulo.h"

#include <cmath>

#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/NumeroDigitado.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "freight/U_Fretes_CTRC.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {

db::Database& Banco() { return DataModule_Library->Database1; }

// Background of a field whose value is fixed by the cargo's nature; the white one below marks a
// field open to typing.
const QColor kCorMenu(240, 240, 240);
const QColor kCorJanela(Qt::white);

// The accounts of the company's chart: its own and those of a company it is a branch of.
const char* const kPlanoEmpresa =
    "(CC.CODIGO_EMPRESA = :codigo_empresa OR CC.CODIGO_EMPRESA IN"
    " (SELECT F.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa))";

// A code typed in a field as a value: null when blank or no whole number.
db::Value CodigoDigitado(const ui::Edit* e) {
  const std::string t = Apara(e->Text());
  // NAN stands for a text that is not a number, so it cannot be confused with a typed 0. "12"
  // gives 12, while "abc" or a number with a fraction gives null, which the exit checks treat like
  // an unknown code.
  const double v = NumeroOuPadrao(t, NAN);
  if (t.empty() || std::isnan(v) || v != std::floor(v)) return db::Value();
  return db::Value(v);
}

// Builds the small search button beside a code field. The F3 named in its hint is wired to the
// field in the constructor, so a new button also needs an entry in the lookups list there.
ui::SpeedButton* Botao(ui::Form* f, const char* nome, QWidget* pai, int x, int y) {
  auto* b = new ui::SpeedButton(f, nome, pai);
  b->SetCaption("...");
  b->SetHint("Pesquisa (F3)");
  b->SetBounds(x, y, 24, 22);
  return b;
}

}  // namespace

// Builds the two panels, prepares the SQL and connects the events. No query is opened here,
// because the bill and the company are read from the list when the form is shown.
TF_Fretes_CTRC_Titulo::TF_Fretes_CTRC_Titulo(ui::Component* owner, TF_Fretes_CTRC* lista)
    : TFilter(owner, "F_Fretes_CTRC_Titulo"), lista_(lista) {
  SetCaption("Informações para o Título");
  SetClientSize(560, 399);

  auto rotulo = [this](const char* nome, QWidget* pai, const char* texto, int x, int y, int w = 110) {
    auto* l = new ui::Label(this, nome, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 16);
    return l;
  };
  auto codigo = [this](const char* nome, QWidget* pai, int y) {
    auto* e = new ui::Edit(this, nome, pai);
    e->SetBounds(120, y, 80, 22);
    return e;
  };

  // The panels are both aligned to the top and are hidden as a whole, so FormShow can switch a
  // side off without moving single fields. Together they take 178 + 177 = 355 of the 399 pixels.
  pnlPagar = new ui::Panel(this, "pnlPagar", this);
  pnlPagar->SetAlign(ui::Align::Top);
  pnlPagar->SetHeight(178);
  gbPagar = new ui::GroupBox(this, "gbPagar", pnlPagar);
  gbPagar->SetCaption("Título a Pagar");
  gbPagar->SetBounds(8, 4, 544, 170);
  lbContaPagar = rotulo("lbContaPagar", gbPagar, "Conta Contábil", 10, 24);
  edtContaPagar = codigo("edtContaPagar", gbPagar, 22);
  b_contaPagar = Botao(this, "b_contaPagar", gbPagar, 202, 22);
  lbDescContaPagar = rotulo("lbDescContaPagar", gbPagar, "", 232, 26, 300);
  rotulo("lbObjetoPagar", gbPagar, "Objeto de Custo", 10, 52);
  edtObjetoPagar = codigo("edtObjetoPagar", gbPagar, 50);
  b_objetoPagar = Botao(this, "b_objetoPagar", gbPagar, 202, 50);
  lbDescObjetoPagar = rotulo("lbDescObjetoPagar", gbPagar, "", 232, 54, 300);
  rotulo("lbObservacaoPagar", gbPagar, "Observação", 10, 80);
  mmObservacaoPagar = new ui::Memo(this, "mmObservacaoPagar", gbPagar);
  mmObservacaoPagar->SetBounds(120, 78, 412, 54);
  mmObservacaoPagar->SetMaxLength(1024);
  lbVencimentoPagar = rotulo("lbVencimentoPagar", gbPagar, "Vencimento", 10, 142);
  edtVencimentoPagar = new ui::DateEdit(this, "edtVencimentoPagar", gbPagar);
  edtVencimentoPagar->SetBounds(120, 140, 100, 22);

  pnlReceber = new ui::Panel(this, "pnlReceber", this);
  pnlReceber->SetAlign(ui::Align::Top);
  pnlReceber->SetHeight(177);
  gbReceber = new ui::GroupBox(this, "gbReceber", pnlReceber);
  gbReceber->SetCaption("Título a Receber");
  gbReceber->SetBounds(8, 4, 544, 169);
  lbContaReceber = rotulo("lbContaReceber", gbReceber, "Conta Contábil", 10, 24);
  edtContaReceber = codigo("edtContaReceber", gbReceber, 22);
  b_contaReceber = Botao(this, "b_contaReceber", gbReceber, 202, 22);
  lbDescContaReceber = rotulo("lbDescContaReceber", gbReceber, "", 232, 26, 300);
  rotulo("lbObjetoReceber", gbReceber, "Objeto de Custo", 10, 52);
  edtObjetoReceber = codigo("edtObjetoReceber", gbReceber, 50);
  b_objetoReceber = Botao(this, "b_objetoReceber", gbReceber, 202, 50);
  lbDescObjetoReceber = rotulo("lbDescObjetoReceber", gbReceber, "", 232, 54, 300);
  rotulo("lbEspecie", gbReceber, "Espécie Cobrança", 10, 80);
  edtEspecie = codigo("edtEspecie", gbReceber, 78);
  b_especie = Botao(this, "b_especie", gbReceber, 202, 78);
  lbDescEspecie = rotulo("lbDescEspecie", gbReceber, "", 232, 82, 300);
  rotulo("lbVencimentoReceber", gbReceber, "Vencimento", 10, 108);
  edtVencimentoReceber = new ui::DateEdit(this, "edtVencimentoReceber", gbReceber);
  edtVencimentoReceber->SetBounds(120, 106, 100, 22);
  rotulo("lbObservacaoReceber", gbReceber, "Observação", 10, 134);
  mmObservacaoReceber = new ui::Memo(this, "mmObservacaoReceber", gbReceber);
  mmObservacaoReceber->SetBounds(120, 132, 412, 32);
  mmObservacaoReceber->SetMaxLength(1024);

  for (db::Query* q : {&Q_Parametros, &Q_Estados, &Q_Natureza, &Q_ContaContabil}) q->SetDatabase(&Banco());
  Q_Parametros.SQL().SetText(
      "SELECT /*PRG# 6758*/ P.OBJETO_CUSTO_RECEBER_FRETE, P.ESPECIE_COBRANCA_FRETE, P.EMPENHO_RECEBER_DE_FRETE,"
      "       P.EMPENHO_RECEBER_FE_FRETE, P.EMPENHO_FRETE"
      "  FROM TALVO_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :codigo_empresa");
  // Inner joins throughout: if either party has no matching state row, the query is empty and
  // FormShow leaves the receivable account alone.
  Q_Estados.SQL().SetText(
      "SELECT /*PRG# 6758*/ ER.CODIGO_REGIAO_UF REGIAO_REMETENTE, ED.CODIGO_REGIAO_UF REGIAO_DESTINATARIO"
      "  FROM TALVO_PEC.FRETE_CTRC F"
      "  JOIN TALVO_VEN.ENTIDADE R ON R.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE"
      "  JOIN TALVO_VEN.ENTIDADE D ON D.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO"
      "  JOIN TALVO_MAT.ESTADO ER ON ER.UF = R.UF"
      "  JOIN TALVO_MAT.ESTADO ED ON ED.UF = D.UF"
      " WHERE F.ID_FRETE_CTRC = :id_frete_ctrc");
  Q_Natureza.SQL().SetText(
      "SELECT /*PRG# 6758*/ NVL(N.INCLUI_TITULO_PAGAR, 0) INCLUI_TITULO_PAGAR, N.CODIGO_EMPENHO_PAGAR,"
      "       N.CODIGO_EMPENHO_RECEBER, N.OBJETO_CUSTO_PAGAR, N.OBJETO_CUSTO_RECEBER"
      "  FROM TALVO_PEC.NATUREZA_CARGA N WHERE N.ID_NATUREZA_CARGA = :id_natureza_carga");
  // Describes the ledger account whose CONTA equals the typed code as text. The MAX subqueries
  // keep one row per account however many cost objects are linked; the code and description they
  // return identify the cost object with certainty only when POSSUI_OBJETO_CUSTO is 1.
  Q_ContaContabil.SQL().SetText(
      std::string("SELECT /*PRG# 6758*/ NVL(CC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,"
                  " (SELECT COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
                  "   WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,"
                  " (SELECT MAX(X.CODIGO_OBJETO_CUSTO) FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
                  "   WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) CODIGO_OBJETO_CUSTO,"
                  " (SELECT MAX(O.DESCRICAO) FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X, TALVO_GER.OBJETO_CUSTO O"
                  "   WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL"
                  "     AND O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO) DESCRICAO,"
                  " CC.CODIGO_CONTA_CONTABIL"
                  "  FROM TALVO_GER.EMPENHO E JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CONTA = TO_CHAR(E.CODIGO_EMPENHO)"
                  " WHERE E.CODIGO_EMPENHO = :codigo_empenho AND ") +
      kPlanoEmpresa);

  OnShow = ui::Handler(this, &TF_Fretes_CTRC_Titulo::FormShow);
  B_OK->OnClick = ui::Handler(this, &TF_Fretes_CTRC_Titulo::B_OKClick);
  B_Cancela->OnClick = ui::Handler(this, &TF_Fretes_CTRC_Titulo::B_CancelaClick);
  edtObjetoPagar->OnExit = ui::Handler(this, &TF_Fretes_CTRC_Titulo::edtObjetoPagarExit);
  edtObjetoReceber->OnExit = ui::Handler(this, &TF_Fretes_CTRC_Titulo::edtObjetoReceberExit);
  edtEspecie->OnExit = ui::Handler(this, &TF_Fretes_CTRC_Titulo::edtEspecieExit);
  edtContaReceber->OnExit = ui::Handler(this, &TF_Fretes_CTRC_Titulo::edtContaReceberExit);
  edtContaPagar->OnExit = ui::Handler(this, &TF_Fretes_CTRC_Titulo::edtContaPagarExit);
  // Both due dates share one handler, which tells them apart by its sender.
  edtVencimentoPagar->OnExit = ui::Handler(this, &TF_Fretes_CTRC_Titulo::edtVencimentoExit);
  edtVencimentoReceber->OnExit = ui::Handler(this, &TF_Fretes_CTRC_Titulo::edtVencimentoExit);
  b_objetoPagar->OnClick = ui::Handler(this, &TF_Fretes_CTRC_Titulo::b_objetoPagarClick);
  b_objetoReceber->OnClick = ui::Handler(this, &TF_Fretes_CTRC_Titulo::b_objetoReceberClick);
  b_especie->OnClick = ui::Handler(this, &TF_Fretes_CTRC_Titulo::b_especieClick);
  b_contaPagar->OnClick = ui::Handler(this, &TF_Fretes_CTRC_Titulo::b_contaPagarClick);
  b_contaReceber->OnClick = ui::Handler(this, &TF_Fretes_CTRC_Titulo::b_contaReceberClick);
  // Pairs each code field with its search button, so that F3 in the field does what a click on the
  // button does.
  const std::pair<ui::Edit*, ui::SpeedButton*> lookups[] = {{edtContaPagar, b_contaPagar},
                                                            {edtObjetoPagar, b_objetoPagar},
                                                            {edtContaReceber, b_contaReceber},
                                                            {edtObjetoReceber, b_objetoReceber},
                                                            {edtEspecie, b_especie}};
  for (const auto& [edit, botao] : lookups) {
    // A plain copy of the pointer is captured, since the handler lives on long after the loop's
    // variables are gone.
    ui::SpeedButton* b = botao;
    edit->OnKeyDown = [this, b](ui::Component*, int& key, int) {
      if (key != Qt::Key_F3) return;
      // Setting the key to 0 marks it as handled, so it is not processed further.
      key = 0;
      ui::Dispatch(this, [b] {
        // A field locked by FormShow or by verifica_conta_contabil has its button disabled, and F3
        // has to respect that as well.
        if (b->Enabled()) b->Click();
      });
    };
  }
}

// Applies a value set on the cargo's nature: it overwrites the field and locks both field and
// button. With an empty value the field keeps the text it already had from the company parameters
// and is opened. The result goes to fixo for callers that need it later.
void TF_Fretes_CTRC_Titulo::Fixa(ui::Edit* campo, ui::SpeedButton* botao, const db::Field& valor, bool& fixo) {
  fixo = !valor.IsNull() && !valor.AsString().empty();
  if (fixo) campo->SetText(valor.AsString());
  campo->SetEnabled(!fixo);
  campo->SetColor(fixo ? kCorMenu : kCorJanela);
  botao->SetEnabled(!fixo);
}

// Fills and arranges the form for the list's current bill. The order matters: parameters, region
// and nature overwrite each other in that sequence, and only then are the descriptions looked up
// and the panels chosen.
void TF_Fretes_CTRC_Titulo::FormShow(ui::Component*) {
  TF_Fretes_CTRC& l = *lista_;
  const db::Value plano = LeConfiguracao("plano_contas_unificado");
  // A missing setting counts as 0, the mode without a unified chart of accounts. The member is set
  // first because the exit checks called further down read it.
  plano_contas_unificado = plano.IsNull() || plano.AsString().empty() ? 0 : static_cast<int>(plano.AsFloat());
  lbContaReceber->SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
  const db::Value empresa(l.Empresa());
  const db::Value id = l.Q_Fretes.FieldByName("ID_FRETE_CTRC").Value();

  Q_Parametros.Close();
  Q_Parametros.ParamByName("codigo_empresa").SetValue(empresa);
  Q_Parametros.Open();
  if (!Q_Parametros.IsEmpty()) {
    edtObjetoReceber->SetText(Q_Parametros.FieldByName("OBJETO_CUSTO_RECEBER_FRETE").AsString());
    edtEspecie->SetText(Q_Parametros.FieldByName("ESPECIE_COBRANCA_FRETE").AsString());
    // floor drops the time of day that B_PrintClick's server timestamp carries: 45000.6 becomes
    // 45000.
    edtVencimentoReceber->SetDate(std::floor(l.vencimento_receber));
    edtContaPagar->SetText(Q_Parametros.FieldByName("EMPENHO_FRETE").AsString());
    Q_Estados.Close();
    Q_Estados.ParamByName("id_frete_ctrc").SetValue(id);
    Q_Estados.Open();
    // Sender and recipient in the same region: the account of freight inside it ("DE").
    if (!Q_Estados.IsEmpty() && !Q_Estados.FieldByName("REGIAO_REMETENTE").IsNull() &&
        !Q_Estados.FieldByName("REGIAO_DESTINATARIO").IsNull()) {
      // Same region on both sides takes EMPENHO_RECEBER_DE_FRETE, different regions
      // EMPENHO_RECEBER_FE_FRETE. If a region is unknown, neither is chosen and the account can
      // still come from the nature.
      const bool dentro =
          Q_Estados.FieldByName("REGIAO_REMETENTE").AsString() == Q_Estados.FieldByName("REGIAO_DESTINATARIO").AsString();
      edtContaReceber->SetText(
          Q_Parametros.FieldByName(dentro ? "EMPENHO_RECEBER_DE_FRETE" : "EMPENHO_RECEBER_FE_FRETE").AsString());
    }
  }

  Q_Natureza.Close();
  Q_Natureza.ParamByName("id_natureza_carga").SetValue(l.Q_Fretes.FieldByName("ID_NATUREZA_CARGA").Value());
  Q_Natureza.Open();
  // Receives the flag for the two accounts and is not read again. The flags of the cost objects
  // are kept in members because verifica_conta_contabil must not change an object that the nature
  // fixed.
  bool fixoConta = false;
  if (!Q_Natureza.IsEmpty()) {
    Fixa(edtContaPagar, b_contaPagar, Q_Natureza.FieldByName("CODIGO_EMPENHO_PAGAR"), fixoConta);
    Fixa(edtObjetoPagar, b_objetoPagar, Q_Natureza.FieldByName("OBJETO_CUSTO_PAGAR"), fixoObjetoPagar_);
    Fixa(edtContaReceber, b_contaReceber, Q_Natureza.FieldByName("CODIGO_EMPENHO_RECEBER"), fixoConta);
    Fixa(edtObjetoReceber, b_objetoReceber, Q_Natureza.FieldByName("OBJETO_CUSTO_RECEBER"), fixoObjetoReceber_);
  }
  // Setting a text does not fire an exit event, so the checks are called by hand to show the
  // descriptions. The accounts come after the cost objects because, with the unified chart, an
  // account can replace or clear the object and its description.
  edtObjetoPagarExit(edtObjetoPagar);
  edtObjetoReceberExit(edtObjetoReceber);
  edtEspecieExit(edtEspecie);
  edtContaReceberExit(edtContaReceber);
  edtContaPagarExit(edtContaPagar);

  // The payable side is offered only when the cargo's nature exists and has INCLUI_TITULO_PAGAR at
  // 1.
  const bool incluiPagar = !Q_Natureza.IsEmpty() && Q_Natureza.FieldByName("INCLUI_TITULO_PAGAR").AsFloat() == 1;
  // With titles on, the receivable is shown, and the payable too if the nature includes it, with
  // the height following: 399 for both, 242 for one. With titles off and a related bill, the upper
  // panel serves as the entry invoice and has no due date.
  if (l.TitulosConfigurados() || l.Relacionada()) {
    pnlPagar->SetVisible(incluiPagar);
    SetClientSize(ClientWidth(), incluiPagar ? 399 : 242);
    if (!l.TitulosConfigurados()) {
      pnlReceber->SetVisible(false);
      lbVencimentoPagar->SetVisible(false);
      edtVencimentoPagar->SetVisible(false);
      gbPagar->SetCaption("Nota de Entrada");
      SetClientSize(ClientWidth(), 242);
    } else {
      pnlReceber->SetVisible(true);
      lbVencimentoPagar->SetVisible(true);
      edtVencimentoPagar->SetVisible(true);
      edtVencimentoPagar->SetDate(std::floor(l.vencimento_pagar));
      gbPagar->SetCaption("Título a Pagar");
    }
  }
  // Comes last because it overrides the arrangement above: a third-party bill has a receivable
  // title only.
  if (l.Terceiro()) {
    pnlPagar->SetVisible(false);
    pnlReceber->SetVisible(true);
    SetClientSize(ClientWidth(), 239);
  }
}

// Copies the fields into the list's members, where DadosTitulo checks them and GeraNotaFrete uses
// them. Fields of hidden panels are copied too; GeraNotaFrete decides by the list's flags which
// values it takes.
void TF_Fretes_CTRC_Titulo::B_OKClick(ui::Component* sender) {
  TF_Fretes_CTRC& l = *lista_;
  l.objeto_custo = Apara(edtObjetoPagar->Text());
  l.observacao = mmObservacaoPagar->Text();
  l.vencimento_pagar = edtVencimentoPagar->Date();
  l.objeto_custo_receber = Apara(edtObjetoReceber->Text());
  l.especie_cobranca_receber = Apara(edtEspecie->Text());
  l.vencimento_receber = edtVencimentoReceber->Date();
  l.empenho_receber = Apara(edtContaReceber->Text());
  l.empenho_pagar = Apara(edtContaPagar->Text());
  l.observacao_receber = mmObservacaoReceber->Text();
  TFilter::B_OKClick(sender);
  // Set after the inherited handler, so that mrOk is the result ShowModal gives back; DadosTitulo
  // stops the printing on any other result.
  SetModalResult(ui::mrOk);
}

// Nothing is copied to the list. DadosTitulo reads the result as a cancelled run and aborts before
// a page is laid out.
void TF_Fretes_CTRC_Titulo::B_CancelaClick(ui::Component* sender) {
  TFilter::B_CancelaClick(sender);
  SetModalResult(ui::mrCancel);
}

void TF_Fretes_CTRC_Titulo::DevolveFoco(ui::Control* campo) {
  // The field left by this focus change is not checked again: two fields with a warning each
  // would otherwise take the focus from each other for ever.
  if (!campo->CanFocus()) return;
  devolvendo_ = true;
  // Lowers the flag even if moving the focus throws; left raised, it would switch off the exit
  // checks for the rest of the dialog.
  struct Fim {
    bool& b;
    ~Fim() { b = false; }
  } fim{devolvendo_};
  campo->SetFocus();
}

// Exit check of a cost object: shows the description of a known code and silently empties the
// field for an unknown one. A blank field is accepted, since DadosTitulo decides later whether the
// code was required.
void TF_Fretes_CTRC_Titulo::SaiObjeto(ui::Edit* campo, ui::Label* rotulo) {
  if (devolvendo_) return;
  if (Apara(campo->Text()).empty()) return;
  // A text that is not a whole number gives null and skips the database lookup, ending in the same
  // clearing as a code that does not exist.
  const db::Value codigo = CodigoDigitado(campo);
  const db::Value d = codigo.IsNull() ? db::Value()
                                      : BuscaCampo("TALVO_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", codigo);
  if (d.IsNull()) {
    campo->SetText("");
    rotulo->SetCaption("");
    return;
  }
  rotulo->SetCaption(d.AsString());
}

void TF_Fretes_CTRC_Titulo::edtObjetoPagarExit(ui::Component*) { SaiObjeto(edtObjetoPagar, lbDescObjetoPagar); }
void TF_Fretes_CTRC_Titulo::edtObjetoReceberExit(ui::Component*) { SaiObjeto(edtObjetoReceber, lbDescObjetoReceber); }

// The same check for the charge type, against its own table. It runs on leaving the field, from
// FormShow and after a search.
void TF_Fretes_CTRC_Titulo::edtEspecieExit(ui::Component*) {
  if (devolvendo_) return;
  if (Apara(edtEspecie->Text()).empty()) return;
  const db::Value codigo = CodigoDigitado(edtEspecie);
  const db::Value d = codigo.IsNull() ? db::Value()
                                      : BuscaCampo("TALVO_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", codigo);
  if (d.IsNull()) {
    edtEspecie->SetText("");
    lbDescEspecie->SetCaption("");
    return;
  }
  lbDescEspecie->SetCaption(d.AsString());
}

// Exit check of an account, in three steps: the code must exist, then with the unified chart it
// settles the cost object of its side, then its state is examined. An unknown code is cleared; an
// inactive or non-financial one only brings a warning and the focus back, and the code stays in
// the field. The tipo "P" means the payable side, "R" the receivable.
void TF_Fretes_CTRC_Titulo::SaiConta(ui::Edit* campo, ui::Label* rotulo, const std::string& tipo) {
  if (devolvendo_) return;
  if (Apara(campo->Text()).empty()) return;
  const db::Value codigo = CodigoDigitado(campo);
  const db::Value d =
      codigo.IsNull() ? db::Value() : BuscaCampo("TALVO_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", codigo);
  if (d.IsNull()) {
    campo->SetText("");
    rotulo->SetCaption("");
    return;
  }
  rotulo->SetCaption(d.AsString());
  // Runs before the warnings, so the cost object already matches the account when the focus
  // returns to the field.
  if (plano_contas_unificado == 1) verifica_conta_contabil(tipo, codigo.AsFloat());
  db::Query q(&Banco());
  const bool plano = plano_contas_unificado != 0;
  // With the chart in use, the account must also belong to the company's chart and have no child
  // accounts. One that fails this yields no row, and the checks below then treat it as inactive.
  if (plano) {
    q.SQL().SetText(std::string("SELECT /*PRG# 6758*/ E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO FROM TALVO_GER.EMPENHO E"
                                " JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CONTA = TO_CHAR(E.CODIGO_EMPENHO)"
                                " WHERE E.CODIGO_EMPENHO = :codigo_empenho"
                                "   AND TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND ") +
                    kPlanoEmpresa);
    q.ParamByName("codigo_empresa").SetValue(db::Value(lista_->Empresa()));
  } else {
    q.SQL().SetText("SELECT /*PRG# 6758*/ E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO FROM TALVO_GER.EMPENHO E"
                    " WHERE E.CODIGO_EMPENHO = :codigo_empenho");
  }
  q.ParamByName("codigo_empenho").SetValue(codigo);
  q.Open();
  // No row and a null column both read as 0, so an account missing from the company's chart brings
  // up both warnings, one after the other.
  auto valor = [&q](const char* c) {
    return q.IsEmpty() || q.FieldByName(c).IsNull() ? 0.0 : q.FieldByName(c).AsFloat();
  };
  auto avisa = [this, campo](const char* texto) {
    ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
    DevolveFoco(campo);
  };
  if (valor("ATIVO") == 0) avisa(plano ? "Conta Contábil Desativada!!" : "Empenho Desativado!!");
  if (valor("TIPO_EMPENHO_FINANCEIRO") == 0)
    avisa(plano ? "Conta Contábil não ativada para Financeiro!!" : "Empenho não ativado para Financeiro!!");
}

void TF_Fretes_CTRC_Titulo::edtContaReceberExit(ui::Component*) { SaiConta(edtContaReceber, lbDescContaReceber, "R"); }
void TF_Fretes_CTRC_Titulo::edtContaPagarExit(ui::Component*) { SaiConta(edtContaPagar, lbDescContaPagar, "P"); }

// Warns about a due date earlier than the server's current date and returns to the field; the date
// itself is left as typed. An empty date is accepted here.
void TF_Fretes_CTRC_Titulo::edtVencimentoExit(ui::Component* sender) {
  auto* e = dynamic_cast<ui::DateEdit*>(sender);
  if (devolvendo_ || !e || e->IsEmpty()) return;
  // Dates compared: a due date of today is valid.
  if (std::floor(e->Date()) < std::floor(DataHoraServidor())) {
    ui::MessageDlg("Data Inválida para o Vencimento", ui::mtWarning, ui::mbOK);
    DevolveFoco(e);
  }
}

// Makes the cost object of one side follow its account. An account with a cost centre and exactly
// one linked object fills and locks the field; with a cost centre and none or several, the user
// chooses; without a cost centre the field is emptied and locked. The company's chart is applied
// through Q_ContaContabil.
void TF_Fretes_CTRC_Titulo::verifica_conta_contabil(const std::string& tipo, double codigo_empenho) {
  const bool pagar = tipo == "P";
  // An object fixed by the cargo's nature outranks the account, so nothing is changed and the
  // query is not reopened.
  if (pagar ? fixoObjetoPagar_ : fixoObjetoReceber_) return;
  ui::Edit* campo = pagar ? edtObjetoPagar : edtObjetoReceber;
  ui::SpeedButton* botao = pagar ? b_objetoPagar : b_objetoReceber;
  ui::Label* rotulo = pagar ? lbDescObjetoPagar : lbDescObjetoReceber;
  // One query serves both sides, so it holds the account checked last. Code that reads it must
  // call this method for its own side first, as PesquisaObjeto does.
  Q_ContaContabil.Close();
  Q_ContaContabil.ParamByName("codigo_empenho").SetAsFloat(codigo_empenho);
  Q_ContaContabil.ParamByName("codigo_empresa").SetValue(db::Value(lista_->Empresa()));
  Q_ContaContabil.Open();
  // An account that is not in the company's chart returns no row and counts as having no cost
  // centre, which leads to the last branch.
  const double centro = Q_ContaContabil.IsEmpty() ? 0 : Q_ContaContabil.FieldByName("POSSUI_CENTRO_CUSTO").AsFloat();
  const double objetos = Q_ContaContabil.IsEmpty() ? 0 : Q_ContaContabil.FieldByName("POSSUI_OBJETO_CUSTO").AsFloat();
  // With a single link the MAX in the query is that very object, so its code and description can
  // be used directly.
  if (centro == 1 && objetos == 1) {
    campo->SetText(Q_ContaContabil.FieldByName("CODIGO_OBJETO_CUSTO").AsString());
    rotulo->SetCaption(Q_ContaContabil.FieldByName("DESCRICAO").AsString());
    campo->SetReadOnly(true);
    botao->SetEnabled(false);
  } else if (centro != 0) {
    campo->SetReadOnly(false);
    botao->SetEnabled(true);
  } else {
    campo->SetText("");
    rotulo->SetCaption("");
    campo->SetReadOnly(true);
    botao->SetEnabled(false);
  }
}

// Opens the search for a cost object and puts the chosen code in the field. It lists active
// objects; with the unified chart, the account of the same side must be filled in first and can
// narrow the list.
void TF_Fretes_CTRC_Titulo::PesquisaObjeto(ui::Edit* campo, ui::Edit* conta, const std::string& tipo,
                                           ui::Label* rotulo) {
  if (campo->CanFocus()) campo->SetFocus();
  std::string sql =
      "select /*PRG# 6758*/ o.codigo_objeto_custo \"Código\", o.descricao \"Descrição\" from TALVO_ger.objeto_custo o"
      " where o.ativo = 1 ";
  if (plano_contas_unificado == 1) {
    // The side's account decides which cost objects it takes: without one there is nothing to offer.
    const db::Value codigo = CodigoDigitado(conta);
    if (codigo.IsNull()) {
      ui::MessageDlg(tipo == "P" ? "Informe a Conta Contábil do Título a Pagar!"
                                 : "Informe a Conta Contábil do Título a Receber!",
                     ui::mtWarning, ui::mbOK);
      if (conta->CanFocus()) conta->SetFocus();
      return;
    }
    // Reloads Q_ContaContabil for this side before it is read below, since the last exit check may
    // have been for the other account.
    verifica_conta_contabil(tipo, codigo.AsFloat());
    // The list is narrowed only when several objects are linked. With one, the method above has
    // already handled it; with none linked there is nothing to filter by.
    if (!Q_ContaContabil.IsEmpty() && Q_ContaContabil.FieldByName("POSSUI_OBJETO_CUSTO").AsFloat() > 1)
      sql += " and o.codigo_objeto_custo in (select x.codigo_objeto_custo from TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO x"
             " where x.codigo_conta_contabil = " +
             std::to_string(Q_ContaContabil.FieldByName("CODIGO_CONTA_CONTABIL").AsInteger()) + ")";
  }
  // The search window is created on first use, owned by the application and shared, so later
  // searches reuse it.
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  // The column numbers follow the select list: the code is column 1 and the description column 2.
  // PesquisaConta selects them the other way round and passes 2, 1, so reordering a select means
  // changing these too.
  const db::Value v = F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch);
  // No choice made: the field and its description stay as they were.
  if (v.IsNull()) return;
  campo->SetText(v.AsString());
  // Setting the text does not trigger the exit check, so it is called here to bring the
  // description in line with the new code.
  SaiObjeto(campo, rotulo);
}

void TF_Fretes_CTRC_Titulo::b_objetoPagarClick(ui::Component*) {
  PesquisaObjeto(edtObjetoPagar, edtContaPagar, "P", lbDescObjetoPagar);
}
void TF_Fretes_CTRC_Titulo::b_objetoReceberClick(ui::Component*) {
  PesquisaObjeto(edtObjetoReceber, edtContaReceber, "R", lbDescObjetoReceber);
}

// Search for the charge type. It needs no filter by account or company, and ends in the same exit
// check as a typed code.
void TF_Fretes_CTRC_Titulo::b_especieClick(ui::Component*) {
  if (edtEspecie->CanFocus()) edtEspecie->SetFocus();
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value v = F_PesquisaGlobal2->Open(
      "select /*PRG# 6758*/ id_especie_cobranca \"Código\", descricao \"Descrição\" from TALVO_FIN.ESPECIE_COBRANCA ", 1,
      2, 1, pgWordSearch);
  if (v.IsNull()) return;
  edtEspecie->SetText(v.AsString());
  edtEspecieExit(edtEspecie);
}

// Search for an account, for either side. Its conditions (active, financial and, with the unified
// chart, a childless account of the company's chart) match what SaiConta examines, so a listed
// account does not bring up that method's warnings.
void TF_Fretes_CTRC_Titulo::PesquisaConta(ui::Edit* campo, ui::Label* rotulo, const std::string& tipo) {
  if (campo->CanFocus()) campo->SetFocus();
  std::string sql =
      "SELECT * FROM (SELECT /*PRG# 6758*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\""
      " FROM TALVO_GER.EMPENHO E JOIN TALVO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
      " WHERE G.TIPO IN ('R', 'I') AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1";
  if (plano_contas_unificado == 1) {
    // The company is a number of the session's own list, written as digits.
    const std::string empresa = std::to_string(static_cast<long long>(lista_->Empresa()));
    sql += " AND EXISTS (SELECT 1 FROM TALVO_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = TO_CHAR(E.CODIGO_EMPENHO)"
           " AND TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"
           " AND (CC.CODIGO_EMPRESA = " + empresa +
           " OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL F"
           " WHERE F.CODIGO_EMPRESA_FILIAL = " + empresa + ")))";
  }
  // The outer select lets the result be sorted by the quoted column alias, which must stay
  // identical to the one given inside.
  sql += ") X ORDER BY \"Código\"";
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value v = F_PesquisaGlobal2->Open(sql, 2, 1, 1, pgWordSearch);
  if (v.IsNull()) return;
  campo->SetText(v.AsString());
  // The full account check runs on the chosen code, so with the unified chart the cost object of
  // this side is refilled, opened or cleared as well.
  SaiConta(campo, rotulo, tipo);
}

void TF_Fretes_CTRC_Titulo::b_contaPagarClick(ui::Component*) { PesquisaConta(edtContaPagar, lbDescContaPagar, "P"); }
void TF_Fretes_CTRC_Titulo::b_contaReceberClick(ui::Component*) {
  PesquisaConta(edtContaReceber, lbDescContaReceber, "R");
}
