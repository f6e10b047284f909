#include "finance/U_Titulo_Pagar_Detalhe_Custo.h"

#include <QString>

#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo = nullptr;

namespace {

constexpr int kF3 = Qt::Key_F3;

std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
bool Vazio(const db::Field& f) { return f.IsNull() || Trim(f.AsString()).empty(); }

void Foca(ui::Control* c) {
  if (c->CanFocus()) c->SetFocus();
}

// Expense commitments that are active and financial.
const char* const kEmpenhoDespesa =
    " FROM TALVO_GER.EMPENHO E JOIN TALVO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
    " WHERE G.TIPO IN ('D', 'I') AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1";

// The cost objects of the session user.
const char* const kObjetosUsuario =
    " SELECT OCF.CODIGO_OBJETO_CUSTO FROM TALVO_GER.OBJETO_CUSTO_FUNCIONARIO OCF"
    "   JOIN TALVO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO WHERE F.USERNAME = :usuario";

}  // namespace

TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Titulo_Pagar_Detalhe_Custo") {
  SetCaption("Distribuição Financeira");
  SetClientSize(560, 360);
  Q_ContaContabil.SetDatabase(&DataModule_Library->Database1);
  Q_ContaContabil.SQL().SetText(
      "SELECT /*PRG #4046*/ E.CODIGO_EMPENHO, CC.POSSUI_CENTRO_CUSTO,"
      " (SELECT COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"
      "   WHERE CO.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,"
      " (SELECT MIN(CO.CODIGO_OBJETO_CUSTO) FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"
      "   WHERE CO.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL"
      "  HAVING COUNT(*) = 1) CODIGO_OBJETO_CUSTO,"
      " CC.CODIGO_CONTA_CONTABIL, CC.CONTA,"
      " (SELECT MIN(O.DESCRICAO) FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"
      "   JOIN TALVO_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO"
      "   WHERE CO.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL HAVING COUNT(*) = 1) DESCRICAO"
      " FROM TALVO_GER.EMPENHO E JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CONTA = TO_CHAR(E.CODIGO_EMPENHO)"
      " WHERE E.CODIGO_EMPENHO = :codigo_empenho"
      "   AND (CC.CODIGO_EMPRESA = :empresa OR CC.CODIGO_EMPRESA IN"
      "        (SELECT FI.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :empresa))");

  auto* corpo = new ui::Panel(this, "Panel1", this);
  corpo->SetAlign(ui::Align::Client);
  corpo->SetBevelOuter(ui::BevelKind::None);
  auto rotulo = [this](const char* nome, const char* texto, QWidget* pai, int x, int y, int w = 90) {
    auto* l = new ui::Label(this, nome, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
    return l;
  };
  auto botao = [this](const char* nome, QWidget* pai, int x, int y) {
    auto* b = new ui::SpeedButton(this, nome, pai);
    b->SetCaption("...");
    b->SetBounds(x, y, 22, 21);
    return b;
  };
  rotulo("Label1", "Valor", corpo, 12, 12);
  DBEdit1 = new ui::DBEdit(this, "DBEdit1", corpo);
  DBEdit1->SetBounds(12, 28, 110, 21);
  rotulo("Label5", "Distribuído", corpo, 150, 12);
  DBText13 = new ui::DBText(this, "DBText13", corpo);
  DBText13->SetBounds(150, 31, 110, 15);
  rotulo("Label6", "A Distribuir", corpo, 280, 12);
  DBText12 = new ui::DBText(this, "DBText12", corpo);
  DBText12->SetBounds(280, 31, 110, 15);
  GroupBox1 = new ui::GroupBox(this, "GroupBox1", corpo);
  GroupBox1->SetCaption("Destino");
  GroupBox1->SetBounds(8, 58, 544, 110);
  Label3 = rotulo("Label3", "Empenho", GroupBox1->Widget(), 10, 22, 100);
  DBEdit3 = new ui::DBEdit(this, "DBEdit3", GroupBox1->Widget());
  DBEdit3->SetBounds(112, 18, 90, 21);
  b_empenho = botao("b_empenho", GroupBox1->Widget(), 204, 18);
  DBText2 = new ui::DBText(this, "DBText2", GroupBox1->Widget());
  DBText2->SetBounds(232, 21, 300, 15);
  rotulo("Label2", "Objeto Custo", GroupBox1->Widget(), 10, 50, 100);
  DBEdit2 = new ui::DBEdit(this, "DBEdit2", GroupBox1->Widget());
  DBEdit2->SetBounds(112, 46, 90, 21);
  b_objeto = botao("b_objeto", GroupBox1->Widget(), 204, 46);
  DBText1 = new ui::DBText(this, "DBText1", GroupBox1->Widget());
  DBText1->SetBounds(232, 49, 300, 15);
  L_Conta_Contabil = rotulo("L_Conta_Contabil", "", GroupBox1->Widget(), 112, 78, 420);
  rotulo("Label4", "Observaçâo", corpo, 12, 176);
  DBMemo1 = new ui::DBMemo(this, "DBMemo1", corpo);
  DBMemo1->SetBounds(12, 192, 536, 90);
  DBMemo1->SetMaxLength(500);
  Panelhistorico = new ui::Panel(this, "Panelhistorico", corpo);
  Panelhistorico->SetBounds(8, 288, 544, 40);
  Panelhistorico->SetBevelOuter(ui::BevelKind::None);
  rotulo("Label7", "Histórico Contábil", Panelhistorico, 4, 12, 104);
  DBEdit4 = new ui::DBEdit(this, "DBEdit4", Panelhistorico);
  DBEdit4->SetBounds(112, 8, 90, 21);
  btn_historico = botao("btn_historico", Panelhistorico, 204, 8);
  DBText4 = new ui::DBText(this, "DBText4", Panelhistorico);
  DBText4->SetBounds(232, 11, 300, 15);

  OnShow = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Custo::FormShow);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  B_Grava->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick);
  Grava1->OnClick = [this](ui::Component*) { B_Grava->Click(); };
  b_empenho->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick);
  b_objeto->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick);
  btn_historico->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick);
  DBEdit3->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit);
  DBEdit2->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit);
  DBEdit4->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit);
  struct Tecla {
    ui::DBEdit* edit;
    ui::SpeedButton* botao;
  };
  for (const Tecla& t : {Tecla{DBEdit3, b_empenho}, Tecla{DBEdit2, b_objeto}, Tecla{DBEdit4, btn_historico}}) {
    ui::SpeedButton* b = t.botao;
    t.edit->OnKeyDown = [b](ui::Component*, int& k, int) {
      if (k == kF3 && b->Enabled()) b->Click();
    };
  }
  F_Titulo_Pagar_Detalhe_Custo = this;
}

