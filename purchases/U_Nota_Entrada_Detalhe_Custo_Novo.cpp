/*
 * Edits one row of a purchase invoice's cost distribution: commitment, cost object, account and
 * value. The row, its totals and the invoice belong to the invoice screen in Nota. The setting
 * plano_contas_unificado, read at each showing, picks the mode: unified, the commitment's code is
 * also the account's number and verifica_conta_contabil derives account and cost object from it;
 * otherwise PropoeConta proposes an account. The exit handlers check a code, fill in its
 * description, or warn, return the focus and abort; the search buttons store the chosen code and
 * call the same exits.
 */
#include "purchases/U_Nota_Entrada_Detalhe_Custo_Novo.h"

#include <QColor>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "purchases/CamposNota.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

TF_Nota_Entrada_Detalhe_Custo_Novo* F_Nota_Entrada_Detalhe_Custo_Novo = nullptr;

namespace {

using campos_nota::Num;
using campos_nota::Texto;
using campos_nota::Valor;
using T = TF_Nota_Entrada_Detalhe_Custo_Novo;

db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }

// The invoice's company, or one whose branch it is.
std::string Empresa(const std::string& coluna) {
  // Starts with a space and is bracketed, so it can be appended right after AND without its OR
  // reaching the caller's other conditions. Example: for an invoice of company 2, a branch of
  // company 1, rows of both 2 and 1 pass.
  return " (" + coluna + " = :empresa OR " + coluna +
         " IN (SELECT FI.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :empresa))";
}

// A last-level account: the chart's routine finds no child of it.
std::string Folha(const std::string& chave) {
  return " TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(" + chave + ") = 0";
}

void Aviso(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, ui::mbOK); }

// The search form is a shared global, created on first use; each lookup sets its query and options
// again.
TF_PesquisaGlobal& Pesquisa(ui::Component* tela) {
  if (!F_PesquisaGlobal) F_PesquisaGlobal = tela->GetApplication()->CreateForm<TF_PesquisaGlobal>();
  return *F_PesquisaGlobal;
}

// Runs a lookup with the dialog's values bound; Null when nothing was chosen.
db::Value Escolhe(ui::Component* tela, const std::string& sql, const db::Params& valores) {
  TF_PesquisaGlobal& p = Pesquisa(tela);
  p.Query.Close();
  p.Query.SQL().SetText(sql);
  // The values passed cover several statements, so names this one lacks are skipped. The
  // :wordsearch text is not among them.
  for (const db::Param& x : valores)
    if (db::QueryParam* q = p.Query.Params().FindParam(x.name)) q->SetValue(x.value);
  // SqlEmpenho and SqlObjeto list the description first and the code second; the code is the
  // result wanted.
  p.ResultField = 2;
  p.WordSearch = true;
  return p.Open();
}

}  // namespace

