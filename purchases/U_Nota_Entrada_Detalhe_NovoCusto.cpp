// " Distribuição Financeira " of the purchase-invoice form: the invoice's value apportioned to
// commitments, cost objects and ledger accounts, one row at a time through
// TF_Nota_Entrada_Detalhe_Custo_Novo or from an apportionment table; from the cost-system date on the
// payable buttons wait until the balance is exactly 0. Also the header's commitment and cost object.
#include <algorithm>
#include <cmath>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "purchases/CamposNota.h"
#include "purchases/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/BotoesGrade.h"

namespace {

using campos_nota::Num;
using campos_nota::Texto;
using campos_nota::Valor;
using T = TF_Nota_Entrada_Detalhe_Novo;

db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }

// Amounts are compared in whole cents, so floating-point residue does not count as money left:
// 0.004 gives 0, 12.34 gives 1234 and -0.01 gives -1.
long long Centavos(double v) { return std::llround(v * 100.0); }

// Insert counts as editing too, so a header that has not been saved yet passes the same guards as
// one being changed.
bool EmEdicao(const db::DataSet& d) {
  return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

// Only the first character is compared. An empty field gives an empty string, which differs from
// "F", so the invoice is treated as not closed.
std::string Situacao(const db::DataSet* n) { return Texto(n, "SITUACAO").substr(0, 1); }

void Informa(const std::string& texto) { ui::MessageDlg(texto, ui::mtInformation, ui::mbOK); }
void Aviso(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, ui::mbOK); }
// Shows the message and leaves through ui::Abort. Callers rely on it not returning and put no
// return after it, so the statements that follow can assume the check passed.
[[noreturn]] void Recusa(const std::string& texto, ui::MsgDlgType tipo = ui::mtError) {
  ui::MessageDlg(texto, tipo, ui::mbOK);
  ui::Abort();
}

// The left joins keep a row whose commitment, cost object or account is null. CONTA is the
// account's number as the clerk sees it, while CODIGO_CONTA_CONTABIL is the key that is stored.
// The order by id keeps the rows in a stable order when the query is reopened.
const char* const kSqlDistribuicaoCusto =
    "SELECT /*PRG #1754*/ NC.ID_NOTA_ENTRADA_CUSTO, NC.SEQUENCIAL_NOTA_ENTRADA, NC.CODIGO_EMPENHO,"
    "       NC.CODIGO_OBJETO_CUSTO, NC.CODIGO_CONTA_CONTABIL, NC.VALOR, NC.ORIGEM,"
    "       E.DESCRICAO DESCRICAO_EMPENHO, O.DESCRICAO DESCRICAO_OBJETO_CUSTO,"
    "       CC.DESCRICAO_CONTA DESCRICAO_CONTA_CONTABIL, CC.CONTA"
    "  FROM TALVO_MAT.NOTA_ENTRADA_CUSTO NC"
    "  LEFT JOIN TALVO_GER.EMPENHO E ON E.CODIGO_EMPENHO = NC.CODIGO_EMPENHO"
    "  LEFT JOIN TALVO_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = NC.CODIGO_OBJETO_CUSTO"
    "  LEFT JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = NC.CODIGO_CONTA_CONTABIL"
    " WHERE NC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
    " ORDER BY NC.ID_NOTA_ENTRADA_CUSTO";

// The amount to apportion is the invoice's total; an ICMS transfer of value 0 apportions its
// credited ICMS instead.
const char* const kSqlTotalCusto =
    "SELECT /*PRG #1754*/ X.VALOR_NOTA, X.VALOR_DISTRIBUIDO, ROUND(X.VALOR_NOTA - X.VALOR_DISTRIBUIDO, 2) A_DISTRIBUIR"
    "  FROM (SELECT CASE WHEN NVL(N.VALOR_TOTAL, 0) = 0 AND NVL(C.NOTA_TRANSFERENCIA_ICMS, 0) = 1"
    "                    THEN (SELECT NVL(SUM(T.IMPOSTO_CREDITADO), 0) FROM TALVO_MAT.TRIBUTACAO_ENTRADA T"
    "                           WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
    "                             AND T.CODIGO_TIPO_IMPOSTO = 1 AND NVL(T.CODIGO_TIPO_TRIBUTACAO, 0) <> 2"
    "                             AND T.IMPOSTO_CREDITADO > 0)"
    "                    ELSE NVL(N.VALOR_TOTAL, 0) END VALOR_NOTA,"
    "               (SELECT NVL(SUM(D.VALOR), 0) FROM TALVO_MAT.NOTA_ENTRADA_CUSTO D"
    "                 WHERE D.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) VALOR_DISTRIBUIDO"
    "          FROM TALVO_MAT.NOTA_ENTRADA N"
    "          LEFT JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA C"
    "            ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
    "         WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA) X";

// The session user's apportionment rights; no row: neither.
struct Direitos {
  // Tells a user without a FUNCIONARIO row from one whose rights are 0. The test on approved
  // titles needs existe, but a user without a row is already stopped by exclui being 0.
  bool existe = false;
  double exclui = 0, alteraAprovados = 0;
};
// The rights are read again at each call, so a changed permission counts from the next click. NVL
// turns an unset right into 0, which means refused.
Direitos DireitosUsuario() {
  Direitos d;
  auto st = Base().Prepare("SELECT /*PRG #1754*/ NVL(PERMITE_EXCLUIR_DISTRIB_FIN, 0), NVL(ALTERAR_DISTRIBUICAO, 0)"
                           "  FROM TALVO_RH.FUNCIONARIO WHERE USERNAME = :u");
  st.BindAll({{"u", db::Value(UsuarioAtual())}});
  if (st.Step()) {
    d.existe = true;
    d.exclui = Num(st.Column(0));
    d.alteraAprovados = Num(st.Column(1));
  }
  return d;
}

// A title counts as approved with status A or V, unless its origin is P: status A with origin P
// gives false.
bool Aprovado(const db::DataSet& t) {
  const std::string s = Texto(t, "SITUACAO_APROVACAO");
  return (s == "A" || s == "V") && Texto(t, "ORIGEM") != "P";
}

}  // namespace