TF_Titulo_Pagar_Detalhe_Custo::~TF_Titulo_Pagar_Detalhe_Custo() {
  if (F_Titulo_Pagar_Detalhe_Custo == this) F_Titulo_Pagar_Detalhe_Custo = nullptr;
}

void TF_Titulo_Pagar_Detalhe_Custo::LigaDados(db::DataSource* custos, db::DataSource* totais) {
  DBEdit1->SetField(ui::BindField(custos, "VALOR"));
  DBEdit3->SetField(ui::BindField(custos, "CODIGO_EMPENHO"));
  DBText2->SetField(ui::BindField(custos, "DESCRICAO_EMPENHO"));
  DBEdit2->SetField(ui::BindField(custos, "CODIGO_OBJETO_CUSTO"));
  DBText1->SetField(ui::BindField(custos, "DESCRICAO_OBJETO_CUSTO"));
  DBMemo1->SetField(ui::BindField(custos, "OBSERVACAO"));
  DBEdit4->SetField(ui::BindField(custos, "CODIGO_HISTORICO"));
  DBText4->SetField(ui::BindField(custos, "DESCRICAO_HISTORICO"));
  DBText13->SetField(ui::BindField(totais, "VALOR_DISTRIBUIDO"));
  DBText12->SetField(ui::BindField(totais, "A_DISTRIBUIR"));
}