// nota is dereferenced here for the bindings and later by the handlers, so it may not be null and
// has to outlive this form.
T::TF_Nota_Entrada_Detalhe_Custo_Novo(ui::Component* owner, TF_Nota_Entrada_Detalhe_Novo* nota)
    : TF_DetailGrid2(owner, "F_Nota_Entrada_Detalhe_Custo_Novo"), Nota(nota) {
  SetCaption("Detalhes Distribuição Financeira");
  SetClientSize(560, 236);
  auto* painel = new ui::Panel(this, "Panel1", this);
  painel->SetAlign(ui::Align::Client);
  const auto rotulo = [this](const char* nome, const char* texto, ui::Control* pai, int x, int y) {
    auto* l = new ui::Label(this, nome, pai->Widget());
    l->SetCaption(texto);
    l->SetBounds(x, y, 110, 16);
    return l;
  };
  const auto edit = [this](ui::DBEdit*& e, const char* nome, ui::Control* pai, int x, int y, int w) {
    e = new ui::DBEdit(this, nome, pai->Widget());
    e->SetBounds(x, y, w, 22);
  };
  const auto botao = [this](ui::SpeedButton*& b, const char* nome, ui::Control* pai, int x, int y) {
    b = new ui::SpeedButton(this, nome, pai->Widget());
    b->SetCaption("...");
    b->SetBounds(x, y, 22, 22);
  };
  rotulo("lblDistribuido", "Distribuído R$ ", painel, 8, 10);
  edit(edtDistribuido, "edtDistribuido", painel, 110, 6, 110);
  rotulo("lblADistribuir", "A Distribuir R$ ", painel, 240, 10);
  edit(edtADistribuir, "edtADistribuir", painel, 340, 6, 110);
  // The two totals come from the invoice screen's DS_Total_Custo and are only shown here.
  for (ui::DBEdit* e : {edtDistribuido, edtADistribuir}) {
    e->SetReadOnly(true);
    e->SetTabStop(false);
  }
  GroupBox1 = new ui::GroupBox(this, "GroupBox1", painel->Widget());
  GroupBox1->SetCaption("Destino");
  GroupBox1->SetBounds(8, 36, 544, 112);
  lblEmpenho = rotulo("lblEmpenho", "Empenho", GroupBox1, 8, 24);
  edit(DBEdit2, "DBEdit2", GroupBox1, 110, 20, 80);
  botao(b_empenho, "b_empenho", GroupBox1, 192, 20);
  edit(DBEdit_DescricaoEmpenho, "DBEdit_DescricaoEmpenho", GroupBox1, 218, 20, 318);
  rotulo("lblObjetoCusto", "Objeto Custo", GroupBox1, 8, 52);
  edit(DBEdit1, "DBEdit1", GroupBox1, 110, 48, 80);
  botao(b_ObjetoCusto, "b_ObjetoCusto", GroupBox1, 192, 48);
  edit(DBEdit_DescricaoObjeto, "DBEdit_DescricaoObjeto", GroupBox1, 218, 48, 318);
  // The account has a panel of its own so that FormShowCusto can hide label, input and button
  // together in unified mode.
  pnlConta = new ui::Panel(this, "pnlConta", GroupBox1->Widget());
  pnlConta->SetBounds(2, 74, 540, 30);
  pnlConta->SetBevelOuter(ui::BevelKind::None);
  rotulo("lblConta", "Conta Contábil", pnlConta, 6, 6);
  edit(DBEdit3, "DBEdit3", pnlConta, 108, 2, 80);
  botao(b_ContaContabil, "b_ContaContabil", pnlConta, 190, 2);
  edit(DBEdit_DescricaoConta, "DBEdit_DescricaoConta", pnlConta, 216, 2, 318);
  for (ui::DBEdit* d : {DBEdit_DescricaoEmpenho, DBEdit_DescricaoObjeto, DBEdit_DescricaoConta}) {
    d->SetReadOnly(true);
    d->SetTabStop(false);
  }
  pnlValor = new ui::Panel(this, "pnlValor", painel->Widget());
  pnlValor->SetBounds(8, 154, 544, 32);
  pnlValor->SetBevelOuter(ui::BevelKind::None);
  rotulo("lblValor", "Valor", pnlValor, 0, 8);
  edit(DBEdit4, "DBEdit4", pnlValor, 102, 4, 110);

  // Finds the account whose number equals the commitment's code and tells whether it has a cost
  // centre and how many cost objects are linked to it. CODIGO_OBJETO_CUSTO is filled only when
  // exactly one is linked; DESCRICAO is that of the lowest code even with several, so it means
  // something only together with a count of 1.
  Q_ContaContabil.SetDatabase(&DataModule_Library->Database1);
  Q_ContaContabil.Name = "Q_ContaContabil";
  Q_ContaContabil.SQL().SetText(
      "SELECT /*PRG #1754*/ NVL(CC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,"
      "       (SELECT COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
      "         WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,"
      "       CASE WHEN (SELECT COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
      "                   WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) = 1"
      "            THEN (SELECT MIN(X.CODIGO_OBJETO_CUSTO) FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
      "                   WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) END CODIGO_OBJETO_CUSTO,"
      "       (SELECT O.DESCRICAO FROM TALVO_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO ="
      "          (SELECT MIN(X.CODIGO_OBJETO_CUSTO) FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
      "            WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL)) DESCRICAO,"
      "       CC.CODIGO_CONTA_CONTABIL, CC.CONTA"
      "  FROM TALVO_GER.EMPENHO P"
      "  JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CONTA = TO_CHAR(P.CODIGO_EMPENHO)"
      " WHERE P.CODIGO_EMPENHO = :codigo_empenho AND" +
      Empresa("CC.CODIGO_EMPRESA"));

  FirstTabField = DBEdit4;
  OnShow = ui::Handler(this, &T::FormShowCusto);
  DBEdit2->OnEnter = ui::Handler(this, &T::DBEdit2Enter);
  DBEdit2->OnExit = ui::Handler(this, &T::DBEdit2Exit);
  DBEdit1->OnExit = ui::Handler(this, &T::DBEdit1Exit);
  DBEdit3->OnExit = ui::Handler(this, &T::DBEdit3Exit);
  b_empenho->OnClick = ui::Handler(this, &T::b_empenhoClick);
  b_ObjetoCusto->OnClick = ui::Handler(this, &T::b_ObjetoCustoClick);
  b_ContaContabil->OnClick = ui::Handler(this, &T::b_ContaContabilClick);
  // The button pointer is copied into the handler because the loop's own binding is gone when the
  // key is pressed. Testing Enabled matters for the cost object, whose button
  // verifica_conta_contabil switches off.
  for (auto [e, b] : {std::pair{DBEdit2, b_empenho}, std::pair{DBEdit1, b_ObjetoCusto}, std::pair{DBEdit3, b_ContaContabil}})
    e->OnKeyDown = [b = b](ui::Component*, int& key, int) {
      if (key == Qt::Key_F3 && b->Enabled()) b->Click();
    };

  db::DataSource* linha = &nota->DS_DistribuicaoCusto;
  DBEdit2->SetField(ui::BindField(linha, "CODIGO_EMPENHO"));
  DBEdit_DescricaoEmpenho->SetField(ui::BindField(linha, "DESCRICAO_EMPENHO"));
  DBEdit1->SetField(ui::BindField(linha, "CODIGO_OBJETO_CUSTO"));
  DBEdit_DescricaoObjeto->SetField(ui::BindField(linha, "DESCRICAO_OBJETO_CUSTO"));
  DBEdit3->SetField(ui::BindField(linha, "CONTA"));
  DBEdit_DescricaoConta->SetField(ui::BindField(linha, "DESCRICAO_CONTA_CONTABIL"));
  DBEdit4->SetField(ui::BindField(linha, "VALOR"));
  edtDistribuido->SetField(ui::BindField(&nota->DS_Total_Custo, "VALOR_DISTRIBUIDO"));
  edtADistribuir->SetField(ui::BindField(&nota->DS_Total_Custo, "A_DISTRIBUIR"));
}