// Builds the queries, their events and the controls but opens no query; AbreDistribuicaoCusto does
// that and binds the header's edits. GrCusto and tbsContabil must already exist, as they are the
// parents of what is created here.
void T::CriaDistribuicaoCusto() {
  db::Database* base = &DataModule_Library->Database1;
  Q_DistribuicaoCusto.SetDatabase(base);
  Q_DistribuicaoCusto.Name = "Q_DistribuicaoCusto";
  Q_DistribuicaoCusto.SQL().SetText(kSqlDistribuicaoCusto);
  // The descriptions and CONTA in the select come from joined tables, so they are left out of the
  // written columns. A new column of NOTA_ENTRADA_CUSTO has to be added to the select and to these
  // statements alike.
  Upd_DistribuicaoCusto.InsertSQL.SetText(
      "INSERT INTO TALVO_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO,"
      " CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM) VALUES (:ID_NOTA_ENTRADA_CUSTO,"
      " :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPENHO, :CODIGO_OBJETO_CUSTO, :CODIGO_CONTA_CONTABIL, :VALOR, :ORIGEM)");
  // ORIGEM and the invoice key are not updated, so a row keeps the origin it was created with. The
  // OLD_ parameter finds the row by the key it had when it was read.
  Upd_DistribuicaoCusto.ModifySQL.SetText(
      "UPDATE TALVO_MAT.NOTA_ENTRADA_CUSTO SET CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO,"
      " CODIGO_EMPENHO = :CODIGO_EMPENHO, CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL, VALOR = :VALOR"
      " WHERE ID_NOTA_ENTRADA_CUSTO = :OLD_ID_NOTA_ENTRADA_CUSTO");
  Upd_DistribuicaoCusto.DeleteSQL.SetText(
      "DELETE FROM TALVO_MAT.NOTA_ENTRADA_CUSTO WHERE ID_NOTA_ENTRADA_CUSTO = :OLD_ID_NOTA_ENTRADA_CUSTO");
  // Posted rows stay in the dataset's cache until the updates are applied through
  // Upd_DistribuicaoCusto. The totals query reads the table itself, so it counts a change only
  // after that.
  Q_DistribuicaoCusto.SetCachedUpdates(true);
  Q_DistribuicaoCusto.SetUpdateObject(&Upd_DistribuicaoCusto);
  Q_DistribuicaoCusto.AfterOpen = [](db::DataSet& ds) { ds.FieldByName("VALOR").DisplayFormat = ",0.00"; };
  // A new row starts with its own key, the current invoice, origin M and the whole remaining
  // balance as its value. With an invoice of 1000.00 and 600.00 already apportioned it proposes
  // 400.00. The totals are reopened just before the value is read, otherwise the proposal could
  // come from an older balance.
  Q_DistribuicaoCusto.AfterInsert = [this](db::DataSet& d) {
    d.FieldByName("ID_NOTA_ENTRADA_CUSTO").SetValue(db::Value(ProximaSequencia("TALVO_MAT.SQ_NOTA_ENTRADA_CUSTO")));
    d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Valor(MainTable, "SEQUENCIAL_NOTA_ENTRADA"));
    d.FieldByName("ORIGEM").SetValue(db::Value(std::string("M")));
    AbreTotalCusto();
    d.FieldByName("VALOR").SetValue(Valor(&Q_Total_Custo, "A_DISTRIBUIR"));
  };
  Q_DistribuicaoCusto.BeforePost = [this](db::DataSet& d) { Q_DistribuicaoCustoBeforePost(d); };
  // Does nothing while the totals are closed, as on the first opening of the rows, or when the
  // invoice is closed, so the buttons keep the state HabilitaDistribuicaoCusto gave them.
  // Otherwise it refreshes the balance and blocks deletion of rows with origin A, which come from
  // the item's own apportionment.
  Q_DistribuicaoCusto.AfterScroll = [this](db::DataSet& d) {
    if (!MainTable || Situacao(MainTable) == "F" || !Q_Total_Custo.Active()) return;
    AbreTotalCusto();
    const bool livre = Texto(d, "ORIGEM") != "A";
    b_ExcluiCusto->SetEnabled(livre);
    MenuItem5->Enabled = livre;
  };
  DS_DistribuicaoCusto.SetDataSet(&Q_DistribuicaoCusto);
  Q_Total_Custo.SetDatabase(base);
  Q_Total_Custo.Name = "Q_Total_Custo";
  Q_Total_Custo.SQL().SetText(kSqlTotalCusto);
  Q_Total_Custo.AfterOpen = [](db::DataSet& ds) {
    for (const char* c : {"VALOR_NOTA", "VALOR_DISTRIBUIDO", "A_DISTRIBUIR"}) ds.FieldByName(c).DisplayFormat = ",0.00";
  };
  DS_Total_Custo.SetDataSet(&Q_Total_Custo);

  // The bar above the rows stays hidden; the totals and the apportionment table sit in one row.
  pnDistribuicaoFinanceiraTopo = new ui::Panel(this, "pnDistribuicaoFinanceiraTopo", GrCusto->Widget());
  pnDistribuicaoFinanceiraTopo->SetAlign(ui::Align::Top);
  pnDistribuicaoFinanceiraTopo->SetHeight(26);
  pnDistribuicaoFinanceiraTopo->SetVisible(false);
  pnlTotaisCusto = new ui::Panel(this, "pnlTotaisCusto", GrCusto->Widget());
  pnlTotaisCusto->SetAlign(ui::Align::Top);
  pnlTotaisCusto->SetHeight(32);
  int x = 8;
  // Each call places a label and a read-only box and moves x on by 184, because x is captured by
  // reference. Starting from 8, the three boxes use 8, 192 and 376 and leave x at 560 for the
  // table controls.
  const auto total = [&](const char* nome, const char* texto, const char* campo) {
    auto* l = new ui::Label(this, std::string("lbl") + nome, pnlTotaisCusto);
    l->SetCaption(texto);
    l->SetBounds(x, 8, 70, 16);
    auto* e = new ui::DBEdit(this, nome, pnlTotaisCusto);
    e->SetBounds(x + 72, 4, 100, 22);
    e->SetReadOnly(true);
    e->SetTabStop(false);
    e->SetField(ui::BindField(&DS_Total_Custo, campo));
    x += 184;
  };
  total("edtValorNotaCusto", "Valor Nota", "VALOR_NOTA");
  total("edtDistribuidoCusto", "Distribuído", "VALOR_DISTRIBUIDO");
  total("edtADistribuirCusto", "A Distribuir", "A_DISTRIBUIR");
  auto* lTabela = new ui::Label(this, "lblTabelaCusto", pnlTotaisCusto);
  lTabela->SetCaption("Tabela");
  lTabela->SetBounds(x + 8, 8, 40, 16);
  Edit2 = new ui::Edit(this, "Edit2", pnlTotaisCusto);
  Edit2->SetBounds(x + 50, 4, 60, 22);
  SpeedButton2 = new ui::SpeedButton(this, "SpeedButton2", pnlTotaisCusto);
  SpeedButton2->SetCaption("...");
  SpeedButton2->SetHint("Pesquisa as tabelas de rateio");
  SpeedButton2->SetBounds(x + 112, 4, 22, 22);
  SpeedButton3 = new ui::SpeedButton(this, "SpeedButton3", pnlTotaisCusto);
  SpeedButton3->SetCaption("Aplicar");
  SpeedButton3->SetHint("Incluir a distribuição financeira pela tabela");
  SpeedButton3->SetBounds(x + 136, 4, 60, 22);
  Label39 = new ui::Label(this, "Label39", pnlTotaisCusto);
  Label39->SetBounds(x + 202, 8, 260, 16);

  // The buttons are created through the addresses of the member pointers. This must run before the
  // popup menu is built, since the menu takes the resulting pointers.
  Panel16 = compras::ColunaBotoes(
      this, "Panel16", GrCusto->Widget(), 130, 6,
      {{&b_AdicionaCusto, "b_AdicionaCusto", "Adiciona registro ", nullptr, ui::Handler(this, &T::b_AdicionaCustoClick)},
       {&b_ModificaCusto, "b_ModificaCusto", "Modifica registro ", nullptr, ui::Handler(this, &T::b_ModificaCustoClick)},
       {&b_ExcluiCusto, "b_ExcluiCusto", "Exclui registro ", nullptr, ui::Handler(this, &T::b_ExcluiCustoClick)}});
  grd_DistribuicaoCusto = new ui::DBGrid(this, "view_DistribuicaoCusto", GrCusto->Widget());
  grd_DistribuicaoCusto->SetAlign(ui::Align::Client);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"CODIGO_EMPENHO", "Cód.", 60},       {"DESCRICAO_EMPENHO", "Emprenho", 200},
                 {"CODIGO_OBJETO_CUSTO", "Cód.", 60},  {"DESCRICAO_OBJETO_CUSTO", "Objeto Custo", 170},
                 {"CONTA", "Cód.", 70},                {"DESCRICAO_CONTA_CONTABIL", "Conta Contábil", 170},
                 {"VALOR", "Valor", 100}};
  // Ends up holding the last column created, which the footer sum is attached to. VALOR must
  // therefore stay last in the list of columns.
  ui::GridColumn* valor = nullptr;
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("view_DistribuicaoCusto") + k.campo, grd_DistribuicaoCusto, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
    c->SetReadOnly(true);
    valor = c;
  }
  grd_DistribuicaoCusto->FooterSummaries.push_back({"VALOR", ui::SummaryKind::Sum, ",0.00", valor});
  grd_DistribuicaoCusto->SetShowFooter(true);
  grd_DistribuicaoCusto->SetDataSource(&DS_DistribuicaoCusto);
  // Each menu entry is paired with its button. Code that switches the delete button also sets
  // MenuItem5, so that the shortcut and the button agree.
  compras::MenuDaGrade(this, "PopupMenu8", grd_DistribuicaoCusto,
                       {{&MenuItem2, "MenuItem2", "Adiciona", "Ins", b_AdicionaCusto},
                        {&MenuItem4, "MenuItem4", "Modifica", "Enter", b_ModificaCusto},
                        {&MenuItem5, "MenuItem5", "Exclui", "Ctrl+Del", b_ExcluiCusto}});
  // Goes through the button's Click, so a double click meets the same checks as the button itself.
  grd_DistribuicaoCusto->OnDblClick = [this](ui::Component*) { b_ModificaCusto->Click(); };
  Edit2->OnExit = ui::Handler(this, &T::Edit2Exit);
  Edit2->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && SpeedButton2->Enabled()) SpeedButton2->Click();
  };
  SpeedButton2->OnClick = ui::Handler(this, &T::SpeedButton2Click);
  SpeedButton3->OnClick = ui::Handler(this, &T::SpeedButton3Click);

  // The header's commitment and cost object on the "Contábil" page.
  PnlOBjCustoEmpenho = new ui::Panel(this, "PnlOBjCustoEmpenho", tbsContabil);
  PnlOBjCustoEmpenho->SetAlign(ui::Align::Client);
  // Builds one line of code, search button and description, and hands the controls back through
  // the reference parameters. Only the code box can be typed in; the description is filled by the
  // exit handlers.
  const auto linha = [this](int y, const char* rotulo, ui::Label*& l, ui::DBEdit*& codigo, ui::SpeedButton*& b,
                            ui::DBEdit*& descricao, const char* nome, const char* botao, const char* nomeDescricao) {
    l = new ui::Label(this, std::string("lbl") + nome, PnlOBjCustoEmpenho);
    l->SetCaption(rotulo);
    l->SetBounds(8, y + 4, 100, 16);
    codigo = new ui::DBEdit(this, nome, PnlOBjCustoEmpenho);
    codigo->SetBounds(110, y, 80, 22);
    b = new ui::SpeedButton(this, botao, PnlOBjCustoEmpenho);
    b->SetCaption("...");
    b->SetBounds(192, y, 22, 22);
    descricao = new ui::DBEdit(this, nomeDescricao, PnlOBjCustoEmpenho);
    descricao->SetBounds(216, y, 300, 22);
    descricao->SetReadOnly(true);
  };
  // Receives the label because the helper needs somewhere to put it. The caption of this line
  // never changes, unlike L_Empenho's, so no member keeps it.
  ui::Label* lObjeto = nullptr;
  linha(4, "Empenho", L_Empenho, DBEdit23, b_empenho, DBEdit_DescricaoEmpenho, "DBEdit23", "b_empenho",
        "DBEdit_DescricaoEmpenho");
  linha(30, "Objeto Custo", lObjeto, DBEdit24, b_objeto_custo, DBEdit_DescricaoObjetoCusto, "DBEdit24",
        "b_objeto_custo", "DBEdit_DescricaoObjetoCusto");
  DBEdit23->OnExit = ui::Handler(this, &T::DBEdit23Exit);
  DBEdit24->OnExit = ui::Handler(this, &T::DBEdit24Exit);
  b_empenho->OnClick = ui::Handler(this, &T::b_empenhoClick);
  b_objeto_custo->OnClick = ui::Handler(this, &T::b_objeto_custoClick);
  // The init capture copies the button pointer into the handler, which outlives the loop, and it
  // avoids capturing a structured binding by name, which C++17 does not allow.
  for (auto [e, b] : {std::pair{DBEdit23, b_empenho}, std::pair{DBEdit24, b_objeto_custo}})
    e->OnKeyDown = [b = b](ui::Component*, int& key, int) {
      if (key == Qt::Key_F3 && b->Enabled()) b->Click();
    };
}