TF_Titulo_Pagar_Detalhe* TF_Titulo_Pagar_Detalhe_Custo::Detalhe() const {
  if (auto* d = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(Owner())) return d;
  return F_Titulo_Pagar_Detalhe;
}

db::Query& TF_Titulo_Pagar_Detalhe_Custo::Linhas() const { return Detalhe()->Q_Custo_Titulo_Pagar; }

db::Value TF_Titulo_Pagar_Detalhe_Custo::Empresa() const {
  return Detalhe()->MainTable->FieldByName("CODIGO_EMPRESA").Value();
}

void TF_Titulo_Pagar_Detalhe_Custo::FormShow(ui::Component* sender) {
  FirstTabField = DBEdit1;
  TF_DetailGrid2::FormShow(sender);
  TF_Titulo_Pagar_Detalhe* d = Detalhe();
  TF_Titulo_Pagar* lista = d->Lista();
  const bool devolucao = lista && lista->utiliza_devolucao == 1;
  B_Grava->SetEnabled(true);
  Grava1->Enabled = true;
  B_Novo->SetEnabled(!devolucao);
  const db::Value unificado = LeConfiguracao("plano_contas_unificado");
  plano_contas_unificado = unificado.IsNull() ? 0 : unificado.AsInteger();
  db::Query& q = Linhas();
  const bool travada = q.FieldByName("ORIGEM").AsString() == "A";
  for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit3, DBEdit2, b_objeto, b_empenho}) c->SetEnabled(!travada);
  if (q.State() == db::DataSetState::Insert)
    L_Conta_Contabil->SetCaption("");
  else
    DBEdit2Exit(DBEdit2);
  if (q.State() == db::DataSetState::Edit && plano_contas_unificado == 1)
    verifica_conta_contabil(q.FieldByName("CODIGO_EMPENHO").Value());
  Label3->SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
  L_Conta_Contabil->SetVisible(plano_contas_unificado != 1);
  const db::Value historico = DataModule_Library->Database1.Session().QueryValue(
      "SELECT /*PRG #6101*/ MAX(VALOR_N) FROM TALVO_FIS.PARAMETRO_CONTABIL"
      " WHERE NOME = 'p$_visualiza_historico_titulo_pagar'");
  Panelhistorico->SetVisible(!historico.IsNull() && historico.AsFloat() == 1);
  if (d->v_nota_entrada_fechado) {
    HabilitaControles(GroupBox1, false);
    DBEdit1->SetEnabled(false);
    B_Novo->SetEnabled(false);
    B_Grava->SetEnabled(false);
  }
}

void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(const db::Value& codigo_empenho) {
  db::Query& q = Linhas();
  Q_ContaContabil.Close();
  Q_ContaContabil.ParamByName("codigo_empenho").SetValue(codigo_empenho);
  Q_ContaContabil.ParamByName("empresa").SetValue(Empresa());
  Q_ContaContabil.Open();
  if (q.State() != db::DataSetState::Insert && q.State() != db::DataSetState::Edit) q.Edit();
  const double centro = Q_ContaContabil.FieldByName("POSSUI_CENTRO_CUSTO").AsFloat();
  const double objetos = Q_ContaContabil.FieldByName("POSSUI_OBJETO_CUSTO").AsFloat();
  if (centro == 1 && objetos == 1) {
    q.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(Q_ContaContabil.FieldByName("CODIGO_OBJETO_CUSTO").Value());
    q.FieldByName("DESCRICAO_OBJETO_CUSTO").SetValue(Q_ContaContabil.FieldByName("DESCRICAO").Value());
    b_objeto->SetEnabled(false);
    DBEdit2->SetReadOnly(true);
  } else if (centro != 0) {
    if (q.FieldByName("ORIGEM").AsString() != "A") {
      b_objeto->SetEnabled(true);
      DBEdit2->SetReadOnly(false);
    }
  } else {
    q.FieldByName("CODIGO_OBJETO_CUSTO").Clear();
    q.FieldByName("DESCRICAO_OBJETO_CUSTO").Clear();
    b_objeto->SetEnabled(false);
    DBEdit2->SetReadOnly(true);
  }
}