T::~TF_Nota_Entrada_Detalhe_Custo_Novo() {
  // The global is cleared only if it still points to this instance, so destroying one form does
  // not lose another.
  if (F_Nota_Entrada_Detalhe_Custo_Novo == this) F_Nota_Entrada_Detalhe_Custo_Novo = nullptr;
}

db::DataSet& T::Linha() const { return Nota->Q_DistribuicaoCusto; }

// Run before each write to the row: one being browsed enters Edit, one already in Edit or Insert
// keeps its state.
void T::Edita() {
  db::DataSet& l = Linha();
  if (l.State() != db::DataSetState::Edit && l.State() != db::DataSetState::Insert) l.Edit();
}

// Looks at the first letter only: C, F or R count as closed and an empty status as open. This is
// wider than the F alone that makes FormShowCusto disable the inputs.
bool T::Fechada() const {
  const std::string s = Texto(Nota->MainTable, "SITUACAO");
  return !s.empty() && std::string("CFR").find(s[0]) != std::string::npos;
}

void T::FormShowCusto(ui::Component* sender) {
  db::DataSet& l = Linha();
  FirstTabField = DBEdit4;
  // Both start equal, so that an existing row is not taken for one whose commitment was changed.
  old_conta = new_conta = Num(&l, "CODIGO_EMPENHO");
  const std::string situacao = Texto(Nota->MainTable, "SITUACAO").substr(0, 1);
  // An earlier showing may have disabled the panels. They are enabled before the inherited
  // FormShow and the focus call, as a control in a disabled panel cannot take the focus.
  if (!Fechada()) {
    pnlValor->SetEnabled(true);
    GroupBox1->SetEnabled(true);
  }
  TF_DetailGrid2::FormShow(sender);
  // The exit handlers do nothing until this is set, so focus moves during the first showing
  // trigger no check or warning.
  if (!vchecaFormShow) {
    if (Visible() && DBEdit4->CanFocus()) DBEdit4->SetFocus();
    vchecaFormShow = true;
  }
  plano_contas_unificado = static_cast<int>(Num(LeConfiguracao("plano_contas_unificado")));
  const bool unificado = plano_contas_unificado == 1;
  // For an existing row this only loads the account's data and locks or opens the cost object: the
  // codes are still equal, so no field is written. A new row is left out because there it would
  // write at once.
  if (l.State() != db::DataSetState::Insert && unificado) verifica_conta_contabil(Valor(&l, "CODIGO_EMPENHO"));
  lblEmpenho->SetCaption(unificado ? "Conta Contábil" : "Empenho");
  pnlConta->SetVisible(!unificado);
  const bool fechada = situacao == "F";
  // Done after the inherited FormShow, so the disabled state set here for status F is the one that
  // stays.
  if (fechada) {
    pnlValor->SetEnabled(false);
    GroupBox1->SetEnabled(false);
  }
  B_Novo->SetEnabled(!fechada);
  B_Grava->SetEnabled(!fechada);
}