// Full refresh for the current invoice: rows, totals, payable buttons, captions and height. It
// runs again after a row is added, changed or deleted and after a table is applied. Reopening the
// query loses the current row, so a caller that needs it must locate it again.
void T::AbreDistribuicaoCusto() {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  // The header's edits follow the list's row.
  if (fonte_) {
    DBEdit23->SetField(ui::BindField(fonte_, "CODIGO_EMPENHO"));
    DBEdit_DescricaoEmpenho->SetField(ui::BindField(fonte_, "DESCRICAO_EMPENHO"));
    DBEdit24->SetField(ui::BindField(fonte_, "CODIGO_OBJETO_CUSTO"));
    DBEdit_DescricaoObjetoCusto->SetField(ui::BindField(fonte_, "DESCRICAO_OBJETO_CUSTO"));
  }
  Q_DistribuicaoCusto.Close();
  // The query is closed first and reopened after the parameter is set, so that the rows belong to
  // the invoice the list now stands on.
  Q_DistribuicaoCusto.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Valor(&n, "SEQUENCIAL_NOTA_ENTRADA"));
  Q_DistribuicaoCusto.Open();
  // Set here as well because the scroll event returns early while the totals are still closed.
  // With no rows the delete button stays enabled, and its handler leaves on an empty dataset.
  const bool livre = Q_DistribuicaoCusto.IsEmpty() || Texto(Q_DistribuicaoCusto, "ORIGEM") != "A";
  b_ExcluiCusto->SetEnabled(livre);
  MenuItem5->Enabled = livre;
  AbreTotalCusto();
  // The group shows from the cost-system date on; a new invoice shows it whenever the date is set.
  const db::Value desde = LeConfiguracao("DATA_SISTEMA_CUSTO_NE");
  const db::Field& entrada = n.FieldByName("DATA_ENTRADA");
  if (n.State() == db::DataSetState::Insert) {
    GrCusto->SetVisible(!desde.IsNull());
    // A new invoice has its payable buttons and menu entries switched off whatever the balance,
    // while the grid itself stays enabled.
    if (!desde.IsNull()) {
      grd_Titulo_Pagar->SetEnabled(true);
      for (ui::Control* b : std::initializer_list<ui::Control*>{b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento})
        b->SetEnabled(false);
      for (ui::MenuItem* m : {Adiciona2, Modifica2, Exclui2}) m->Enabled = false;
    }
  } else {
    // The dates are compared as numbers and the first day is included: with a start of 45000 an
    // entry date of 45000 shows the group and 44999 hides it. A missing date on either side hides
    // it too.
    GrCusto->SetVisible(!desde.IsNull() && !entrada.IsNull() && desde.AsFloat() <= entrada.AsFloat());
  }
  // Kept in the member because the exit handlers, the searches and the check before posting read
  // it later. The dialog holds a value of its own, which step 4 of that check uses.
  plano_contas_unificado = static_cast<int>(Num(LeConfiguracao("plano_contas_unificado")));
  const bool unificado = plano_contas_unificado == 1;
  pnDistribuicaoFinanceiraTopo->SetVisible(false);
  // In the unified chart the commitment code doubles as the account number, as the lookups on
  // CC.CONTA show. The commitment columns are therefore retitled and the separate account columns
  // hidden.
  L_Empenho->SetCaption(unificado ? "Conta Contábil" : "Empenho");
  if (ui::GridColumn* c = grd_DistribuicaoCusto->ColumnByFieldName("DESCRICAO_EMPENHO"))
    c->SetCaption(unificado ? "Conta Contábil" : "Empenho");
  for (const char* campo : {"CONTA", "DESCRICAO_CONTA_CONTABIL"})
    if (ui::GridColumn* c = grd_DistribuicaoCusto->ColumnByFieldName(campo)) c->SetVisible(!unificado);
  // Restricted to a header already being edited, because the method called puts the header in
  // edit. Without the test, just browsing to an invoice would start a change.
  if (n.State() == db::DataSetState::Edit && unificado) AjustaObjetoCustoCabecalho(Valor(&n, "CODIGO_EMPENHO"));
  // The group takes half the tab; with rows what the grid needs for up to 10 of them.
  const int metade = TabSheetCusto->Height() / 2;
  int altura = metade;
  if (!Q_DistribuicaoCusto.IsEmpty()) {
    const int linhas = std::min(Q_DistribuicaoCusto.RecordCount(), 10);
    // Adds up the fixed parts and 22 per row. With the totals panel at 32 and the top bar hidden,
    // 3 rows give 24 + 32 + 18 + 66 + 22 - 2 = 160, and 10 or more give 314.
    altura = 24 + (pnDistribuicaoFinanceiraTopo->Visible() ? pnDistribuicaoFinanceiraTopo->Height() : 0) +
             pnlTotaisCusto->Height() + 18 + 22 * linhas + 22 - 2;
  }
  // Never less than what the row buttons need.
  const int botoes = pnlTotaisCusto->Height() + 18 + 6 + 32 * 3 + 4;
  GrCusto->SetHeight(std::max({altura, 115, botoes}));
}

