/*
 * Builds a dialog that edits one row of a dataset handed over through Liga: company, order
 * category, account number and accounting history, each a code with a search button and a
 * read-only description. A search writes the chosen code into the row and then runs that field's
 * exit handler, which looks up the description; F3 in an edit takes the same path as its button.
 * Saving passes through GravaNomeandoErro, where a database error is worded by the client form and
 * turned into an abort, so the steps after the save do not run.
 */
#include "registry/U_Entidade2ClienteContaCategoria.h"

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/U_Entidade2_Cliente.h"

namespace {
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }
// Null and empty text count alike, so a code that was cleared and one that was never filled are
// handled the same way.
bool Vazio(const db::Value& v) { return v.IsNull() || v.AsString().empty(); }
// A company and its branches (TALVO_FIS.FILIAL under it), on :E.
const char* const kDaEmpresa =
    "(CC.CODIGO_EMPRESA = :E OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA_FILIAL FROM TALVO_FIS.FILIAL F"
    " WHERE F.CODIGO_EMPRESA = :E))";
}  // namespace

TF_Entidade2ClienteContaCategoria::TF_Entidade2ClienteContaCategoria(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_Entidade2ClienteContaCategoria") {
  SetCaption("Conta Categoria");
  SetClientSize(500, 240);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  int y = 8;
  // Builds one code row and hands the edit and its button back through the reference parameters,
  // so each call fills two members. The rows are 44 apart: the labels sit at 8, 52, 96 and 140,
  // and the last edit runs from 156 to 177, inside the client height of 240.
  auto linha = [&](const char* rotulo, const char* nomeEdit, const char* nomeBotao, ui::DBEdit*& edit,
                   ui::SpeedButton*& botao, const char* nomeDescricao) {
    auto* l = new ui::Label(this, std::string("lb") + nomeEdit, corpo);
    l->SetCaption(rotulo);
    l->SetBounds(8, y, 150, 14);
    edit = new ui::DBEdit(this, nomeEdit, corpo);
    edit->SetBounds(8, y + 16, 90, 21);
    botao = new ui::SpeedButton(this, nomeBotao, corpo);
    botao->SetCaption("...");
    botao->SetHint("Pesquisar (F3)");
    botao->SetBounds(100, y + 16, 23, 21);
    // The description edit is kept in no member; Liga finds it again by this name, so the names
    // passed to linha and those in Liga must stay equal.
    auto* d = new ui::DBEdit(this, nomeDescricao, corpo);
    d->SetBounds(126, y + 16, 364, 21);
    d->SetReadOnly(true);
    d->SetTabStop(false);
    y += 44;
  };
  linha("Empresa", "DBEdit4", "b_pesquisaEmpresa", DBEdit4, b_pesquisaEmpresa, "dbRazaoSocialEmpresa");
  linha("Categoria", "DBEdit1", "SpeedButton1", DBEdit1, SpeedButton1, "dbDescCategoria");
  linha("Conta Contábil", "DBEdit2", "SpeedButton2", DBEdit2, SpeedButton2, "dbDescContaContabil");
  linha("Histórico", "DBEdit3", "SpeedButton3", DBEdit3, SpeedButton3, "dbDescHistorico");
  FirstTabField = DBEdit4;
  b_pesquisaEmpresa->OnClick = ui::Handler(this, &TF_Entidade2ClienteContaCategoria::b_pesquisaEmpresaClick);
  DBEdit4->OnExit = ui::Handler(this, &TF_Entidade2ClienteContaCategoria::DBEdit4Exit);
  SpeedButton1->OnClick = ui::Handler(this, &TF_Entidade2ClienteContaCategoria::SpeedButton1Click);
  DBEdit1->OnExit = ui::Handler(this, &TF_Entidade2ClienteContaCategoria::DBEdit1Exit);
  SpeedButton2->OnClick = ui::Handler(this, &TF_Entidade2ClienteContaCategoria::SpeedButton2Click);
  DBEdit2->OnExit = ui::Handler(this, &TF_Entidade2ClienteContaCategoria::DBEdit2Exit);
  SpeedButton3->OnClick = ui::Handler(this, &TF_Entidade2ClienteContaCategoria::SpeedButton3Click);
  DBEdit3->OnExit = ui::Handler(this, &TF_Entidade2ClienteContaCategoria::DBEdit3Exit);
  const std::pair<ui::DBEdit*, ui::SpeedButton*> pares[] = {
      {DBEdit4, b_pesquisaEmpresa}, {DBEdit1, SpeedButton1}, {DBEdit2, SpeedButton2}, {DBEdit3, SpeedButton3}};
  for (const auto& [e, b] : pares) {
    // The button is copied into a plain pointer because a lambda cannot capture a structured
    // binding before C++20.
    ui::SpeedButton* botao = b;
    // F3 respects a disabled button for the company alone; the other three edits open their search
    // even when the button is off.
    const bool soHabilitado = e == DBEdit4;
    e->OnKeyDown = [this, botao, soHabilitado](ui::Component*, int& key, int) {
      if (key != Qt::Key_F3 || (soHabilitado && !botao->Enabled())) return;
      key = 0;
      ui::Dispatch(this, [botao] { botao->OnClick(botao); });
    };
  }
  // The exit rules run before the save so that a code just typed is checked first. A refused save
  // leaves by exception, so Close is not reached.
  B_Grava->OnClick = [this](ui::Component*) {
    ExecutaOnExit();
    GravaNomeandoErro();
    Close();
  };
  // The current row must be stored before Novo starts another; an exception from the save keeps
  // the user on the refused row.
  B_Novo->OnClick = [this](ui::Component*) {
    ExecutaOnExit();
    GravaNomeandoErro();
    Novo();
    RodaShow();
  };
}