// Reloads the account's data for the given commitment code, then settles account and cost object
// from it. DBEdit1Exit and b_ObjetoCustoClick also call it for the reload alone, since SqlObjeto
// and Parametros depend on Q_ContaContabil.
void T::verifica_conta_contabil(const db::Value& conta) {
  Q_ContaContabil.Close();
  Q_ContaContabil.ParamByName("codigo_empenho").SetValue(conta);
  Q_ContaContabil.ParamByName("empresa").SetValue(Valor(Nota->MainTable, "CODIGO_EMPRESA"));
  Q_ContaContabil.Open();
  // Comes after the query is opened, so a closed invoice still has the account's data loaded but
  // its row and inputs stay untouched.
  if (Fechada()) return;
  db::DataSet& l = Linha();
  // True for a new row, or when the commitment differs from the one held on entering the field.
  // With old_conta 3110, typing 3120 rewrites the dependent fields, while tabbing over 3110 keeps
  // what the row already has.
  const bool repontada = l.State() == db::DataSetState::Insert ||
                         (l.State() == db::DataSetState::Edit && new_conta != old_conta);
  if (repontada) {
    Edita();
    // In unified mode the account's number is the commitment's code as text.
    l.FieldByName("CONTA").SetValue(conta.IsNull() ? db::Value() : db::Value(conta.AsString()));
  }
  const double centro = Num(&Q_ContaContabil, "POSSUI_CENTRO_CUSTO");
  // With a cost centre and exactly one linked object there is nothing to choose: the object is
  // filled in and its input locked.
  if (centro == 1 && Num(&Q_ContaContabil, "POSSUI_OBJETO_CUSTO") == 1) {
    if (repontada) {
      l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(Valor(&Q_ContaContabil, "CODIGO_OBJETO_CUSTO"));
      l.FieldByName("DESCRICAO_OBJETO_CUSTO").SetValue(Valor(&Q_ContaContabil, "DESCRICAO"));
    }
    DBEdit1->SetReadOnly(true);
    b_ObjetoCusto->SetEnabled(false);
  } else if (centro != 0) {
    // None or several objects linked: the clerk chooses, and SqlObjeto narrows the choice to the
    // account's objects when there are several.
    DBEdit1->SetReadOnly(false);
    b_ObjetoCusto->SetEnabled(true);
  } else {
    // Without a cost centre the row may not keep an object from the previous account, so it is
    // cleared and the input locked.
    if (repontada) {
      l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(db::Value());
      l.FieldByName("DESCRICAO_OBJETO_CUSTO").SetValue(db::Value());
    }
    DBEdit1->SetReadOnly(true);
    b_ObjetoCusto->SetEnabled(false);
  }
}