// Lighter refresh than AbreDistribuicaoCusto: it sets the group's visibility, has the database
// generate the freight cost rows and rereads rows and totals. Bindings, captions and height are
// left as they are.
void T::MostraDistribuicaoCusto() {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  const db::Value desde = LeConfiguracao("DATA_SISTEMA_CUSTO_NE");
  const db::Field& entrada = n.FieldByName("DATA_ENTRADA");
  if (desde.IsNull() || entrada.IsNull() || desde.AsFloat() > entrada.AsFloat()) {
    GrCusto->SetVisible(false);
  } else {
    GrCusto->SetVisible(true);
    db::Params p{{"SEQUENCIAL_NOTA", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}};
    // Runs before the rows are reopened, so what the procedure writes is in the result. The COMMIT
    // inside the block ends the session's transaction, including other work still pending on this
    // connection.
    Base().Execute("BEGIN TALVO_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE(:SEQUENCIAL_NOTA); COMMIT; END;", p);
  }
  Q_DistribuicaoCusto.Close();
  Q_DistribuicaoCusto.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Valor(&n, "SEQUENCIAL_NOTA_ENTRADA"));
  Q_DistribuicaoCusto.Open();
  AbreTotalCusto();
}

// The one place where the totals are reread. It also sets the payable buttons from the new
// balance, so a caller need not do that separately.
void T::AbreTotalCusto() {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  Q_Total_Custo.Close();
  Q_Total_Custo.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Valor(&n, "SEQUENCIAL_NOTA_ENTRADA"));
  Q_Total_Custo.Open();
  AplicaSaldoAosTitulos();
}

// True only when the totals are open, both dates are set and the entry date is on or after the
// start date. The open query is required because the callers go on to read the balance from it.
bool T::SaldoCustoEmVigor() {
  if (!MainTable || !Q_Total_Custo.Active()) return false;
  const db::Value desde = LeConfiguracao("DATA_SISTEMA_CUSTO_NE");
  const db::Field& entrada = MainTable->FieldByName("DATA_ENTRADA");
  return !desde.IsNull() && !entrada.IsNull() && desde.AsFloat() <= entrada.AsFloat();
}

// A negative balance is pending too: 100.00 invoiced and 100.01 apportioned gives -1 cent, which
// is not 0.
bool T::SaldoCustoPendente() {
  return SaldoCustoEmVigor() && Centavos(Num(&Q_Total_Custo, "A_DISTRIBUIR")) != 0;
}

// Chooses the state of the payable buttons from the balance, the invoice's status and two
// settings. Before the cost system applies it returns without touching them, so the state set
// elsewhere stands.
void T::AplicaSaldoAosTitulos() {
  if (!SaldoCustoEmVigor()) return;
  db::DataSet& n = *MainTable;
  // Sets each button together with its menu entry; setting only one would leave the action
  // reachable through the other.
  const auto poe = [this](bool adiciona, bool modifica, bool exclui) {
    b_add_vencimento->SetEnabled(adiciona);
    Adiciona2->Enabled = adiciona;
    b_modifica_vencimento->SetEnabled(modifica);
    Modifica2->Enabled = modifica;
    b_exclui_vencimento->SetEnabled(exclui);
    Exclui2->Enabled = exclui;
  };
  if (Centavos(Num(&Q_Total_Custo, "A_DISTRIBUIR")) != 0) {
    // The grid stays enabled so the payables can still be looked through while adding, changing
    // and deleting wait for the balance.
    grd_Titulo_Pagar->SetEnabled(true);
    poe(false, false, false);
  } else if (Situacao(&n) != "F" && vObrigatorioTituloPagar != 2) {
    // The invoice is fully apportioned and open, so the three actions follow the ICMS credit
    // setting together: 1 switches them off, another value switches them on.
    const bool livre = v_credito_icms_ativo_permanente != 1;
    poe(livre, livre, livre);
  } else {
    // For a closed invoice, or with vObrigatorioTituloPagar at 2, payables cannot be added or
    // deleted. Changing stays possible unless the ICMS credit setting is 1.
    poe(false, v_credito_icms_ativo_permanente != 1, false);
  }
}