void TF_Entidade2ClienteContaCategoria::Liga(db::Query& q) {
  // Binding is done once for a given query; a second call with the same one changes nothing.
  if (DS_ContaCategoria.GetDataSet() == &q) return;
  DS_ContaCategoria.SetDataSet(&q);
  DBEdit4->SetField(ui::BindField(&DS_ContaCategoria, "CODIGO_EMPRESA"));
  DBEdit1->SetField(ui::BindField(&DS_ContaCategoria, "SEQUENCIAL_CATEGORIA_PEDIDO"));
  DBEdit2->SetField(ui::BindField(&DS_ContaCategoria, "NUMERO_CONTA"));
  DBEdit3->SetField(ui::BindField(&DS_ContaCategoria, "CODIGO_HISTORICO"));
  static_cast<ui::DBEdit*>(FindComponent("dbRazaoSocialEmpresa"))
      ->SetField(ui::BindField(&DS_ContaCategoria, "RAZAO_SOCIAL_EMPRESA"));
  static_cast<ui::DBEdit*>(FindComponent("dbDescCategoria"))->SetField(ui::BindField(&DS_ContaCategoria, "DESC_CATEGORIA"));
  static_cast<ui::DBEdit*>(FindComponent("dbDescContaContabil"))
      ->SetField(ui::BindField(&DS_ContaCategoria, "DESC_CONTA_CONTABIL"));
  static_cast<ui::DBEdit*>(FindComponent("dbDescHistorico"))->SetField(ui::BindField(&DS_ContaCategoria, "DESC_HISTORICO"));
}