// An extra condition on accounts for invoices with references, empty for other values of
// REFERENCIADA. conta is the name of a column and goes into the text as it is, never a typed
// value. The result starts with AND, so it must follow a complete condition, and the statement
// then needs :nota bound, and :empresa for type 2.
std::string T::Restricao(const std::string& conta) const {
  const int tipo = static_cast<int>(Num(&Nota->Q_VerificaNotasReferenciadas, "REFERENCIADA"));
  // Type 1: only accounts already used in the cost distribution of the invoices this one is
  // related to.
  if (tipo == 1)
    return " AND EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA_CUSTO NC, TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS ND"
           "              WHERE ND.SEQUENCIAL_NOTA_ENTRADA = :nota AND ND.NOTA_ENTRADA_RELACIONADA ="
           " NC.SEQUENCIAL_NOTA_ENTRADA AND NC.CODIGO_CONTA_CONTABIL = " +
           conta + ")";
  // Type 2: only the stock expense accounts set for the family and group of the materials on this
  // invoice.
  if (tipo == 2)
    return " AND EXISTS (SELECT 1 FROM TALVO_MAT.ITEM_ENTRADA IE, TALVO_MAT.MATERIAL MT, TALVO_MAT.GRUPO_CONTA_CONTABIL GC"
           "              WHERE IE.SEQUENCIAL_NOTA_ENTRADA = :nota AND MT.CODIGO_MATERIAL = IE.CODIGO_MATERIAL"
           "                AND GC.CODIGO_FAMILIA = MT.CODIGO_FAMILIA AND GC.CODIGO_GRUPO = MT.CODIGO_GRUPO"
           "                AND GC.CONTA_DESPESA_ESTOQUE = " +
           conta + " AND" + Empresa("GC.CODIGO_EMPRESA") + ")";
  return {};
}

// One set for the statements built here, each of which uses just some of the names; a new
// parameter in one of the builders has to be added here too. conta_contabil comes from
// Q_ContaContabil, so verifica_conta_contabil has to run before a statement that uses it.
db::Params T::Parametros() const {
  const db::DataSet* l = &Linha();
  return {{"empenho", Valor(l, "CODIGO_EMPENHO")},
          {"objeto_custo", Valor(l, "CODIGO_OBJETO_CUSTO")},
          {"empresa", Valor(Nota->MainTable, "CODIGO_EMPRESA")},
          {"nota", Valor(Nota->MainTable, "SEQUENCIAL_NOTA_ENTRADA")},
          {"conta_contabil", Valor(&Q_ContaContabil, "CODIGO_CONTA_CONTABIL")},
          {"usuario", db::Value(UsuarioAtual())}};
}

std::string T::SqlEmpenho(bool unificado, bool pesquisa) const {
  // The search and the exit's check differ only in this condition, so a commitment picked from the
  // list passes the check under the same rules.
  const std::string codigo = pesquisa ? " UPPER(P.DESCRICAO) LIKE :wordsearch" : " P.CODIGO_EMPENHO = :empenho";
  // Unified: the commitment needs a last-level account with its own code as number (4101 matches
  // '4101') in the invoice's company, or in one it is a branch of.
  if (unificado)
    return "SELECT /*PRG #1754*/ DISTINCT P.DESCRICAO \"Descrição\", P.CODIGO_EMPENHO \"Conta Contábil\""
           "  FROM TALVO_GER.EMPENHO P"
           "  JOIN TALVO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = P.CODIGO_GRUPO_EMPENHO"
           "  JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CONTA = TO_CHAR(P.CODIGO_EMPENHO)"
           " WHERE G.TIPO IN ('D', 'I') AND P.ATIVO = 1 AND P.TIPO_EMPENHO_FINANCEIRO = 1 AND" +
           codigo + " AND" + Empresa("CC.CODIGO_EMPRESA") + " AND" + Folha("CC.CODIGO_CONTA_CONTABIL") +
           Restricao("CC.CODIGO_CONTA_CONTABIL");
  // Separate charts: the user needs a cost object that is linked to the commitment in the
  // invoice's company. Several such objects would repeat the commitment, hence the DISTINCT.
  return "SELECT /*PRG #1754*/ DISTINCT P.DESCRICAO \"Descrição\", P.CODIGO_EMPENHO \"Código Empenho\""
         "  FROM TALVO_GER.OBJETO_CUSTO_FUNCIONARIO O, TALVO_RH.FUNCIONARIO F, TALVO_GER.EMPENHO_CONTA E,"
         "       TALVO_GER.EMPENHO P, TALVO_GER.GRUPO_EMPENHO G"
         " WHERE F.CODIGO_FUNCIONARIO = O.CODIGO_FUNCIONARIO AND F.USERNAME = :usuario"
         "   AND E.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND E.CODIGO_EMPRESA = :empresa"
         "   AND P.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND G.CODIGO_GRUPO_EMPENHO = P.CODIGO_GRUPO_EMPENHO"
         "   AND G.TIPO IN ('D', 'I') AND P.ATIVO = 1 AND P.TIPO_EMPENHO_FINANCEIRO = 1 AND" +
         codigo;
}