// Switches the whole area on or off with the screen, then restores the exceptions that the blanket
// call overrides. The exceptions must come after the HabilitaControles calls or they would be
// lost.
void T::HabilitaDistribuicaoCusto(bool status) {
  for (ui::Component* area : std::initializer_list<ui::Component*>{pnDistribuicaoFinanceiraTopo, pnlTotaisCusto, Panel16,
                                                                   grd_DistribuicaoCusto})
    HabilitaControles(area, status);
  // A closed invoice's rows can still be viewed in the dialog.
  if (!status) {
    // The panel is enabled along with its button because a control inside a disabled parent cannot
    // be clicked.
    Panel16->SetEnabled(true);
    b_ModificaCusto->SetEnabled(true);
    grd_DistribuicaoCusto->SetEnabled(true);
  }
  if (status && Q_DistribuicaoCusto.Active() && !Q_DistribuicaoCusto.IsEmpty() &&
      Texto(Q_DistribuicaoCusto, "ORIGEM") == "A") {
    // The blanket call has just enabled the delete button, so it is switched off again when the
    // current row has origin A.
    b_ExcluiCusto->SetEnabled(false);
    MenuItem5->Enabled = false;
  }
  HabilitaControles(PnlOBjCustoEmpenho, status);
  // Money left to apportion keeps the payable buttons off whatever the screen enabled.
  if (SaldoCustoPendente()) AplicaSaldoAosTitulos();
}

namespace {

// The header saved (its own save) and put back in edit when it was being edited.
void SalvaCabecalho(T& t) {
  db::DataSet& n = *t.MainTable;
  // A header that is not being edited has nothing to save and is not put in edit either.
  if (!EmEdicao(n)) return;
  // Saving comes before the totals are read or a table is applied, because both work on the stored
  // invoice and would miss a total still being typed. An exception from the save passes through to
  // the caller, so the header is not reopened here.
  t.Grava();
  n.Edit();
}

// Not the exact opposite of SaldoCustoEmVigor: when either date is missing both return false, so
// an invoice without an entry date is not refused here.
bool AntesDoSistemaCusto(const db::DataSet& n) {
  const db::Value desde = LeConfiguracao("DATA_SISTEMA_CUSTO_NE");
  const db::Field& entrada = n.FieldByName("DATA_ENTRADA");
  return !desde.IsNull() && !entrada.IsNull() && entrada.AsFloat() < desde.AsFloat();
}

// The dialog is created at first use and then shared by the add, change and delete buttons and the
// check before posting. It can exist without being on screen, which is why that check tests
// Visible before moving the focus.
TF_Nota_Entrada_Detalhe_Custo_Novo& Dialogo(T& t) {
  if (!F_Nota_Entrada_Detalhe_Custo_Novo)
    F_Nota_Entrada_Detalhe_Custo_Novo = new TF_Nota_Entrada_Detalhe_Custo_Novo(&t, &t);
  return *F_Nota_Entrada_Detalhe_Custo_Novo;
}

}  // namespace

// Order matters: the date is checked before anything is saved, the header is saved so that the
// stored total is current, and only then is the balance read and the dialog opened.
void T::b_AdicionaCustoClick(ui::Component*) {
  if (!b_AdicionaCusto->Enabled() || !MainTable) return;
  if (AntesDoSistemaCusto(*MainTable)) Recusa("Data de Entrada menor que a Data do Sistema de Custo!!!", ui::mtWarning);
  SalvaCabecalho(*this);
  AbreTotalCusto();
  // A zero balance refuses only when something has been apportioned. An invoice of 500.00 with
  // 500.00 apportioned is refused, while one of 0.00 with no rows may still receive its first row.
  if (Centavos(Num(&Q_Total_Custo, "A_DISTRIBUIR")) == 0 && Num(&Q_Total_Custo, "VALOR_DISTRIBUIDO") > 0)
    Recusa("Não há mais Saldo a ser Distribuído!!!", ui::mtWarning);
  Dialogo(*this).NovoRegistro(Q_DistribuicaoCusto);
  AbreDistribuicaoCusto();
}

// The origin checks come before the test of the button, so they also explain the refusal when the
// button is disabled. The rights follow, then the header is saved, and last the dialog opens and
// the rows are reread.
void T::b_ModificaCustoClick(ui::Component*) {
  if (!MainTable || !Q_DistribuicaoCusto.Active() || Q_DistribuicaoCusto.IsEmpty()) return;
  // The key is remembered because the save and the refresh below can move the query off the chosen
  // row.
  const db::Value linha = Valor(&Q_DistribuicaoCusto, "ID_NOTA_ENTRADA_CUSTO");
  // Counts this invoice's rows for the same commitment that also appears in the item
  // apportionment; one is enough to refuse. A row without a commitment matches nothing in SQL and
  // passes on to the origin test.
  const db::Value doItem = Base().QueryValue(
      "SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_CUSTO NC WHERE NC.SEQUENCIAL_NOTA_ENTRADA = :n"
      "   AND NC.CODIGO_EMPENHO = :e AND EXISTS (SELECT 1 FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA OI"
      "        WHERE OI.SEQUENCIAL_NOTA_ENTRADA = NC.SEQUENCIAL_NOTA_ENTRADA AND OI.CODIGO_EMPENHO = NC.CODIGO_EMPENHO)",
      {{"n", Valor(MainTable, "SEQUENCIAL_NOTA_ENTRADA")}, {"e", Valor(&Q_DistribuicaoCusto, "CODIGO_EMPENHO")}});
  if (Num(doItem) > 0) {
    Informa("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição do item. "
            "Por favor, altere a distribuição pelo item !");
    ui::Abort();
  }
  if (Texto(Q_DistribuicaoCusto, "ORIGEM") == "A") {
    Informa("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição do item.\r"
            "Caso deseje alterá-lo, verifique as configurações de Conta Contábil e Objeto de Custo do Material!");
    ui::Abort();
  }
  if (!b_ModificaCusto->Enabled()) return;
  // Changing a row needs the same right as deleting one; alteraAprovados is only an additional
  // requirement for approved titles.
  const Direitos d = DireitosUsuario();
  if (d.exclui == 0) {
    Informa("Usuário não possui permissão para alterar a Distribuição Financeira !");
    ui::Abort();
  }
  if (Num(LeConfiguracao("APROVACAO_PAGAMENTO")) == 1 && Q_Titulo_Pagar.Active()) {
    for (; !Q_Titulo_Pagar.Eof(); Q_Titulo_Pagar.Next()) {
      if (Aprovado(Q_Titulo_Pagar) && d.existe && d.alteraAprovados == 0) {
        Informa("Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados ou Vistados !");
        ui::Abort();
      }
    }
  }
  db::DataSet& n = *MainTable;
  // A closed invoice skips the save and goes straight to the dialog, so its rows can still be
  // viewed.
  if (EmEdicao(n) && Situacao(&n) != "F") {
    // A header that cannot be saved loses its pending changes; the row is still opened.
    try {
      SalvaCabecalho(*this);
    } catch (const ui::EAbort&) {
      // Its check has already told the clerk why.
      if (EmEdicao(n)) n.Cancel();
      // The header goes back into edit after the cancel, so the clerk carries on in the mode the
      // screen was in, now with the stored values.
      n.Edit();
    } catch (const std::exception& e) {
      // Unlike an abort, this kind of failure has not been shown yet, so its text is displayed
      // before the changes are dropped.
      GetApplication()->MessageBox(e.what(), "Atenção", ui::MB_OK | ui::MB_ICONEXCLAMATION);
      if (EmEdicao(n)) n.Cancel();
      n.Edit();
    }
  }
  TF_Nota_Entrada_Detalhe_Custo_Novo& dlg = Dialogo(*this);
  dlg.vchecaFormShow = false;
  // Finds the chosen row again in case the save moved the query, since the dialog works on the
  // current row.
  Q_DistribuicaoCusto.Locate("ID_NOTA_ENTRADA_CUSTO", linha);
  dlg.AlteraRegistro(Q_DistribuicaoCusto);
  AbreDistribuicaoCusto();
  // The refresh reopened the query, so the clerk is brought back to the row that was just edited.
  Q_DistribuicaoCusto.Locate("ID_NOTA_ENTRADA_CUSTO", linha);
}