// Guards the exit handlers, which write descriptions into the row and may do so only in edit or
// insert state. It also answers false while no table is attached.
bool TF_Entidade2ClienteContaCategoria::Editando() const {
  if (!MainTable) return false;
  const auto s = MainTable->State();
  return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

// The company used to look for accounts: the row's own, or the current company when the row is
// meant for any. MainTable must be set; both callers make sure of that beforehand.
db::Value TF_Entidade2ClienteContaCategoria::EmpresaDaLinha() const {
  const db::Value e = MainTable->FieldByName("CODIGO_EMPRESA").Value();
  return Vazio(e) ? db::Value(EmpresaAtual()) : e;
}

// Only a database error is converted; any other exception passes through unchanged. Without an
// open client form no text is shown, but the abort is still raised.
void TF_Entidade2ClienteContaCategoria::GravaNomeandoErro() {
  try {
    Grava();
  } catch (const db::DbError& e) {
    if (F_Entidade2_Cliente) F_Entidade2_Cliente->Q_CategoriaSaidaUpdateError(e.what());
    throw ui::EAbort();
  }
}

// Sends the base class's save hook through the same error wording as the two buttons.
void TF_Entidade2ClienteContaCategoria::ChamaGrava() { GravaNomeandoErro(); }

void TF_Entidade2ClienteContaCategoria::b_pesquisaEmpresaClick(ui::Component*) {
  if (!MainTable) return;
  // Offers the companies the user has permission for and that own at least one account, since a
  // company without accounts would leave the account search with nothing of its own.
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open("SELECT /*PRG #8208*/ E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\""
                                " FROM TALVO_FIS.EMPRESA E WHERE TALVO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1"
                                " AND EXISTS (SELECT 1 FROM TALVO_FIS.CONTA_CONTABIL CC"
                                " WHERE CC.CODIGO_EMPRESA = E.CODIGO_EMPRESA) ORDER BY E.RAZAO_SOCIAL",
                                1, 2, 1, pgWordSearch, "");
  if (v.IsNull()) return;
  // The row must be in edit before the value is set, and the exit handler, which does nothing
  // outside an edit, is then called by hand to bring the description in line with the new code.
  if (!Editando()) MainTable->Edit();
  MainTable->FieldByName("CODIGO_EMPRESA").SetValue(v);
  DBEdit4Exit(DBEdit4);
}

void TF_Entidade2ClienteContaCategoria::DBEdit4Exit(ui::Component*) {
  if (!Editando()) return;
  const db::Value e = MainTable->FieldByName("CODIGO_EMPRESA").Value();
  // A blank company is a valid choice, so its description is emptied instead of being looked up.
  MainTable->FieldByName("RAZAO_SOCIAL_EMPRESA")
      .SetValue(Vazio(e) ? db::Value() : BuscaCampo("TALVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", e));
}

void TF_Entidade2ClienteContaCategoria::SpeedButton1Click(ui::Component*) {
  if (!MainTable) return;
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open("SELECT /*PRG #8208*/ SEQUENCIAL_CATEGORIA_PEDIDO \"Categoria Pedido\","
                                " DESCRICAO \"Descrição\" FROM TALVO_VEN.CATEGORIA_PEDIDO",
                                1, 2, 1, pgWordSearch, "");
  if (v.IsNull()) return;
  if (!Editando()) MainTable->Edit();
  MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetValue(v);
  DBEdit1Exit(DBEdit1);
}

void TF_Entidade2ClienteContaCategoria::DBEdit1Exit(ui::Component*) {
  if (!Editando()) return;
  const db::Value c = MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value();
  if (Vazio(c)) return;
  MainTable->FieldByName("DESC_CATEGORIA")
      .SetValue(BuscaCampo("TALVO_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO", c));
}

void TF_Entidade2ClienteContaCategoria::VerificaContasParametrizadas() {
  const db::Value e = MainTable ? MainTable->FieldByName("CODIGO_EMPRESA").Value() : db::Value();
  // The condition and its parameter are added together, so :E is bound exactly when the text
  // contains it. Without a company the count covers all of them.
  const std::string daEmpresa = Vazio(e) ? "" : " AND CC.CODIGO_EMPRESA = :E";
  db::Params p;
  if (!Vazio(e)) p.push_back({"E", e});
  const db::Value n = Sessao().QueryValue(
      "SELECT COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL CC JOIN TALVO_FIS.CONTA_CONTABIL_CLIENTE CCC"
      " ON CCC.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL WHERE CC.ATIVA = 1"
      " AND TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0" +
          daEmpresa,
      p);
  // This only informs; the account search opens afterwards even when the count is zero.
  if (n.AsInteger() == 0)
    ui::MessageDlg("Atenção: Por favor, parametrizar as contas na tela de \"Parâmetros Contábeis\"", ui::mtInformation,
                   ui::mbOK);
}

void TF_Entidade2ClienteContaCategoria::SpeedButton2Click(ui::Component*) {
  if (!MainTable) return;
  VerificaContasParametrizadas();
  // The company is bound, like the account exit's.
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open(std::string("SELECT /*PRG #8208*/ CC.CONTA \"Conta Contábil\", CC.DESCRICAO_CONTA \"Descrição\","
                                            " CC.CLASSIFICACAO \"Classificação\" FROM TALVO_FIS.CONTA_CONTABIL CC"
                                            " JOIN TALVO_FIS.CONTA_CONTABIL_CLIENTE CCC"
                                            " ON CCC.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL WHERE CC.ATIVA = 1"
                                            " AND TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"
                                            " AND ") +
                                    kDaEmpresa + " ORDER BY CC.CLASSIFICACAO",
                                1, 2, 1, pgWordSearch, "", {{"E", EmpresaDaLinha()}});
  if (v.IsNull()) return;
  if (!Editando()) MainTable->Edit();
  MainTable->FieldByName("NUMERO_CONTA").SetValue(v);
  DBEdit2Exit(DBEdit2);
}

// Checks the typed account number against the active accounts of the row's company and its
// branches. A blank number is accepted and clears the description.
void TF_Entidade2ClienteContaCategoria::DBEdit2Exit(ui::Component*) {
  if (!Editando()) return;
  const db::Value numero = MainTable->FieldByName("NUMERO_CONTA").Value();
  if (Vazio(numero)) {
    MainTable->FieldByName("DESC_CONTA_CONTABIL").Clear();
    return;
  }
  // The same number can exist in the company and in a branch; the order by key makes the
  // description come from the same account each time.
  auto q = Sessao().Prepare(std::string("SELECT CC.DESCRICAO_CONTA FROM TALVO_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :C"
                                        " AND CC.ATIVA = 1 AND ") +
                            kDaEmpresa + " ORDER BY CC.CODIGO_CONTA_CONTABIL");
  q.Bind("C", numero);
  q.Bind("E", EmpresaDaLinha());
  if (!q.Step()) {
    ui::MessageDlg("Não foi localizado conta contábil para empresa, ou não existe no Velmorra!", ui::mtWarning, ui::mbOK);
    MainTable->FieldByName("DESC_CONTA_CONTABIL").Clear();
    // Focus goes back to the account before ui::Abort, because nothing after the abort runs. The
    // abort also stops whatever led here, such as a save that ran the exit rules first.
    if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
    ui::Abort();
  }
  MainTable->FieldByName("DESC_CONTA_CONTABIL").SetValue(q.Column(0));
}

void TF_Entidade2ClienteContaCategoria::SpeedButton3Click(ui::Component*) {
  if (!MainTable) return;
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open(" select /*PRG #8208*/ codigo_historico \"Código\", descricao \"Descrição\" from"
                                " TALVO_FIS.historico order by codigo_historico",
                                1, 2, 1, pgWordSearch, "");
  if (v.IsNull()) return;
  if (!Editando()) MainTable->Edit();
  MainTable->FieldByName("CODIGO_HISTORICO").SetValue(v);
  DBEdit3Exit(DBEdit3);
}

void TF_Entidade2ClienteContaCategoria::DBEdit3Exit(ui::Component*) {
  if (!Editando()) return;
  const db::Value h = MainTable->FieldByName("CODIGO_HISTORICO").Value();
  MainTable->FieldByName("DESC_HISTORICO")
      .SetValue(Vazio(h) ? db::Value() : BuscaCampo("TALVO_FIS.HISTORICO", "DESCRICAO", "CODIGO_HISTORICO", h));
}