std::string T::SqlObjeto(bool unificado, double objetosDaConta, bool pesquisa) const {
  std::string s =
      // The lookup lists the two columns; the exit also reads whether the object is active.
      std::string("SELECT /*PRG #1754*/ DISTINCT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\"") +
      (pesquisa ? "" : ", O.ATIVO") +
      "  FROM TALVO_GER.OBJETO_CUSTO O, TALVO_GER.OBJETO_CUSTO_FUNCIONARIO C, TALVO_RH.FUNCIONARIO F"
      " WHERE O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO AND F.CODIGO_FUNCIONARIO = C.CODIGO_FUNCIONARIO"
      "   AND F.USERNAME = :usuario AND";
  // The exact check leaves ATIVO out of the condition and returns it as a column, so that
  // DBEdit1Exit can tell an inactive object from an unknown or forbidden one.
  s += pesquisa ? " O.ATIVO = 1 AND UPPER(O.DESCRICAO) LIKE :wordsearch" : " O.CODIGO_OBJETO_CUSTO = :objeto_custo";
  // Separate charts accept only objects linked to the commitment in the company. Unified, the
  // account's links limit the choice only when there is more than one; with none linked, what the
  // user is allowed decides alone.
  if (!unificado)
    s += " AND EXISTS (SELECT 1 FROM TALVO_GER.EMPENHO_CONTA E WHERE E.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO"
         "              AND E.CODIGO_EMPENHO = :empenho AND E.CODIGO_EMPRESA = :empresa)";
  else if (objetosDaConta > 1)
    s += " AND EXISTS (SELECT 1 FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE X.CODIGO_OBJETO_CUSTO ="
         " O.CODIGO_OBJETO_CUSTO AND X.CODIGO_CONTA_CONTABIL = :conta_contabil)";
  return s;
}

std::string T::SqlContaPesquisa() const {
  return "SELECT /*PRG #1754*/ CC.CONTA \"Conta\", CC.CLASSIFICACAO \"Classificação\","
         " CC.DESCRICAO_CONTA \"Descrição\" FROM TALVO_FIS.CONTA_CONTABIL CC"
         " WHERE CC.ATIVA = 1 AND UPPER(CC.DESCRICAO_CONTA) LIKE :wordsearch AND" +
         Empresa("CC.CODIGO_EMPRESA") + " AND" + Folha("CC.CODIGO_CONTA_CONTABIL") +
         Restricao("CC.CODIGO_CONTA_CONTABIL") + " ORDER BY CC.CLASSIFICACAO";
}

// Remembers the commitment before it is edited, for verifica_conta_contabil to tell a real change
// from a mere pass through the field.
void T::DBEdit2Enter(ui::Component*) { old_conta = Num(&Linha(), "CODIGO_EMPENHO"); }