void T::b_ExcluiCustoClick(ui::Component*) {
  // Rows with origin A are kept from deletion by the disabled button alone, so this test of
  // Enabled is what enforces the rule when the handler is reached another way.
  if (!b_ExcluiCusto->Enabled() || !Q_DistribuicaoCusto.Active() || Q_DistribuicaoCusto.IsEmpty()) return;
  const Direitos d = DireitosUsuario();
  if (d.exclui == 0) {
    Informa("Usuário não possui permissão para excluir a Distribuição Financeira !");
    ui::Abort();
  }
  if (Num(LeConfiguracao("APROVACAO_PAGAMENTO")) == 1 && Q_Titulo_Pagar.Active() && !Q_Titulo_Pagar.IsEmpty() &&
      Aprovado(Q_Titulo_Pagar) && d.existe && d.alteraAprovados == 0) {
    Informa("Usuário não possui permissão para excluir a Distribuição Financeira de Títulos Aprovados ou Vistados !");
    ui::Abort();
  }
  Dialogo(*this).ExcluiRegistro(Q_DistribuicaoCusto);
  // Rereads the rows and the balance, which also switches the payable buttons off when the
  // deletion leaves money to apportion.
  AbreDistribuicaoCusto();
}

// Runs at each post of a row, after the values are filled in and before they are accepted. Each
// refusal aborts, so the post does not go through. Steps 1 and 4 take their SQL and parameters
// from the dialog, whether or not it is visible.
void T::Q_DistribuicaoCustoBeforePost(db::DataSet& d) {
  TF_Nota_Entrada_Detalhe_Custo_Novo& dlg = Dialogo(*this);
  const bool unificado = plano_contas_unificado == 1;
  const bool comEmpenho = !d.FieldByName("CODIGO_EMPENHO").IsNull();
  const bool comObjeto = !d.FieldByName("CODIGO_OBJETO_CUSTO").IsNull();
  // 1. The pair commitment and cost object. In the unified chart the account data read are the
  // header's own commitment's, and only more than one cost object linked there refuses the pair.
  if (comEmpenho && comObjeto) {
    if (unificado) verifica_conta_contabil(Valor(MainTable, "CODIGO_EMPENHO"));
    // Outside the unified chart 0 is passed, because Q_ContaContabil has not been loaded for this
    // check.
    const double objetosDaConta = unificado ? Num(&Q_ContaContabil, "POSSUI_OBJETO_CUSTO") : 0;
    std::string sql = dlg.SqlObjeto(unificado, objetosDaConta, false) + " AND O.ATIVO = 1";
    if (unificado)
      sql += " AND EXISTS (SELECT 1 FROM TALVO_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :numero AND"
             " (CC.CODIGO_EMPRESA = :empresa OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL FI"
             " WHERE FI.CODIGO_EMPRESA_FILIAL = :empresa))" +
             dlg.Restricao("CC.CODIGO_CONTA_CONTABIL") + ")";
    db::Params p = dlg.Parametros();
    p.push_back({"numero", db::Value(Texto(d, "CODIGO_EMPENHO"))});
    // The dialog's parameters describe its own account, so in the unified chart the account
    // parameter is replaced by the one just read for the header's commitment.
    for (db::Param& x : p)
      if (unificado && x.name == "conta_contabil") x.value = Valor(&Q_ContaContabil, "CODIGO_CONTA_CONTABIL");
    auto st = Base().Prepare(sql);
    st.BindAll(p);
    if (!st.Step()) {
      // Outside the unified chart a pair without a match is refused at once. In the unified chart,
      // with no more than one linked cost object, the row goes on and step 4 still tests its own
      // account.
      if (!unificado) {
        Aviso("Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!");
        if (dlg.Visible() && dlg.DBEdit1->CanFocus()) dlg.DBEdit1->SetFocus();
        ui::Abort();
      }
      if (objetosDaConta > 1) {
        Aviso("Objeto Custo e Conta Contábil não cadastrados ou não permitido para o usuário!");
        ui::Abort();
      }
    }
  }
  // 2. The commitment's group.
  if (comEmpenho) {
    const db::Value grupo = Base().QueryValue(
        "SELECT /*PRG #1754*/ G.TIPO FROM TALVO_GER.EMPENHO E JOIN TALVO_GER.GRUPO_EMPENHO G"
        "    ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO WHERE E.CODIGO_EMPENHO = :e",
        {{"e", Valor(&d, "CODIGO_EMPENHO")}});
    // A commitment with no matching group returns null, becomes an empty string here and is
    // refused like a group of another type.
    const std::string g = grupo.IsNull() ? std::string() : grupo.AsString();
    if (g != "D" && g != "I")
      Recusa("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !");
  }
  // 3. The account: of the company and of the last level.
  if (!Texto(d, "CONTA").empty()) {
    // Looks the typed number up within the invoice's company, or within the company that has it as
    // a branch, and counts the accounts directly below. A count of 0 means the account is of the
    // last level; 2 means it is only a heading.
    auto st = Base().Prepare(
        "SELECT /*PRG #1754*/ CC.CODIGO_CONTA_CONTABIL, (SELECT COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL FH"
        "         WHERE FH.CODIGO_CONTA_PAI = CC.CODIGO_CONTA_CONTABIL) FILHOS"
        "  FROM TALVO_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :conta AND (CC.CODIGO_EMPRESA = :empresa"
        "    OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :empresa))");
    st.BindAll({{"conta", db::Value(Texto(d, "CONTA"))}, {"empresa", Valor(MainTable, "CODIGO_EMPRESA")}});
    if (!st.Step()) Recusa("Conta Contábil inválida !");
    if (Num(st.Column(1)) > 0) {
      ui::MessageDlg("Conta Contábil não é do último nível !", ui::mtError, ui::mbOK);
      if (dlg.Visible() && dlg.DBEdit3->CanFocus()) dlg.DBEdit3->SetFocus();
      ui::Abort();
    }
    // The number is exchanged for the key that the insert and update statements store. When CONTA
    // is blank this step is skipped and the key stays as it was.
    d.FieldByName("CODIGO_CONTA_CONTABIL").SetValue(st.Column(0));
  }
  // 4. The unified chart: the account's cost objects and the account itself.
  if (dlg.plano_contas_unificado == 1) {
    // Loads the profile of the row's own commitment into the dialog's query. It is separate from
    // the form's Q_ContaContabil, which step 1 filled from the header.
    dlg.verifica_conta_contabil(Valor(&d, "CODIGO_EMPENHO"));
    const db::DataSet& perfil = dlg.Q_ContaContabil;
    // With linked cost objects the row must use one of them, and an active one. If 10 and 20 are
    // linked, 30 is refused, and so is an empty cost object, since null matches no row.
    if (Num(&perfil, "POSSUI_OBJETO_CUSTO") >= 1 &&
        Num(Base().QueryValue("SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_GER.OBJETO_CUSTO O"
                              "  JOIN TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO C ON C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO"
                              " WHERE O.CODIGO_OBJETO_CUSTO = :o AND O.ATIVO = 1 AND C.CODIGO_CONTA_CONTABIL = :c",
                              {{"o", Valor(&d, "CODIGO_OBJETO_CUSTO")}, {"c", Valor(&perfil, "CODIGO_CONTA_CONTABIL")}})) == 0)
      Recusa("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
    // The reverse rule: an account that takes no cost centre must have no cost object on the row.
    if (Num(&perfil, "POSSUI_CENTRO_CUSTO") == 0 && !d.FieldByName("CODIGO_OBJETO_CUSTO").IsNull())
      Recusa("Objeto de Custo não Permitido! A Conta Contábil " + Texto(d, "CODIGO_EMPENHO") +
             " não requer Objeto de Custo! Verifique o Cadastro de Plano de Contas !");
    if (comEmpenho) {
      auto st = Base().Prepare(dlg.SqlEmpenho(true, false));
      st.BindAll(dlg.Parametros());
      if (!st.Step())
        Recusa("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
               "configurá-la no cadastro de Plano de Contas! ");
    }
  }
}

// Shows the description of the typed table. Blank or non-numeric text clears the label without a
// message; SpeedButton3Click is where such a number is refused.
void T::Edit2Exit(ui::Component*) {
  const std::string t = Edit2->Text();
  double tabela = 0;
  if (t.find_first_not_of(' ') == std::string::npos || !db::TryStrToFloat(t, tabela)) {
    Label39->SetCaption("");
    return;
  }
  // An unknown number also leaves the label empty, so no description of an earlier table stays
  // behind.
  const db::Value d = BuscaCampo("TALVO_GER.TABELA_RATEIO", "DESCRICAO", "ID_TABELA_RATEIO", db::Value(tabela));
  Label39->SetCaption(d.IsNull() ? std::string() : d.AsString());
}

void T::SpeedButton2Click(ui::Component*) {
  if (!SpeedButton2->Enabled()) return;
  if (Edit2->CanFocus()) Edit2->SetFocus();
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value r = F_PesquisaGlobal2->Open(
      "SELECT /*PRG #1754*/ T.ID_TABELA_RATEIO \"Tabela\", T.DESCRICAO \"Descrição\" FROM TALVO_GER.TABELA_RATEIO T", 1, 1,
      1, pgWordSearch);
  // Null means nothing was chosen, and the number already typed is kept.
  if (r.IsNull()) return;
  Edit2->SetText(r.AsString());
  // Called directly so that the description appears at once instead of waiting for the focus to
  // leave the box.
  Edit2Exit(Edit2);
}

// Applies a whole apportionment table inside the database. The date is checked and the header
// saved first, because the procedure works from the stored invoice.
void T::SpeedButton3Click(ui::Component*) {
  if (!MainTable) return;
  if (AntesDoSistemaCusto(*MainTable)) Recusa("Data de Entrada menor que a Data do Sistema de Custo!!!", ui::mtWarning);
  SalvaCabecalho(*this);
  if (Edit2->Text().find_first_not_of(' ') == std::string::npos) return;
  double tabela = 0;
  if (!db::TryStrToFloat(Edit2->Text(), tabela)) Recusa("Tabela de rateio inválida!");
  // Refreshes the description, since the question below quotes it and the number may have been
  // typed without leaving the box.
  Edit2Exit(Edit2);
  if (ui::MessageDlg("Deseja incluir a Distribuição Financeira com base na Tabela " + Label39->Caption() + "?",
                     ui::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
    return;
  db::Params p{{"p_id_tabela_rateio", db::Value(tabela)},
               {"p_sequencial_nota_entrada", Valor(MainTable, "SEQUENCIAL_NOTA_ENTRADA")}};
  // The procedure writes its rows directly in the database, so they do not pass through the
  // dataset's events or the check before posting. The commit is part of the block, and the rows
  // are reread afterwards to show them.
  Base().Execute("BEGIN /*PRG #1754*/"
                 " TALVO_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO(:p_id_tabela_rateio,"
                 " :p_sequencial_nota_entrada); COMMIT; END;",
                 p);
  AbreDistribuicaoCusto();
}

// --- the header's commitment and cost object -----------------------------------------------------

void T::AjustaObjetoCustoCabecalho(const db::Value& conta) {
  // Must come first: the decisions below, and the cost object search that calls this method, read
  // the account data it loads into Q_ContaContabil.
  verifica_conta_contabil(conta);
  db::DataSet& n = *MainTable;
  if (!EmEdicao(n)) n.Edit();
  const double centro = Num(&Q_ContaContabil, "POSSUI_CENTRO_CUSTO");
  if (centro == 1 && Num(&Q_ContaContabil, "POSSUI_OBJETO_CUSTO") == 1) {
    auto st = Base().Prepare(
        "SELECT /*PRG #1754*/ X.CODIGO_OBJETO_CUSTO, O.DESCRICAO FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
        "  LEFT JOIN TALVO_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO"
        " WHERE X.CODIGO_CONTA_CONTABIL = :c");
    st.BindAll({{"c", Valor(&Q_ContaContabil, "CODIGO_CONTA_CONTABIL")}});
    if (st.Step()) {
      // The description is written together with the code because setting the field here does not
      // run the exit handler that normally looks it up.
      n.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(st.Column(0));
      n.FieldByName("DESCRICAO_OBJETO_CUSTO").SetValue(st.Column(1));
    }
    DBEdit24->SetReadOnly(true);
    b_objeto_custo->SetEnabled(false);
  } else if (centro != 0) {
    // On a closed invoice the controls are left in their present state rather than unlocked.
    if (Situacao(&n) != "F") {
      DBEdit24->SetReadOnly(false);
      DBEdit24->SetEnabled(true);
      b_objeto_custo->SetEnabled(true);
    }
  } else {
    // Only a cost object there is cleared: opening an invoice leaves it unchanged.
    for (const char* campo : {"CODIGO_OBJETO_CUSTO", "DESCRICAO_OBJETO_CUSTO"})
      if (!n.FieldByName(campo).IsNull()) n.FieldByName(campo).SetValue(db::Value());
    DBEdit24->SetReadOnly(true);
    b_objeto_custo->SetEnabled(false);
  }
}

// Checks a typed commitment and fills in its description. It does nothing unless the header is
// being edited, so tabbing through an invoice that is only being viewed changes nothing.
void T::DBEdit23Exit(ui::Component*) {
  if (!MainTable || !EmEdicao(*MainTable)) return;
  db::DataSet& n = *MainTable;
  const bool unificado = plano_contas_unificado == 1;
  auto st = Base().Prepare("SELECT /*PRG #1754*/ DESCRICAO, NVL(ATIVO, 0), NVL(TIPO_EMPENHO_FINANCEIRO, 0)"
                           "  FROM TALVO_GER.EMPENHO WHERE CODIGO_EMPENHO = :e");
  st.BindAll({{"e", Valor(&n, "CODIGO_EMPENHO")}});
  // The query is stepped only when there is a code, and its columns are read below only when
  // existe is true.
  const bool existe = !n.FieldByName("CODIGO_EMPENHO").IsNull() && st.Step();
  // Written before the checks, so a cleared or unknown code does not keep the previous
  // commitment's description.
  n.FieldByName("DESCRICAO_EMPENHO").SetValue(existe ? st.Column(0) : db::Value());
  if (n.FieldByName("CODIGO_EMPENHO").IsNull()) return;
  // The cost object is adjusted as soon as there is a code, even if one of the checks below then
  // refuses the commitment.
  if (unificado) AjustaObjetoCustoCabecalho(Valor(&n, "CODIGO_EMPENHO"));
  if (!existe) return;
  const char* erro = nullptr;
  // The active flag is tested first, so a commitment that is both inactive and not released for
  // finance reports only that it is inactive.
  if (Num(st.Column(1)) == 0)
    erro = unificado ? "Conta Contábil Desativada!!" : "Empenho Desativado!!";
  else if (Num(st.Column(2)) == 0)
    erro = unificado ? "Conta Contábil não ativada para Financeiro!!" : "Empenho não ativado para Financeiro!!";
  if (!erro) return;
  Aviso(erro);
  // The focus returns to the code and the abort stops the action in progress, so the clerk stays
  // on the value to be corrected.
  Foca(DBEdit23);
  ui::Abort();
}

void T::DBEdit24Exit(ui::Component*) {
  if (!MainTable || !EmEdicao(*MainTable)) return;
  db::DataSet& n = *MainTable;
  auto st = Base().Prepare("SELECT /*PRG #1754*/ DESCRICAO, NVL(ATIVO, 0) FROM TALVO_GER.OBJETO_CUSTO"
                           " WHERE CODIGO_OBJETO_CUSTO = :o");
  st.BindAll({{"o", Valor(&n, "CODIGO_OBJETO_CUSTO")}});
  const bool existe = !n.FieldByName("CODIGO_OBJETO_CUSTO").IsNull() && st.Step();
  n.FieldByName("DESCRICAO_OBJETO_CUSTO").SetValue(existe ? st.Column(0) : db::Value());
  if (n.FieldByName("CODIGO_OBJETO_CUSTO").IsNull()) return;
  // An unknown cost object is refused with the same message as an inactive one; an empty code has
  // already left the method.
  if (!existe || Num(st.Column(1)) != 1) {
    Aviso("Objeto de Custo não esta Ativo!!");
    Foca(DBEdit24);
    ui::Abort();
  }
}

// Lists only active commitments released for finance, the same two conditions DBEdit23Exit tests
// afterwards.
void T::b_empenhoClick(ui::Component*) {
  if (!MainTable) return;
  Foca(DBEdit23);
  const bool unificado = plano_contas_unificado == 1;
  std::string sql =
      "SELECT /*PRG #1754*/ P.DESCRICAO \"Descrição\", P.CODIGO_EMPENHO \"Código\" FROM TALVO_GER.EMPENHO P"
      " WHERE P.ATIVO = 1 AND P.TIPO_EMPENHO_FINANCEIRO = 1 AND UPPER(P.DESCRICAO) LIKE :wordsearch";
  if (unificado)
    sql += " AND EXISTS (SELECT 1 FROM TALVO_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = TO_CHAR(P.CODIGO_EMPENHO)"
           "   AND (CC.CODIGO_EMPRESA = :empresa OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL FI"
           "        WHERE FI.CODIGO_EMPRESA_FILIAL = :empresa))"
           "   AND NOT EXISTS (SELECT 1 FROM TALVO_FIS.CONTA_CONTABIL FH WHERE FH.CODIGO_CONTA_PAI = CC.CODIGO_CONTA_CONTABIL))";
  if (!F_PesquisaGlobal) F_PesquisaGlobal = GetApplication()->CreateForm<TF_PesquisaGlobal>();
  // The search form is shared with other searches, so its query is closed before the text is
  // replaced, and the result column and word search are set again each time.
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(sql + " ORDER BY P.DESCRICAO");
  // The company parameter exists only in the unified chart's text. Otherwise FindParam finds
  // nothing and there is nothing to set.
  if (db::QueryParam* q = F_PesquisaGlobal->Query.Params().FindParam("empresa"))
    q->SetValue(Valor(MainTable, "CODIGO_EMPRESA"));
  // The second column is returned, which is the code. The order of the selected columns must match
  // this number.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;
  const db::Value r = F_PesquisaGlobal->Open();
  if (r.IsNull()) return;
  // The header goes into edit only once something was chosen, so a cancelled search leaves it
  // untouched. It must happen before DBEdit23Exit, which returns at once on a header that is not
  // being edited.
  if (!EmEdicao(*MainTable)) MainTable->Edit();
  MainTable->FieldByName("CODIGO_EMPENHO").SetValue(r);
  DBEdit23Exit(DBEdit23);
}

void T::b_objeto_custoClick(ui::Component*) {
  if (!MainTable || !b_objeto_custo->Enabled()) return;
  const bool unificado = plano_contas_unificado == 1;
  // Reloads the account data for the present commitment, as both the filter and its parameter
  // below depend on it.
  if (unificado) AjustaObjetoCustoCabecalho(Valor(MainTable, "CODIGO_EMPENHO"));
  Foca(DBEdit24);
  std::string sql = "SELECT /*PRG #1754*/ O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\""
                    "  FROM TALVO_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 AND UPPER(O.DESCRICAO) LIKE :wordsearch";
  // With several linked cost objects the list is cut down to those: an account linked to 3 shows
  // at most these 3, less the inactive ones. Otherwise the active ones are listed without that
  // filter.
  if (unificado && Num(&Q_ContaContabil, "POSSUI_OBJETO_CUSTO") > 1)
    sql += " AND EXISTS (SELECT 1 FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE X.CODIGO_OBJETO_CUSTO ="
           " O.CODIGO_OBJETO_CUSTO AND X.CODIGO_CONTA_CONTABIL = :conta)";
  if (!F_PesquisaGlobal) F_PesquisaGlobal = GetApplication()->CreateForm<TF_PesquisaGlobal>();
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(sql + " ORDER BY O.DESCRICAO");
  if (db::QueryParam* q = F_PesquisaGlobal->Query.Params().FindParam("conta"))
    q->SetValue(Valor(&Q_ContaContabil, "CODIGO_CONTA_CONTABIL"));
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;
  const db::Value r = F_PesquisaGlobal->Open();
  if (r.IsNull()) return;
  if (!EmEdicao(*MainTable)) MainTable->Edit();
  MainTable->FieldByName("CODIGO_OBJETO_CUSTO").SetValue(r);
  // Runs the same check as typing the code, which also fills in the description; it needs the edit
  // state set just above.
  DBEdit24Exit(DBEdit24);
}