std::string TF_Titulo_Pagar_Detalhe_Custo::SqlEmpenhos(bool comCodigo) const {
  std::string sql;
  if (plano_contas_unificado == 1) {
    sql = std::string("SELECT /*PRG #4046*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\"") +
          kEmpenhoDespesa +
          " AND EXISTS (SELECT 1 FROM TALVO_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = TO_CHAR(E.CODIGO_EMPENHO)"
          "   AND TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"
          "   AND (CC.CODIGO_EMPRESA = :empresa OR CC.CODIGO_EMPRESA IN"
          "        (SELECT FI.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :empresa)))";
  } else {
    sql = std::string("SELECT /*PRG #4046*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\"") +
          kEmpenhoDespesa +
          " AND EXISTS (SELECT 1 FROM TALVO_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO"
          "   AND EC.CODIGO_EMPRESA = :empresa AND EC.CODIGO_OBJETO_CUSTO IN (" +
          kObjetosUsuario + "))";
  }
  if (comCodigo) sql += " AND E.CODIGO_EMPENHO = :codigo";
  return sql;
}

std::string TF_Titulo_Pagar_Detalhe_Custo::SqlObjetos(bool comCodigo) const {
  std::string sql = std::string("SELECT /*PRG #4046*/ O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\"") +
                    " FROM TALVO_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN (" +
                    kObjetosUsuario + ")";
  if (plano_contas_unificado == 1) {
    if (Q_ContaContabil.Active() && Q_ContaContabil.FieldByName("POSSUI_OBJETO_CUSTO").AsFloat() > 1)
      sql += " AND O.CODIGO_OBJETO_CUSTO IN (SELECT CO.CODIGO_OBJETO_CUSTO FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"
             "  JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = CO.CODIGO_CONTA_CONTABIL"
             " WHERE CC.CODIGO_CONTA_CONTABIL = :conta AND CC.CONTA = TO_CHAR(:empenho))";
  } else {
    sql += " AND O.CODIGO_OBJETO_CUSTO IN (SELECT EC.CODIGO_OBJETO_CUSTO FROM TALVO_GER.EMPENHO_CONTA EC"
           " WHERE EC.CODIGO_EMPENHO = :empenho AND EC.CODIGO_EMPRESA = :empresa)";
  }
  if (comCodigo) sql += " AND O.CODIGO_OBJETO_CUSTO = :codigo";
  return sql;
}

void TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick(ui::Component*) {
  Foca(DBEdit3);
  const db::Value r = PesquisaGlobal5(GetApplication())
                          .Open(SqlEmpenhos(false), 2, 1, 1, pgWordSearch, "",
                                {{"empresa", Empresa()}, {"usuario", db::Value(Trim(UsuarioAtual()))}});
  if (r.IsNull()) return;
  db::Query& q = Linhas();
  if (q.State() == db::DataSetState::Browse) q.Edit();
  q.FieldByName("CODIGO_EMPENHO").SetValue(r);
  DBEdit3Exit(DBEdit3);
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit(ui::Component*) {
  db::Query& q = Linhas();
  if (!DBEdit3->Enabled() || Vazio(q.FieldByName("CODIGO_EMPENHO"))) return;
  const db::Value codigo = q.FieldByName("CODIGO_EMPENHO").Value();
  if (plano_contas_unificado == 1) verifica_conta_contabil(codigo);
  db::Query c(&DataModule_Library->Database1);
  c.SQL().SetText(SqlEmpenhos(true));
  c.ParamByName("empresa").SetValue(Empresa());
  if (plano_contas_unificado != 1) c.ParamByName("usuario").SetAsString(Trim(UsuarioAtual()));
  c.ParamByName("codigo").SetValue(codigo);
  c.Open();
  if (c.IsEmpty()) {
    ui::MessageDlg(plano_contas_unificado == 1
                       ? "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como "
                         "visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!"
                       : "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar "
                         "ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!",
                   ui::mtWarning, ui::mbOK);
    Foca(DBEdit3);
    ui::Abort();
  }
  if (q.State() == db::DataSetState::Browse) q.Edit();
  q.FieldByName("DESCRICAO_EMPENHO").SetValue(
      BuscaCampo("TALVO_GER.Empenho", "'('||Codigo_Empenho||') '||trim(Descricao)", "Codigo_Empenho", codigo));
}

void TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick(ui::Component*) {
  Foca(DBEdit2);
  db::Query& q = Linhas();
  const db::Value empenho = q.FieldByName("CODIGO_EMPENHO").Value();
  if (plano_contas_unificado == 1) verifica_conta_contabil(empenho);
  db::Params p{{"usuario", db::Value(Trim(UsuarioAtual()))}, {"empenho", empenho}, {"empresa", Empresa()}};
  if (plano_contas_unificado == 1 && Q_ContaContabil.Active())
    p.push_back({"conta", Q_ContaContabil.FieldByName("CODIGO_CONTA_CONTABIL").Value()});
  const db::Value r = PesquisaGlobal5(GetApplication()).Open(SqlObjetos(false), 2, 1, 1, pgWordSearch, "", p);
  if (r.IsNull()) return;
  if (q.State() == db::DataSetState::Browse) q.Edit();
  q.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(r);
  DBEdit2Exit(DBEdit2);
}

void TF_Titulo_Pagar_Detalhe_Custo::DescreveConta() {
  db::Query& q = Linhas();
  const db::Value conta = DataModule_Library->Database1.Session().QueryValue(
      "SELECT /*PRG #4046*/ MIN(CC.CONTA || ' - ' || CC.DESCRICAO_CONTA) FROM TALVO_FIS.CONTA_CONTABIL CC"
      " WHERE CC.CONTA = TALVO_FIN.PROCURA_CONTA_EMPENHO(:empenho, :empresa, :objeto)",
      {{"empenho", q.FieldByName("CODIGO_EMPENHO").Value()},
       {"empresa", Empresa()},
       {"objeto", q.FieldByName("CODIGO_OBJETO_CUSTO").Value()}});
  L_Conta_Contabil->SetCaption(conta.IsNull() ? std::string() : conta.AsString());
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit(ui::Component*) {
  db::Query& q = Linhas();
  if (!DBEdit2->Enabled()) {
    DescreveConta();
    return;
  }
  if (Vazio(q.FieldByName("CODIGO_OBJETO_CUSTO"))) return;
  if (q.State() != db::DataSetState::Insert && q.State() != db::DataSetState::Edit) {
    DescreveConta();
    return;
  }
  const db::Value empenho = q.FieldByName("CODIGO_EMPENHO").Value();
  if (plano_contas_unificado == 1) verifica_conta_contabil(empenho);
  db::Query c(&DataModule_Library->Database1);
  c.SQL().SetText(SqlObjetos(true));
  c.ParamByName("usuario").SetAsString(Trim(UsuarioAtual()));
  c.ParamByName("empenho").SetValue(empenho);
  if (plano_contas_unificado != 1) c.ParamByName("empresa").SetValue(Empresa());
  if (plano_contas_unificado == 1 && Q_ContaContabil.Active() &&
      Q_ContaContabil.FieldByName("POSSUI_OBJETO_CUSTO").AsFloat() > 1)
    c.ParamByName("conta").SetValue(Q_ContaContabil.FieldByName("CODIGO_CONTA_CONTABIL").Value());
  c.ParamByName("codigo").SetValue(q.FieldByName("CODIGO_OBJETO_CUSTO").Value());
  c.Open();
  if (c.IsEmpty()) {
    ui::MessageDlg(plano_contas_unificado == 1
                       ? "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não "
                         "estar ativo ou não pertencer a esta conta contábil! Verifique no cadastro de Conta Contábil!"
                       : "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não "
                         "estar ativo ou não pertencer a este empenho! Verifique no cadastro de empenho!",
                   ui::mtWarning, ui::mbOK);
    Foca(DBEdit2);
    ui::Abort();
  }
  q.FieldByName("DESCRICAO_OBJETO_CUSTO").SetValue(c.Fields(0).Value());
  DescreveConta();
}

void TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick(ui::Component*) {
  Foca(DBEdit4);
  const db::Value r = PesquisaGlobal5(GetApplication())
                          .Open("SELECT /*PRG #6101*/ CODIGO_HISTORICO \"Código\", DESCRICAO \"Descrição\""
                                " FROM TALVO_FIS.HISTORICO ORDER BY DESCRICAO",
                                1, 2, 1, pgWordSearch, "", {});
  if (r.IsNull()) return;
  db::Query& q = Linhas();
  if (q.State() == db::DataSetState::Browse) q.Edit();
  q.FieldByName("CODIGO_HISTORICO").SetValue(r);
  q.FieldByName("ID_HISTORICO").SetValue(BuscaCampo("TALVO_FIS.HISTORICO", "ID_HISTORICO", "CODIGO_HISTORICO", r));
  DBEdit4Exit(DBEdit4);
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit(ui::Component*) {
  db::Query& q = Linhas();
  if (q.State() != db::DataSetState::Insert && q.State() != db::DataSetState::Edit) return;
  const db::Value codigo = q.FieldByName("CODIGO_HISTORICO").Value();
  q.FieldByName("DESCRICAO_HISTORICO")
      .SetValue(Vazio(q.FieldByName("CODIGO_HISTORICO"))
                    ? db::Value()
                    : BuscaCampo("TALVO_FIS.HISTORICO", "DESCRICAO", "CODIGO_HISTORICO", codigo));
}

void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick(ui::Component* sender) {
  db::Query& q = Linhas();
  if (Vazio(q.FieldByName("CODIGO_EMPENHO")) && Trim(DBEdit3->Text()).empty()) {
    ui::MessageDlg("Cadastre um empenho válido!", ui::mtInformation, ui::mbOK);
    Foca(DBEdit3);
    ui::Abort();
  }
  TF_Titulo_Pagar* lista = Detalhe()->Lista();
  if (lista && lista->utiliza_devolucao == 1) {
    try {
      if (q.State() == db::DataSetState::Insert || q.State() == db::DataSetState::Edit) q.Post();
      q.ApplyUpdates();
    } catch (...) {
      if (q.State() == db::DataSetState::Browse && !q.IsEmpty()) q.Edit();
      throw;
    }
    Close();
    return;
  }
  TF_DetailGrid2::B_GravaClick(sender);
}

void TF_Titulo_Pagar_Detalhe_Custo::FormClose(ui::Component* sender, ui::CloseAction& action) {
  TF_Titulo_Pagar_Detalhe* d = Detalhe();
  TF_Titulo_Pagar* lista = d->Lista();
  db::Query& q = Linhas();
  if (lista && lista->utiliza_devolucao == 1) {
    if (q.UpdatesPending() || DadosAlterados(&q)) {
      if (ui::MessageDlg("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
        if (q.State() == db::DataSetState::Insert || q.State() == db::DataSetState::Edit) q.Post();
        q.ApplyUpdates();
      } else if (q.State() == db::DataSetState::Insert || q.State() == db::DataSetState::Edit) {
        q.Cancel();
      }
    }
  } else {
    TDetailGridBase::FormClose(sender, action);
    if (action == ui::CloseAction::None) return;
  }
  d->ReabreTotalCusto();
}