void T::PropoeConta() {
  // The commitment's own account, else its link in the company for the cost object, else the
  // account whose number is the commitment's code.
  const std::string empresa = Empresa("CC.CODIGO_EMPRESA");
  // ORDEM ranks the three sources and only the first row is read, so an account of the
  // commitment's own wins over one that merely has its number. The second source applies only when
  // the commitment has no account of its own. An empty cost object needs IS NULL in the text,
  // because "= :objeto_custo" with a null matches no row.
  std::string sql =
      "SELECT /*PRG #1754*/ CONTA FROM ("
      "SELECT 1 ORDEM, CC.CONTA FROM TALVO_GER.EMPENHO P"
      "  JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = P.CODIGO_CONTA_CONTABIL"
      " WHERE P.CODIGO_EMPENHO = :empenho" +
      Restricao("CC.CODIGO_CONTA_CONTABIL") +
      " UNION ALL SELECT 2, CC.CONTA FROM TALVO_GER.EMPENHO P"
      "  JOIN TALVO_GER.EMPENHO_CONTA EC ON EC.CODIGO_EMPENHO = P.CODIGO_EMPENHO"
      "  JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = EC.CODIGO_CONTA_CONTABIL"
      " WHERE P.CODIGO_EMPENHO = :empenho AND P.CODIGO_CONTA_CONTABIL IS NULL AND EC.CODIGO_EMPRESA = :empresa"
      "   AND EC.CODIGO_OBJETO_CUSTO " +
      std::string(Linha().FieldByName("CODIGO_OBJETO_CUSTO").IsNull() ? "IS NULL" : "= :objeto_custo") +
      Restricao("CC.CODIGO_CONTA_CONTABIL") +
      " UNION ALL SELECT 3, CC.CONTA FROM TALVO_FIS.CONTA_CONTABIL CC"
      " WHERE CC.CONTA = :numero AND" +
      empresa + Restricao("CC.CODIGO_CONTA_CONTABIL") + ") X ORDER BY ORDEM";
  auto st = Base().Prepare(sql);
  db::Params p = Parametros();
  // Bound as text, since CONTA is a text column; only this statement uses the name.
  p.push_back({"numero", db::Value(Texto(&Linha(), "CODIGO_EMPENHO"))});
  st.BindAll(p);
  // With no proposal the account already in the row stays.
  if (!st.Step()) return;
  Edita();
  Linha().FieldByName("CONTA").SetValue(st.Column(0));
  // The first two sources do not test whether the account is active or last-level; this exit does.
  // It also fills in the account's code and description, and may abort the caller.
  DBEdit3Exit(DBEdit3);
}

void T::DBEdit2Exit(ui::Component*) {
  if (!vchecaFormShow) return;
  db::DataSet& l = Linha();
  // Has to be set before verifica_conta_contabil, which compares it with old_conta.
  new_conta = Num(&l, "CODIGO_EMPENHO");
  if (Texto(&l, "CODIGO_EMPENHO").empty() || !DBEdit1->Enabled()) return;
  const bool unificado = plano_contas_unificado == 1;
  if (unificado)
    verifica_conta_contabil(Valor(&l, "CODIGO_EMPENHO"));
  else
    PropoeConta();
  // Checked after the account was derived or proposed; on failure the abort comes before the
  // description is written.
  auto st = Base().Prepare(SqlEmpenho(unificado, false));
  st.BindAll(Parametros());
  if (!st.Step()) {
    Aviso(unificado ? "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como "
                      "visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!"
                    : "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar "
                      "ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!");
    if (Visible() && DBEdit2->CanFocus()) DBEdit2->SetFocus();
    ui::Abort();
  }
  Edita();
  l.FieldByName("DESCRICAO_EMPENHO").SetValue(st.Column(0));
}

void T::DBEdit1Exit(ui::Component*) {
  if (!vchecaFormShow) return;
  db::DataSet& l = Linha();
  // A read-only input means the account has already settled the object, so there is nothing typed
  // to check.
  if (Texto(&l, "CODIGO_OBJETO_CUSTO").empty() || DBEdit1->ReadOnly() || !DBEdit1->Enabled()) return;
  const bool unificado = plano_contas_unificado == 1;
  // The count and the account used by SqlObjeto and Parametros must belong to the current
  // commitment.
  if (unificado) verifica_conta_contabil(Valor(&l, "CODIGO_EMPENHO"));
  auto st = Base().Prepare(SqlObjeto(unificado, Num(&Q_ContaContabil, "POSSUI_OBJETO_CUSTO"), false));
  st.BindAll(Parametros());
  const bool achou = st.Step();
  // The third column, ATIVO, is read only when a row was found.
  if (!achou || st.Column(2).AsInteger() != 1) {
    Aviso(achou ? "Objeto de Custo não esta Ativo!!" : "Objeto Custo não cadastrado ou não permitido para o usuário!");
    if (Visible() && DBEdit1->CanFocus()) DBEdit1->SetFocus();
    ui::Abort();
  }
  Edita();
  l.FieldByName("DESCRICAO_OBJETO_CUSTO").SetValue(st.Column(0));
  // The link between commitment and account can depend on the cost object, so the proposal is made
  // again with the new one.
  if (!unificado) PropoeConta();
}

void T::DBEdit3Exit(ui::Component*) {
  if (!vchecaFormShow) return;
  db::DataSet& l = Linha();
  if (Texto(&l, "CONTA").empty()) return;
  // Accepts an active, last-level account of the invoice's company, or of one it is a branch of.
  auto st = Base().Prepare("SELECT /*PRG #1754*/ CC.CODIGO_CONTA_CONTABIL, CC.DESCRICAO_CONTA FROM TALVO_FIS.CONTA_CONTABIL CC"
                           " WHERE CC.CONTA = :conta AND CC.ATIVA = 1 AND" +
                           Empresa("CC.CODIGO_EMPRESA") + " AND" + Folha("CC.CODIGO_CONTA_CONTABIL"));
  st.BindAll({{"conta", db::Value(Texto(&l, "CONTA"))}, {"empresa", Valor(Nota->MainTable, "CODIGO_EMPRESA")}});
  if (!st.Step()) {
    Aviso("Conta contábil não cadastrada ou inativa!");
    if (Visible() && DBEdit3->CanFocus()) DBEdit3->SetFocus();
    ui::Abort();
  }
  Edita();
  // The row keeps the account's internal code and description beside the typed number, so they
  // have to be written together.
  l.FieldByName("CODIGO_CONTA_CONTABIL").SetValue(st.Column(0));
  l.FieldByName("DESCRICAO_CONTA_CONTABIL").SetValue(st.Column(1));
}

void T::b_empenhoClick(ui::Component*) {
  // Entering the field runs DBEdit2Enter, which stores the old code before the chosen one replaces
  // it.
  if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
  const db::Value r = Escolhe(this, SqlEmpenho(plano_contas_unificado == 1, true), Parametros());
  if (r.IsNull()) return;
  Edita();
  Linha().FieldByName("CODIGO_EMPENHO").SetValue(r);
  // The exit checks the choice, fills in the description and derives or proposes the account, as
  // for a typed code.
  DBEdit2Exit(DBEdit2);
}

void T::b_ObjetoCustoClick(ui::Component*) {
  if (!b_ObjetoCusto->Enabled()) return;
  const bool unificado = plano_contas_unificado == 1;
  // Loaded before the list is built, because the number of linked objects decides how far the list
  // is narrowed.
  if (unificado) verifica_conta_contabil(Valor(&Linha(), "CODIGO_EMPENHO"));
  if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
  const db::Value r = Escolhe(this, SqlObjeto(unificado, Num(&Q_ContaContabil, "POSSUI_OBJETO_CUSTO"), true), Parametros());
  if (r.IsNull()) return;
  Edita();
  Linha().FieldByName("CODIGO_OBJETO_CUSTO").SetValue(r);
  DBEdit1Exit(DBEdit1);
}

void T::b_ContaContabilClick(ui::Component*) {
  if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
  TF_PesquisaGlobal& p = Pesquisa(this);
  p.Query.Close();
  p.Query.SQL().SetText(SqlContaPesquisa());
  for (const db::Param& x : Parametros())
    if (db::QueryParam* q = p.Query.Params().FindParam(x.name)) q->SetValue(x.value);
  // Here the account's number is the first column, unlike the lists opened through Escolhe, which
  // return the second.
  p.ResultField = 1;
  p.WordSearch = true;
  const db::Value r = p.Open();
  if (r.IsNull()) return;
  Edita();
  Linha().FieldByName("CONTA").SetValue(r);
  // Turns the chosen number into the account's internal code and description.
  DBEdit3Exit(DBEdit3);
}
