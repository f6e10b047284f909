/*
 * Builds the release dialog and runs its rules over the record of the list's query, which Liga
 * attaches before the form is shown. Each code the user types or picks in a lookup goes through
 * the exit method of its edit, which resolves the code to internal keys and a description, writes
 * them to the record and may suggest the table and condition or read the table price again. An
 * order's hand-over, held in vLiberacaoTelaPedido, is replayed through those same exits. The
 * company and the decentralized-table setting come from the global list form. A refused code ends
 * in an abort, so nothing after the refusal runs.
 */
#include "orders/U_LiberacaoPrecoDetalhe.h"

#include <QColor>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "foundation/U_Utilitarios.h"
#include "orders/RotinasPedido.h"
#include "orders/U_LiberacaoPreco.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

// The constructor does not set this pointer; the destructor resets it when it still points at the
// form being destroyed.
TF_LiberacaoPrecoDetalhe* F_LiberacaoPrecoDetalhe = nullptr;

using pedido::Escalar;
using pedido::Numero;
using pedido::Texto;

namespace {

// White marks an edit open for typing, kMenu the condition edit that a "UN" table closes, and
// kFaceBotao the edits shut by an unticked check box or by the order's hand-over.
const QColor kJanela(Qt::white);
const QColor kMenu(0xF0, 0xF0, 0xF0);
const QColor kFaceBotao(0xD4, 0xD0, 0xC8);

// The client's agreement with the representative in the company, then the head office's that
// includes its network.
const char* const kAcordoComercial =
    "SELECT /*PRG# 295*/ D.DESCONTO_INSTRUCAO DESCONTO_FIXO, D.DESCONTO_INSTRUCAO_ACRESCIDO DESCONTO_ACRESCIDO, 0 ORDEM,\n"
    "       D.ID_CONDICAO_DESCONTO\n"
    "  FROM TALVO_VEN.CONDICAO_DESCONTO D\n"
    " WHERE D.CODIGO_CLIENTE = :p_codigo_cliente AND D.CODIGO_REPRESENTANTE = :p_codigo_representante\n"
    "   AND D.CODIGO_EMPRESA = :p_codigo_empresa\n"
    "UNION ALL\n"
    "SELECT D.DESCONTO_INSTRUCAO, D.DESCONTO_INSTRUCAO_ACRESCIDO, 1, D.ID_CONDICAO_DESCONTO\n"
    "  FROM TALVO_VEN.CONDICAO_DESCONTO D\n"
    "  JOIN TALVO_FIN.CLIENTE M ON M.CODIGO_CLIENTE = D.CODIGO_CLIENTE\n"
    "  JOIN TALVO_FIN.CLIENTE C ON C.CGC_MATRIZ = M.CGC\n"
    " WHERE C.CODIGO_CLIENTE = :p_codigo_cliente AND D.CODIGO_REPRESENTANTE = :p_codigo_representante\n"
    "   AND D.CODIGO_EMPRESA = :p_codigo_empresa AND NVL(D.INCLUIR_REDE, 0) = 1\n"
    " ORDER BY 3, 4";

// Without a list form the company is 0, and Descentralizada below answers false, so the table
// queries then run without their company filter.
double EmpresaDaLista() { return F_LiberacaoPreco ? F_LiberacaoPreco->EmpresaSelecionada() : 0; }
bool Descentralizada() { return F_LiberacaoPreco && F_LiberacaoPreco->TabelaDescentralizada(); }

// Callers depend on this never returning: DBEdit5Exit and DBEdit2Exit read columns of the row
// right after a failed Step is refused here. The focus moves before the abort, because nothing
// after ui::Abort would run. Anything that must happen between the message and the abort cannot
// use this helper, as in DBEdit6Exit.
[[noreturn]] void Recusa(const std::string& mensagem, ui::MsgDlgType tipo, ui::Control* foco = nullptr) {
  ui::MessageDlg(mensagem, tipo, ui::mbOK);
  if (foco && foco->CanFocus()) foco->SetFocus();
  ui::Abort();
}

}  // namespace

// Creates the controls with this form as their owner, so the destructor deletes none of them. They
// have no field yet: Liga binds them once the list's query is known. The two queries get their
// database and text here but stay closed until an exit or the agreement needs them.
TF_LiberacaoPrecoDetalhe::TF_LiberacaoPrecoDetalhe(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_LiberacaoPrecoDetalhe") {
  SetCaption("Detalhes da Liberação de Preço");
  SetClientSize(640, 400);
  // The panels stack from the top in the order they are created: 200, 40 and 120 pixels, 360 of
  // the 400 in the client area. FormShow also uses them as the unit it locks for a release tied to
  // an order item.
  auto painel = [&](const char* nome, int altura) {
    auto* p = new ui::Panel(this, nome, this);
    p->SetAlign(ui::Align::Top);
    p->SetHeight(altura);
    return p;
  };
  Panel1 = painel("Panel1", 200);
  Panel2 = painel("Panel2", 40);
  Panel3 = painel("Panel3", 120);
  auto rotulo = [&](ui::Panel* p, const char* texto, int x, int y, int w = 110) {
    // Named by its panel and place: one name a label, whatever the panels' addresses.
    return new ui::Label(this, "lbl" + p->Name() + "_" + std::to_string(x) + "_" + std::to_string(y),
                         p, texto, QRect(x, y, w, 14));
  };
  auto edit = [&](const char* nome, ui::Panel* p, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, p);
    e->SetBounds(x, y, w, 21);
    return e;
  };
  auto botao = [&](const char* nome, ui::Panel* p, int x, int y, const char* dica) {
    auto* b = new ui::SpeedButton(this, nome, p);
    b->SetCaption("...");
    b->SetHint(dica);
    b->SetBounds(x, y, 22, 21);
    return b;
  };
  auto texto = [&](const char* nome, ui::Panel* p, int x, int y, int w) {
    auto* t = new ui::DBText(this, nome, p);
    t->SetBounds(x, y, w, 16);
    return t;
  };
  // The decimals follow the kind of value: 3 for the quantity, 4 for the prices and 2 for the
  // commission.
  auto numero = [&](const char* nome, ui::Panel* p, int x, int y, int decimais) {
    auto* e = new ui::DBNumberEdit(this, nome, p);
    e->SetBounds(x, y, 110, 21);
    e->SetDecimalPlaces(decimais);
    e->SetThousands(true);
    return e;
  };
  auto marca = [&](const char* nome, ui::Panel* p, const char* caption, int x, int y, int w) {
    auto* c = new ui::DBCheckBox(this, nome, p);
    c->SetCaption(caption);
    c->SetBounds(x, y, w, 18);
    return c;
  };

  rotulo(Panel1, "Representante", 8, 8);
  DBEdit3 = edit("DBEdit3", Panel1, 110, 6, 70);
  SpeedButton2 = botao("SpeedButton2", Panel1, 182, 6, "Pesquisa Representantes");
  DBText3 = texto("DBText3", Panel1, 210, 8, 250);
  rotulo(Panel1, "Cliente", 8, 34);
  DBEdit1 = edit("DBEdit1", Panel1, 110, 32, 70);
  SpeedButton8 = botao("SpeedButton8", Panel1, 182, 32, "Pesquisa Clientes");
  DBText1 = texto("DBText1", Panel1, 210, 34, 250);
  ckhLiberarRede = marca("ckhLiberarRede", Panel1, "Liberar Rede", 470, 32, 110);
  rotulo(Panel1, "Tabela de Preço", 8, 60);
  DBEdit5 = edit("DBEdit5", Panel1, 110, 58, 70);
  SpeedButton3 = botao("SpeedButton3", Panel1, 182, 58, "Pesquisa Tabela de Preços");
  DBText5 = texto("DBText5", Panel1, 210, 60, 250);
  rotulo(Panel1, "Condição", 8, 86);
  DBEdit6 = edit("DBEdit6", Panel1, 110, 84, 70);
  SpeedButton4 = botao("SpeedButton4", Panel1, 182, 84, "Pesquisa Condições de Pagamento");
  DBText6 = texto("DBText6", Panel1, 210, 86, 250);
  rotulo(Panel1, "Produto", 8, 112);
  DBEdit2 = edit("DBEdit2", Panel1, 110, 110, 70);
  SpeedButton1 = botao("SpeedButton1", Panel1, 182, 110, "Pesquisa Produtos");
  DBText2 = texto("DBText2", Panel1, 210, 112, 250);
  rotulo(Panel1, "Data", 8, 138);
  DezeziDBDateTimeEdit1 = new ui::DBDateEdit(this, "DezeziDBDateTimeEdit1", Panel1);
  DezeziDBDateTimeEdit1->SetBounds(110, 136, 100, 21);
  gbAcordoComercial = new ui::GroupBox(this, "gbAcordoComercial", Panel1);
  gbAcordoComercial->SetCaption("Acordo Comercial");
  gbAcordoComercial->SetBounds(470, 60, 162, 130);
  new ui::Label(this, "lblDescontoFixo", gbAcordoComercial, "Desconto Fixo", QRect(8, 20, 90, 14));
  dblblDescontoFixo = new ui::Label(this, "dblblDescontoFixo", gbAcordoComercial, "", QRect(96, 20, 44, 14));
  new ui::Label(this, "lblPercentual", gbAcordoComercial, "%", QRect(142, 20, 12, 14));
  chkDescontoAcrescido = new ui::CheckBox(this, "chkDescontoAcrescido", gbAcordoComercial);
  chkDescontoAcrescido->SetCaption("Desconto Acrescido");
  chkDescontoAcrescido->SetBounds(8, 44, 146, 18);
  // The box only displays the agreement's flag; MostraAcordoComercial sets it and the user cannot
  // change it.
  chkDescontoAcrescido->SetEnabled(false);
  new ui::Label(this, "lblValorTabela", gbAcordoComercial, "Valor Tabela", QRect(8, 72, 90, 14));
  lblVlrValorTabela = new ui::Label(this, "lblVlrValorTabela", gbAcordoComercial, "", QRect(8, 90, 146, 14));
  // Hidden until MostraAcordoComercial finds an agreement for the client, representative and
  // company.
  gbAcordoComercial->SetVisible(false);

  rotulo(Panel2, "Quantidade Prevista", 8, 12, 120);
  DBEdit9 = numero("DBEdit9", Panel2, 130, 9, 3);

  rotulo(Panel3, "Preço Anterior", 8, 8);
  DBText4 = texto("DBText4", Panel3, 110, 8, 110);
  lblPrecoLiberado = rotulo(Panel3, "Preço Liberado", 8, 34);
  DBEdit4 = numero("DBEdit4", Panel3, 110, 32, 4);
  DBChk_VendaLiberada = marca("DBChk_VendaLiberada", Panel3, "Forçar Venda Liberada", 240, 32, 180);
  DBChk_VendaLiberada->SetHint(
      "A venda para o produto ficará liberada, independentemente de estar bloqueada na tabela de preços");
  rotulo(Panel3, "Preço Custo Anterior", 240, 8, 130);
  DBText8 = texto("DBText8", Panel3, 372, 8, 100);
  rotulo(Panel3, "Preço Custo Liberado", 8, 60, 130);
  DBEdit8 = numero("DBEdit8", Panel3, 130, 58, 4);
  cxDBCheckBox1 = marca("cxDBCheckBox1", Panel3, "Altera Preço Custo", 250, 60, 150);
  rotulo(Panel3, "Comissão", 8, 86);
  DBEdit7 = numero("DBEdit7", Panel3, 130, 84, 2);
  DezeziDBCheckBox1 = marca("DezeziDBCheckBox1", Panel3, "Altera Comissão", 250, 86, 150);
  rotulo(Panel3, "Usuário Liberação", 420, 86, 110);
  DBText7 = texto("DBText7", Panel3, 530, 86, 100);
  FirstTabField = DBEdit3;

  qryAcordoComercial.SetDatabase(&DataModule_Library->Database1);
  qryAcordoComercial.Name = "qryAcordoComercial";
  qryAcordoComercial.SQL().SetText(kAcordoComercial);
  Q_Entidade.SetDatabase(&DataModule_Library->Database1);
  Q_Entidade.Name = "Q_Entidade";
  Q_Entidade.SQL().SetText(
      "SELECT /*PRG# 295*/ ID_ENTIDADE, FANTASIA FROM TALVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE");

  OnShow = ui::Handler(this, &TF_LiberacaoPrecoDetalhe::FormShow);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  // An edit the order's hand-over disabled runs no exit when Qt takes the focus from it.
  const std::pair<ui::Control*, void (TF_LiberacaoPrecoDetalhe::*)(ui::Component*)> saidas[] = {
      {DBEdit3, &TF_LiberacaoPrecoDetalhe::DBEdit3Exit},
      {DBEdit1, &TF_LiberacaoPrecoDetalhe::DBEdit1Exit},
      {DBEdit5, &TF_LiberacaoPrecoDetalhe::DBEdit5Exit},
      {DBEdit6, &TF_LiberacaoPrecoDetalhe::DBEdit6Exit},
      {DBEdit2, &TF_LiberacaoPrecoDetalhe::DBEdit2Exit},
      {DezeziDBDateTimeEdit1, &TF_LiberacaoPrecoDetalhe::DezeziDBDateTimeEdit1Exit},
      {DBEdit9, &TF_LiberacaoPrecoDetalhe::DBEdit9Exit},
      {DBEdit4, &TF_LiberacaoPrecoDetalhe::DBEdit4Exit}};
  for (const auto& [controle, saida] : saidas) {
    // Copies for the handler to capture by value: it lives as long as the control, while the
    // loop's names and the table end with the constructor. The Enabled test inside applies only to
    // exits raised by the control; code that calls an exit method directly, such as
    // CarregaDadosTelaPedido, runs it whatever the control's state.
    ui::Control* c = controle;
    auto metodo = saida;
    auto handler = [this, c, metodo](ui::Component* s) {
      if (c->Enabled()) (this->*metodo)(s);
    };
    c->OnExit = handler;
  }
  SpeedButton2->OnClick = ui::Handler(this, &TF_LiberacaoPrecoDetalhe::SpeedButton2Click);
  SpeedButton8->OnClick = ui::Handler(this, &TF_LiberacaoPrecoDetalhe::SpeedButton8Click);
  SpeedButton3->OnClick = ui::Handler(this, &TF_LiberacaoPrecoDetalhe::SpeedButton3Click);
  SpeedButton4->OnClick = ui::Handler(this, &TF_LiberacaoPrecoDetalhe::SpeedButton4Click);
  SpeedButton1->OnClick = ui::Handler(this, &TF_LiberacaoPrecoDetalhe::SpeedButton1Click);
  DezeziDBCheckBox1->OnClick = ui::Handler(this, &TF_LiberacaoPrecoDetalhe::DezeziDBCheckBox1Click);
  cxDBCheckBox1->OnClick = ui::Handler(this, &TF_LiberacaoPrecoDetalhe::cxDBCheckBox1Click);
  // F3 in a code edit opens its lookup while the lookup is enabled.
  const std::pair<ui::DBEdit*, ui::SpeedButton*> f3[] = {
      {DBEdit3, SpeedButton2}, {DBEdit1, SpeedButton8}, {DBEdit5, SpeedButton3}, {DBEdit6, SpeedButton4}, {DBEdit2, SpeedButton1}};
  for (const auto& [e, b] : f3) {
    ui::SpeedButton* botaoF3 = b;
    e->OnKeyDown = [this, botaoF3](ui::Component*, int& key, int) {
      // A lookup that FormShow or the hand-over disabled must not open from the keyboard either,
      // so F3 tests the same button the mouse would use. Clearing the key marks it as handled.
      if (key != Qt::Key_F3 || !botaoF3->Enabled()) return;
      key = 0;
      ui::Dispatch(this, [botaoF3] { botaoF3->Click(); });
    };
  }
}

TF_LiberacaoPrecoDetalhe::~TF_LiberacaoPrecoDetalhe() {
  // Clears the global only when it points at this instance, so destroying one dialog does not lose
  // the pointer to another.
  if (F_LiberacaoPrecoDetalhe == this) F_LiberacaoPrecoDetalhe = nullptr;
}

// Attaches the dialog to the list's query, which is kept as a plain pointer and not owned, so the
// query must outlive its use here. Fields are bound by name, some of them display aliases such as
// "Número Tabela" or "Preço Liberado"; renaming a column in the list's query means changing it
// here and in the Campo calls. The exits and lookups need this call first, since Campo goes
// straight through MainTable.
void TF_LiberacaoPrecoDetalhe::Liga(db::Query& q) {
  MainTable = &q;
  DS_MainTable.SetDataSet(&q);
  const std::pair<ui::DBEdit*, const char*> edits[] = {{DBEdit3, "CODIGO_ENTIDADE_REPRESENTANTE"},
                                                       {DBEdit1, "CODIGO_ENTIDADE_CLIENTE"},
                                                       {DBEdit5, "Número Tabela"},
                                                       {DBEdit6, "CODIGO_CONDICAO_PAGAMENTO"},
                                                       {DBEdit2, "CODIGO_PRODUTO"}};
  for (const auto& [e, c] : edits) e->SetField(ui::BindField(&DS_MainTable, c));
  const std::pair<ui::DBText*, const char*> textos[] = {{DBText3, "Representante"},    {DBText1, "Cliente"},
                                                        {DBText5, "Tabela Preço"},     {DBText6, "Condição Pagamento"},
                                                        {DBText2, "Produto"},          {DBText4, "Preço Anterior"},
                                                        {DBText8, "PRECO_CUSTO_ANTERIOR"}, {DBText7, "Usuário Liberação"}};
  for (const auto& [t, c] : textos) t->SetField(ui::BindField(&DS_MainTable, c));
  const std::pair<ui::DBNumberEdit*, const char*> numeros[] = {{DBEdit9, "PESO_MINIMO_LIBERACAO"},
                                                               {DBEdit4, "Preço Liberado"},
                                                               {DBEdit8, "PRECO_CUSTO_LIBERADO"},
                                                               {DBEdit7, "COMISSAO"}};
  for (const auto& [n, c] : numeros) n->SetField(ui::BindField(&DS_MainTable, c));
  const std::pair<ui::DBCheckBox*, const char*> marcas[] = {{ckhLiberarRede, "REDE"},
                                                            {DBChk_VendaLiberada, "VENDA_LIBERADA"},
                                                            {cxDBCheckBox1, "ALTERA_PRECO_CUSTO"},
                                                            {DezeziDBCheckBox1, "ALTERA_COMISSAO"}};
  for (const auto& [m, c] : marcas) m->SetField(ui::BindField(&DS_MainTable, c));
  DezeziDBDateTimeEdit1->SetField(ui::BindField(&DS_MainTable, "Data"));
}

db::Field& TF_LiberacaoPrecoDetalhe::Campo(const char* nome) const { return MainTable->FieldByName(nome); }

// True for a new release as well as for one being altered. Code that must tell the two apart tests
// the state itself, as the price lookup and CarregaDadosTelaPedido do.
bool TF_LiberacaoPrecoDetalhe::Editando() const {
  return MainTable && (MainTable->State() == db::DataSetState::Edit || MainTable->State() == db::DataSetState::Insert);
}

// Called before each field write that may find the record merely being browsed. A record in Insert
// stays in Insert, which matters because DezeziDBDateTimeEdit1Exit fetches the table price only in
// that state.
void TF_LiberacaoPrecoDetalhe::EntraEdicao() {
  if (!Editando()) MainTable->Edit();
}

// --- exits ----------------------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::DBEdit3Exit(ui::Component*) {
  // Turns the typed entity code into CODIGO_REPRESENTANTE in two steps: code to ID_ENTIDADE, then
  // ID_ENTIDADE to the representative. An entity that exists but is no representative is therefore
  // refused like an unknown code. A code of 0 or null, or a record DadosAlterados reports as
  // unchanged, skips the lookup, but the suggestions and the agreement box are still refreshed
  // below.
  const db::Value codigo = Campo("CODIGO_ENTIDADE_REPRESENTANTE").Value();
  if (Numero(codigo) != 0 && DadosAlterados(MainTable)) {
    Q_Entidade.Close();
    Q_Entidade.ParamByName("CODIGO_ENTIDADE").SetValue(codigo);
    Q_Entidade.Open();
    const db::Value id = Q_Entidade.IsEmpty() ? db::Value() : Q_Entidade.FieldByName("ID_ENTIDADE").Value();
    const db::Value representante = BuscaCampo("TALVO_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE", "ID_ENTIDADE", id);
    if (representante.IsNull()) Recusa("Representante não cadastrado!", ui::mtWarning, DBEdit3);
    EntraEdicao();
    Campo("CODIGO_REPRESENTANTE").SetValue(representante);
    Campo("Representante").SetValue(Q_Entidade.FieldByName("FANTASIA").Value());
    if (EntidadeAtiva(Numero(id)) == 0)
      Recusa("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ui::mtError);
  }
  SugereTabelaCondicao();
  MostraAcordoComercial(Numero(Campo("CODIGO_REPRESENTANTE").Value()), Numero(Campo("CODIGO_CLIENTE").Value()),
                        EmpresaDaLista());
}

// Follows the steps of DBEdit3Exit for the client, with one difference in the codes it takes: only
// null skips the lookup. Client code 0 is looked up like any other and must exist, but it is
// spared the inactive-entity check.
void TF_LiberacaoPrecoDetalhe::DBEdit1Exit(ui::Component*) {
  const db::Value codigo = Campo("CODIGO_ENTIDADE_CLIENTE").Value();
  if (!codigo.IsNull() && DadosAlterados(MainTable)) {
    Q_Entidade.Close();
    Q_Entidade.ParamByName("CODIGO_ENTIDADE").SetValue(codigo);
    Q_Entidade.Open();
    const db::Value id = Q_Entidade.IsEmpty() ? db::Value() : Q_Entidade.FieldByName("ID_ENTIDADE").Value();
    const db::Value cliente = BuscaCampo("TALVO_FIN.CLIENTE", "CODIGO_CLIENTE", "ID_ENTIDADE", id);
    if (cliente.IsNull()) Recusa("Cliente não cadastrado!", ui::mtWarning, DBEdit1);
    EntraEdicao();
    Campo("CODIGO_CLIENTE").SetValue(cliente);
    Campo("Cliente").SetValue(Q_Entidade.FieldByName("FANTASIA").Value());
    if (Numero(codigo) != 0 && EntidadeAtiva(Numero(id)) == 0)
      Recusa("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ui::mtError);
  }
  // Must follow the lookup: the suggestion queries and the agreement read the CODIGO_CLIENTE just
  // written, not the code typed.
  SugereTabelaCondicao();
  MostraAcordoComercial(Numero(Campo("CODIGO_REPRESENTANTE").Value()), Numero(Campo("CODIGO_CLIENTE").Value()),
                        EmpresaDaLista());
}

void TF_LiberacaoPrecoDetalhe::SugereTabelaCondicao() {
  // Suggests only once both parties are known. A representative code of 0 counts as missing, while
  // a client code of 0 counts as given. The table goes first because the admissible conditions
  // depend on it.
  if (Numero(Campo("CODIGO_ENTIDADE_REPRESENTANTE").Value()) == 0 || Campo("CODIGO_ENTIDADE_CLIENTE").IsNull()) return;
  SugereTabelaPreco();
  SugereCondicaoPagamento();
}

void TF_LiberacaoPrecoDetalhe::SugereTabelaPreco() {
  // Tries the client's tables, then the representative's; cancelled tables are left out of both.
  // In a decentralized company both queries are also limited to the tables of the release's own
  // company.
  const bool porEmpresa = Descentralizada();
  const std::string empresa = porEmpresa ? "   AND T.CODIGO_EMPRESA = :EMPRESA\n" : "";
  const db::Params p{{"CLIENTE", Campo("CODIGO_CLIENTE").Value()},
                     {"REPRESENTANTE", Campo("CODIGO_REPRESENTANTE").Value()},
                     {"EMPRESA", Campo("CODIGO_EMPRESA").Value()}};
  // Runs one query and writes the table of its first row to the record. With somenteUnica a second
  // row means the choice is ambiguous and nothing is written. The columns are read before that
  // second Step because it moves the statement off the first row.
  auto toma = [&](const std::string& sql, bool somenteUnica) {
    db::Statement st = DataModule_Library->Database1.Session().Prepare(sql);
    st.BindAll(p);
    if (!st.Step()) return;
    const db::Value seq = st.Column(0), numero = st.Column(1), descricao = st.Column(2);
    if (somenteUnica && st.Step()) return;
    EntraEdicao();
    Campo("SEQUENCIAL_TABELA_PRECO").SetValue(seq);
    Campo("Número Tabela").SetValue(numero);
    Campo("Tabela Preço").SetValue(descricao);
  };
  // The client's tables, its default first.
  toma("SELECT /*PRG# 295*/ T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO\n"
       "  FROM TALVO_FIN.CLIENTE_TABELA_PRECO C\n"
       "  JOIN TALVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO\n"
       " WHERE C.CODIGO_CLIENTE = :CLIENTE AND NVL(T.CANCELADO, 0) <> 1\n" +
           empresa + " ORDER BY NVL(C.PADRAO, 0) DESC, C.ID_CLIENTE_TABELA_PRECO",
       false);
  // Else the representative's table, when he has exactly one.
  if (!Campo("Número Tabela").IsNull() || Campo("CODIGO_REPRESENTANTE").IsNull()) return;
  // Reached only while the table number is still empty, so a table found for the client, or one
  // already on the record, is kept. With one table linked to the representative it is taken; with
  // two, the field stays empty for the user to choose.
  toma("SELECT /*PRG# 295*/ T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO\n"
       "  FROM TALVO_VEN.TABELA_PRECO_REPRESENTANTE R\n"
       "  JOIN TALVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = R.SEQUENCIAL_TABELA_PRECO\n"
       " WHERE R.CODIGO_REPRESENTANTE = :REPRESENTANTE AND NVL(T.CANCELADO, 0) <> 1\n" +
           empresa + " ORDER BY T.NUMERO_TABELA",
       true);
}

void TF_LiberacaoPrecoDetalhe::SugereCondicaoPagamento() {
  // A table priced "UN" takes no condition.
  if (Texto(BuscaCampo("TALVO_VEN.TABELA_PRECO", "TIPO_PRECO", "SEQUENCIAL_TABELA_PRECO",
                       Campo("SEQUENCIAL_TABELA_PRECO").Value())) == "UN")
    return;
  // The names must match the parameters inside kCondicoesAdmissiveis, which the lookup of
  // SpeedButton4 and this suggestion share, so both offer the same conditions.
  const db::Params p{{"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").Value()},
                     {"SEQUENCIAL_TABELA_PRECO", Campo("SEQUENCIAL_TABELA_PRECO").Value()}};
  // Wraps the shared query so that a filter on its PRINCIPAL column can be added, ordered by the
  // second column, the code. It returns false both for no row and, with somenteUnica, for more
  // than one; the record is then untouched.
  auto toma = [&](const std::string& filtro, bool somenteUnica) {
    db::Statement st = DataModule_Library->Database1.Session().Prepare(
        "SELECT * FROM (" + std::string(liberacao_preco::kCondicoesAdmissiveis) + ") X" + filtro +
        " ORDER BY 2");
    st.BindAll(p);
    if (!st.Step()) return false;
    const db::Value descricao = st.Column(0), codigo = st.Column(1), seq = st.Column(2);
    if (somenteUnica && st.Step()) return false;
    EntraEdicao();
    Campo("CODIGO_CONDICAO_PAGAMENTO").SetValue(codigo);
    Campo("Condição Pagamento").SetValue(descricao);
    Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").SetValue(seq);
    return true;
  };
  // A sole admissible condition is taken whether or not it is the principal one. Otherwise the
  // first principal condition by code is used: with three admissible conditions of which one is
  // principal, the first call gives up at the second row and the second call takes the principal.
  // With no principal the condition stays as it was.
  if (!toma("", true)) toma(" WHERE X.PRINCIPAL = 1", false);
}

void TF_LiberacaoPrecoDetalhe::DBEdit5Exit(ui::Component*) {
  // Resolves the table number to its sequence and description, then sets up the two things that
  // depend on the table: whether it takes a payment condition and whether its price varies with
  // the quantity. An empty number, "0" or an unchanged record leaves all of it as it stands.
  const std::string texto = Texto(Campo("Número Tabela").Value());
  if (texto.empty() || texto == "0" || !DadosAlterados(MainTable)) return;
  std::string sql =
      "SELECT /*PRG# 295*/ SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO, NVL(VARIACAO_UNIDADE_VENDIDA, 0)\n"
      "  FROM TALVO_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :NUMERO";
  db::Params p{{"NUMERO", Campo("Número Tabela").Value()}};
  // With decentralized tables the number is looked up within the release's company, so a number
  // that exists only in another company is refused as not registered.
  if (Descentralizada()) {
    sql += " AND CODIGO_EMPRESA = :EMPRESA";
    p.push_back({"EMPRESA", Campo("CODIGO_EMPRESA").Value()});
  }
  db::Statement st = DataModule_Library->Database1.Session().Prepare(sql);
  st.BindAll(p);
  if (!st.Step()) Recusa("Tabela de preço não cadastrada!", ui::mtWarning, DBEdit5);
  const db::Value seq = st.Column(0), descricao = st.Column(1);
  const std::string tipo = Texto(st.Column(2));
  const bool varia = Numero(st.Column(3)) == 1;
  EntraEdicao();
  Campo("SEQUENCIAL_TABELA_PRECO").SetValue(seq);
  Campo("Tabela Preço").SetValue(descricao);
  // For a "UN" table this wipes the condition and closes its edit and lookup.
  // CarregaDadosTelaPedido later reads the edit's read-only state to decide whether to load the
  // order's condition, so this must run before that test.
  AtivaCondicao(tipo != "UN");
  AjustaVariacaoUnidade(varia);
}

// Clears code, description and sequence together when closing, so no hidden sequence from the
// previous table remains to influence the price lookup. Opening only unlocks the edit and keeps
// the record's values. CondicaoAtiva keeps the last state set here.
void TF_LiberacaoPrecoDetalhe::AtivaCondicao(bool ativa) {
  if (!ativa) {
    EntraEdicao();
    for (const char* c : {"CODIGO_CONDICAO_PAGAMENTO", "Condição Pagamento", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
      Campo(c).Clear();
  }
  DBEdit6->SetReadOnly(!ativa);
  DBEdit6->SetColor(ativa ? kJanela : kMenu);
  SpeedButton4->SetEnabled(ativa);
  CondicaoAtiva = ativa;
}

// Does not call EntraEdicao: FormShow runs this too, and just opening a release to look at it must
// not put the record into edit. For a table that does not vary, the expected quantity is cleared
// and the flag set to 0; for one that does, the quantity is kept and the flag set to 1.
void TF_LiberacaoPrecoDetalhe::AjustaVariacaoUnidade(bool varia) {
  if (!Editando()) return;
  if (!varia) Campo("PESO_MINIMO_LIBERACAO").Clear();
  Campo("VARIACAO_UNIDADE_VENDIDA").SetAsFloat(varia ? 1 : 0);
}

void TF_LiberacaoPrecoDetalhe::DBEdit6Exit(ui::Component*) {
  // An empty code is stored as null and needs no further check. Any other code is tested against
  // the client and table on every exit, even when DadosAlterados reports no change, so a condition
  // that no longer fits a newly chosen client or table is caught here.
  const std::string codigo = Texto(Campo("CODIGO_CONDICAO_PAGAMENTO").Value());
  if (codigo.empty()) {
    if (!Campo("CODIGO_CONDICAO_PAGAMENTO").IsNull()) {
      EntraEdicao();
      Campo("CODIGO_CONDICAO_PAGAMENTO").Clear();
    }
    return;
  }
  if (codigo != "0" && DadosAlterados(MainTable)) {
    db::Statement st = DataModule_Library->Database1.Session().Prepare(
        "SELECT /*PRG# 295*/ SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO FROM TALVO_VEN.CONDICAO_PAGAMENTO\n"
        " WHERE CODIGO_CONDICAO_PAGAMENTO = :CODIGO");
    st.BindAll({{"CODIGO", db::Value(codigo)}});
    const bool achou = st.Step();
    EntraEdicao();
    // An unknown code does not stop here: it leaves a null sequence, and the admissibility test
    // below decides on that.
    Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").SetValue(achou ? st.Column(0) : db::Value());
    Campo("Condição Pagamento").SetValue(achou ? st.Column(1) : db::Value());
  }
  if (!liberacao_preco::CondicaoAdmissivel(Campo("CODIGO_CLIENTE").Value(), Campo("SEQUENCIAL_TABELA_PRECO").Value(),
                                           Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Value())) {
    // The message is shown directly instead of through Recusa because the three condition fields
    // must be cleared before the abort; Recusa would abort first and leave the rejected condition
    // on the record.
    ui::MessageDlg("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", ui::mtWarning,
                   ui::mbOK);
    EntraEdicao();
    for (const char* c : {"CODIGO_CONDICAO_PAGAMENTO", "Condição Pagamento", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
      Campo(c).Clear();
    ui::Abort();
  }
}

void TF_LiberacaoPrecoDetalhe::DBEdit2Exit(ui::Component*) {
  // An empty code skips the lookup, and unlike the other code exits a filled one is resolved every
  // time, without asking DadosAlterados. The price is read in both cases.
  const std::string codigo = Texto(Campo("CODIGO_PRODUTO").Value());
  if (!codigo.empty()) {
    db::Statement st = DataModule_Library->Database1.Session().Prepare(
        "SELECT /*PRG# 295*/ SEQUENCIAL_PRODUTO, DESCRICAO FROM TALVO_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO");
    st.BindAll({{"CODIGO", db::Value(codigo)}});
    if (!st.Step()) Recusa("Produto não cadastrado!", ui::mtWarning, DBEdit2);
    EntraEdicao();
    Campo("SEQUENCIAL_PRODUTO").SetValue(st.Column(0));
    Campo("Produto").SetValue(st.Column(1));
  }
  // The price read must come before the agreement value below, which is worked out from "Preço
  // Anterior".
  DezeziDBDateTimeEdit1Exit(DezeziDBDateTimeEdit1);
  // MostraAcordoComercial leaves the query closed when either party is missing, so Active is
  // tested before the fields are touched. Without an agreement zeros are passed, and the value is
  // simply the previous price.
  const bool acordo = qryAcordoComercial.Active() && !qryAcordoComercial.IsEmpty();
  MostraValorTabela(acordo ? Numero(qryAcordoComercial.FieldByName("DESCONTO_ACRESCIDO").Value()) : 0,
                    Numero(Campo("Preço Anterior").Value()),
                    acordo ? Numero(qryAcordoComercial.FieldByName("DESCONTO_FIXO").Value()) : 0);
}

void TF_LiberacaoPrecoDetalhe::DezeziDBDateTimeEdit1Exit(ui::Component*) {
  // Fills the previous price, the previous cost and VENDA_LIBERADA from the price table, and only
  // for a new release: an existing one keeps the values it was saved with. The product and
  // quantity exits and the order's hand-over call it as well as the date's own exit.
  if (!MainTable || MainTable->State() != db::DataSetState::Insert) return;
  // The quantity counts only for a table that varies with it: an expected quantity of 50 asks for
  // the price at 50 when the flag is 1, and at 0 otherwise.
  const bool varia = Numero(Campo("VARIACAO_UNIDADE_VENDIDA").Value()) == 1;
  const liberacao_preco::PrecoTabela p = liberacao_preco::PrecoTabelaProduto(
      Campo("SEQUENCIAL_TABELA_PRECO").Value(), Campo("SEQUENCIAL_PRODUTO").Value(),
      Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Value(), varia ? Numero(Campo("PESO_MINIMO_LIBERACAO").Value()) : 0);
  // With no price in the table the three fields keep what they had, which may be the values handed
  // over by the order.
  if (!p.encontrado) return;
  Campo("Preço Anterior").SetAsFloat(p.preco);
  Campo("PRECO_CUSTO_ANTERIOR").SetAsFloat(p.custo);
  Campo("VENDA_LIBERADA").SetValue(p.vendaLiberada);
}

void TF_LiberacaoPrecoDetalhe::DBEdit9Exit(ui::Component*) { DezeziDBDateTimeEdit1Exit(DezeziDBDateTimeEdit1); }

void TF_LiberacaoPrecoDetalhe::DBEdit4Exit(ui::Component*) {
  // A warning only: the save is where the bands refuse.
  const liberacao_preco::ResultadoAlcada a = liberacao_preco::VerificaAlcada(
      Numero(Campo("Preço Anterior").Value()), Numero(Campo("Preço Liberado").Value()));
  // Only Recusada speaks. A price at or above the previous one, a reduction a band holds and one
  // the user may release outside the bands all pass without a message.
  if (a.alcada == liberacao_preco::Alcada::Recusada) ui::MessageDlg(a.mensagem, ui::mtWarning, ui::mbOK);
}

// --- agreement --------------------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::MostraAcordoComercial(double representante, double cliente, double empresa) {
  // Closes the query and hides the box before anything else, so every early return leaves no trace
  // of the previous client's agreement, neither on screen nor for DBEdit2Exit, which takes an
  // active query as a sign that there is one.
  qryAcordoComercial.Close();
  gbAcordoComercial->SetVisible(false);
  if (representante == 0 || cliente == 0) return;
  qryAcordoComercial.ParamByName("p_codigo_cliente").SetAsInteger(static_cast<int64_t>(cliente));
  qryAcordoComercial.ParamByName("p_codigo_representante").SetAsInteger(static_cast<int64_t>(representante));
  qryAcordoComercial.ParamByName("p_codigo_empresa").SetAsInteger(static_cast<int64_t>(empresa));
  qryAcordoComercial.Open();
  if (qryAcordoComercial.IsEmpty()) return;
  // Only the first row is used. The query sorts the client's own agreement (ORDEM 0) ahead of the
  // head office's (ORDEM 1) and then by ID_CONDICAO_DESCONTO, so the network's agreement shows
  // only when the client has none of its own.
  gbAcordoComercial->SetVisible(true);
  const double fixo = Numero(qryAcordoComercial.FieldByName("DESCONTO_FIXO").Value());
  const double acrescido = Numero(qryAcordoComercial.FieldByName("DESCONTO_ACRESCIDO").Value());
  dblblDescontoFixo->SetCaption(db::FormatFloat("##0.00", fixo));
  chkDescontoAcrescido->SetChecked(acrescido == 1);
  MostraValorTabela(acrescido, Numero(Campo("Preço Anterior").Value()), fixo);
}

void TF_LiberacaoPrecoDetalhe::MostraValorTabela(double descontoAcrescido, double precoAnterior, double descontoFixo) {
  // The fixed discount is taken off only when the increased-discount flag is 1. With a previous
  // price of 200 and a fixed discount of 5, the flag at 1 gives 200 - 200 * 5 / 100 = 190, while
  // at 0 the label shows 200. This value is only displayed and never written to the record.
  const double valor =
      descontoAcrescido == 1 ? ArredondaDecimais(2, precoAnterior - precoAnterior * descontoFixo / 100) : precoAnterior;
  lblVlrValorTabela->SetCaption(db::FormatFloat("##,###,##0.0000", valor));
}

// --- lookups ----------------------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::PoeNoCampo(ui::SpeedButton*, ui::Control* edit, const db::Value& valor, const char* campo,
                                          void (TF_LiberacaoPrecoDetalhe::*saida)(ui::Component*)) {
  // A null value means the lookup returned no choice, and the record is not even put into edit.
  // Otherwise the picked code is stored and the edit's exit method is called directly, so a picked
  // code passes the same checks and fills the same fields as a typed one.
  if (valor.IsNull()) return;
  EntraEdicao();
  Campo(campo).SetValue(valor);
  (this->*saida)(edit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton2Click(ui::Component*) {
  if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open("SELECT /*PRG# 295*/ E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\"\n"
                                "  FROM TALVO_VEN.V_ENTIDADE E JOIN TALVO_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE",
                                1, 2, 3, pgWordSearch, "");
  PoeNoCampo(SpeedButton2, DBEdit3, v, "CODIGO_ENTIDADE_REPRESENTANTE", &TF_LiberacaoPrecoDetalhe::DBEdit3Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton8Click(ui::Component*) {
  // Moving the focus first lets the edit being left run its exit, so a representative just typed
  // is resolved before the query binds CODIGO_REPRESENTANTE. While that field is null the
  // comparison matches no row and the list comes up empty.
  if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
  const db::Value v =
      PesquisaGlobal5(GetApplication())
          .Open("SELECT DISTINCT /*PRG# 295*/ E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\",\n"
                "       E.CPF_CNPJ \"CNPJ\"\n"
                "  FROM TALVO_FIN.CLIENTE_REPRESENTANTE CR\n"
                "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE\n"
                "  JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                " WHERE CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
                " ORDER BY 2",
                1, 2, 3, pgWordSearch, "", {{"CODIGO_REPRESENTANTE", Campo("CODIGO_REPRESENTANTE").Value()}});
  PoeNoCampo(SpeedButton8, DBEdit1, v, "CODIGO_ENTIDADE_CLIENTE", &TF_LiberacaoPrecoDetalhe::DBEdit1Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton3Click(ui::Component*) {
  if (DBEdit5->CanFocus()) DBEdit5->SetFocus();
  std::string sql =
      "SELECT /*PRG# 295*/ T.NUMERO_TABELA \"Número Tabela\", T.DESCRICAO \"Descrição\"\n"
      "  FROM TALVO_VEN.TABELA_PRECO_REPRESENTANTE R\n"
      "  JOIN TALVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = R.SEQUENCIAL_TABELA_PRECO\n"
      " WHERE R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND NVL(T.CANCELADO, 0) <> 1";
  // Binds the resolved representative, not the entity code on screen, so the list holds the tables
  // linked to him that are not cancelled.
  db::Params p{{"CODIGO_REPRESENTANTE", Campo("CODIGO_REPRESENTANTE").Value()}};
  if (Descentralizada()) {
    sql += " AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA";
    p.push_back({"CODIGO_EMPRESA", db::Value(EmpresaDaLista())});
  }
  const db::Value v = PesquisaGlobal5(GetApplication()).Open(sql, 1, 1, 3, pgWordSearch, "", p);
  PoeNoCampo(SpeedButton3, DBEdit5, v, "Número Tabela", &TF_LiberacaoPrecoDetalhe::DBEdit5Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton4Click(ui::Component*) {
  if (DBEdit6->CanFocus()) DBEdit6->SetFocus();
  // Offers just the conditions the chosen table admits for the client, from the same query the
  // suggestion uses, so both the client and the table should be filled in before it is opened.
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open("SELECT X.\"Descrição\", X.\"Código\" FROM (" +
                                    std::string(liberacao_preco::kCondicoesAdmissiveis) + ") X",
                                2, 1, 3, pgWordSearch, "",
                                {{"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").Value()},
                                 {"SEQUENCIAL_TABELA_PRECO", Campo("SEQUENCIAL_TABELA_PRECO").Value()}});
  PoeNoCampo(SpeedButton4, DBEdit6, v, "CODIGO_CONDICAO_PAGAMENTO", &TF_LiberacaoPrecoDetalhe::DBEdit6Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton1Click(ui::Component*) {
  if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
  // Limits the list to products priced in the chosen table. EXISTS keeps a product to one line
  // even when it has several price rows, for instance one for each payment condition.
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open("SELECT /*PRG# 295*/ P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\"\n"
                                "  FROM TALVO_VEN.PRODUTO P\n"
                                " WHERE EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PRECO I\n"
                                "                WHERE I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
                                "                  AND I.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO)",
                                1, 2, 1, pgWordSearch, "",
                                {{"SEQUENCIAL_TABELA_PRECO", Campo("SEQUENCIAL_TABELA_PRECO").Value()}});
  PoeNoCampo(SpeedButton1, DBEdit2, v, "CODIGO_PRODUTO", &TF_LiberacaoPrecoDetalhe::DBEdit2Exit);
}

// --- check boxes --------------------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::DezeziDBCheckBox1Click(ui::Component*) {
  // Clicks count only between FormShow and the close; outside that span they must not move the
  // focus or zero the commission.
  if (!Ativo) return;
  const bool marcado = DezeziDBCheckBox1->Checked();
  // Ticking opens the commission edit and takes the user there. Unticking closes it and, if the
  // record is being edited, sets the commission to 0, so no value stays behind a cleared box;
  // while browsing only the look changes.
  DBEdit7->SetEnabled(marcado);
  DBEdit7->SetColor(marcado ? kJanela : kFaceBotao);
  if (marcado) {
    if (DBEdit7->CanFocus()) DBEdit7->SetFocus();
  } else if (Editando()) {
    Campo("COMISSAO").SetAsFloat(0);
  }
}

void TF_LiberacaoPrecoDetalhe::cxDBCheckBox1Click(ui::Component*) {
  // Same rule as the commission's box, applied to the released cost: without the tick the cost
  // edit is closed and its value goes to 0 while editing.
  if (!Ativo) return;
  const bool marcado = cxDBCheckBox1->Checked();
  DBEdit8->SetEnabled(marcado);
  DBEdit8->SetColor(marcado ? kJanela : kFaceBotao);
  if (marcado) {
    if (DBEdit8->CanFocus()) DBEdit8->SetFocus();
  } else if (Editando()) {
    Campo("PRECO_CUSTO_LIBERADO").SetAsFloat(0);
  }
}

// --- show and close -------------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::FormShow(ui::Component* sender) {
  TF_DetailGrid5::FormShow(sender);
  if (!MainTable) return;
  // Read before the hand-over below. The parties, table, condition, product, quantity and date
  // identify the release and can be entered only while it is new; the released price, cost and
  // commission are not locked by this.
  const bool insere = MainTable->State() == db::DataSetState::Insert;
  for (ui::Edit* e : std::initializer_list<ui::Edit*>{DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2}) e->SetReadOnly(!insere);
  DBEdit9->SetReadOnly(!insere);
  DezeziDBDateTimeEdit1->SetReadOnly(!insere);
  for (ui::SpeedButton* b : {SpeedButton2, SpeedButton8, SpeedButton3, SpeedButton4, SpeedButton1}) b->SetEnabled(insere);
  for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2, DBEdit9,
                                                            DBEdit4, DezeziDBDateTimeEdit1, lblPrecoLiberado,
                                                            DBChk_VendaLiberada})
    c->SetEnabled(true);
  B_Novo->SetEnabled(true);
  Novo1->Enabled = true;
  DezeziDBCheckBox1Click(DezeziDBCheckBox1);
  // Must be set before the two calls below, which otherwise return at once and leave the
  // commission and cost edits out of step with their boxes.
  Ativo = true;
  DezeziDBCheckBox1Click(DezeziDBCheckBox1);
  cxDBCheckBox1Click(cxDBCheckBox1);
  AjustaVariacaoUnidade(Numero(Campo("VARIACAO_UNIDADE_VENDIDA").Value()) == 1);
  // Runs after the controls are enabled again, since it disables them anew and relies on the
  // read-only state just set for a new release.
  if (!vLiberacaoTelaPedido.empty()) CarregaDadosTelaPedido();
  // A release made for an order item can only be viewed when the dialog is opened from the visible
  // list. Opened from the order, whose list is hidden, the same release stays editable.
  const bool travado = F_LiberacaoPreco && F_LiberacaoPreco->isVisible() && !Campo("SEQUENCIAL_ITEM_PEDIDO").IsNull();
  for (ui::Panel* p : {Panel1, Panel2, Panel3}) p->SetEnabled(!travado);
  if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
  MostraAcordoComercial(Numero(Campo("CODIGO_REPRESENTANTE").Value()), Numero(Campo("CODIGO_CLIENTE").Value()),
                        EmpresaDaLista());
}

void TF_LiberacaoPrecoDetalhe::FormClose(ui::Component* sender, ui::CloseAction& action) {
  TDetailGridBase::FormClose(sender, action);
  // The base handler may veto the close by setting None; the dialog then stays open and its check
  // boxes must keep responding.
  if (action != ui::CloseAction::None) Ativo = false;
}

// Uses only the first entry, so the vector must not be empty; FormShow tests that. An existing
// release takes just the order's released price, while a new one is filled field by field in the
// order a user would follow, because each exit needs what the earlier ones resolved.
void TF_LiberacaoPrecoDetalhe::CarregaDadosTelaPedido() {
  const TLiberacaoTelaPedido& e = vLiberacaoTelaPedido.front();
  if (MainTable->State() == db::DataSetState::Edit) {
    Campo("Preço Liberado").SetAsFloat(e.PRECO_LIBERADO);
  } else if (MainTable->State() == db::DataSetState::Insert) {
    Campo("CODIGO_EMPRESA").SetAsFloat(e.CODIGO_EMPRESA);
    // The order's codes go into the entity code fields, and the exits derive CODIGO_REPRESENTANTE
    // and CODIGO_CLIENTE from them. A refusal in any of these exits aborts the rest of the
    // loading.
    Campo("CODIGO_ENTIDADE_REPRESENTANTE").SetAsFloat(e.CODIGO_REPRESENTANTE);
    DBEdit3Exit(DBEdit3);
    Campo("CODIGO_ENTIDADE_CLIENTE").SetAsFloat(e.CODIGO_CLIENTE);
    DBEdit1Exit(DBEdit1);
    // Set after the client's exit, which may have suggested a table of its own: the order's table
    // replaces it. It also comes before the product, whose price is read from that table.
    Campo("Número Tabela").SetAsString(e.NUMERO_TABELA);
    DBEdit5Exit(DBEdit5);
    Campo("CODIGO_PRODUTO").SetAsString(db::FloatToStr(e.CODIGO_PRODUTO));
    DBEdit2Exit(DBEdit2);
    // These follow the product's exit because that exit writes the previous price, the previous
    // cost and VENDA_LIBERADA from the table and would overwrite them at once.
    Campo("Preço Anterior").SetAsFloat(e.PRECO_ANTERIOR);
    Campo("Preço Liberado").SetAsFloat(e.PRECO_LIBERADO);
    Campo("Data").SetAsDateTime(e.DATA);
    Campo("COMISSAO").SetAsFloat(e.COMISSAO);
    Campo("ALTERA_COMISSAO").SetAsFloat(e.ALTERA_COMISSAO);
    Campo("PRECO_CUSTO_ANTERIOR").SetAsFloat(e.PRECO_CUSTO_ANTERIOR);
    Campo("PRECO_CUSTO_LIBERADO").SetAsFloat(e.PRECO_CUSTO_LIBERADO);
    Campo("ALTERA_PRECO_CUSTO").SetAsFloat(e.ALTERA_PRECO_CUSTO);
    Campo("VENDA_LIBERADA").SetAsFloat(e.VENDA_LIBERADA);
    Campo("LIBERADO_PRECO_FORA_ALCADA").SetAsFloat(e.LIBERADO_PRECO_FORA_ALCADA);
    Campo("SEQUENCIAL_ITEM_PEDIDO").SetAsFloat(e.SEQUENCIAL_ITEM_PEDIDO);
    // The edit is read-only here when DBEdit5Exit found a "UN" table; the order's condition is
    // then left out.
    if (!DBEdit6->ReadOnly()) {
      Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").SetAsFloat(e.SEQUENCIAL_CONDICAO_PAGAMENTO);
      Campo("CODIGO_CONDICAO_PAGAMENTO").SetAsString(e.CODIGO_CONDICAO_PAGAMENTO);
      DBEdit6Exit(DBEdit6);
    }
    // Reads the price again now that the condition is known. When the table has one, it replaces
    // the previous price, previous cost and VENDA_LIBERADA handed over; when it has none, the
    // order's values stay.
    DezeziDBDateTimeEdit1Exit(DezeziDBDateTimeEdit1);
    Campo("PESO_MINIMO_LIBERACAO").SetAsFloat(e.PESO_MINIMO_LIBERACAO);
    // A third read, now with the expected quantity, which changes the result only for a table that
    // varies with it. Only then is the released price compared with the bands, against the final
    // previous price.
    DBEdit9Exit(DBEdit9);
    DBEdit4Exit(DBEdit4);
    // The dialog serves one order item here, so starting another release is closed off; the next
    // FormShow opens it again.
    B_Novo->SetEnabled(false);
    Novo1->Enabled = false;
  }
  // Closes whatever the order already decides, for altered releases too. As these edits are
  // disabled, their OnExit handlers do nothing from here on.
  for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2, DBEdit9, DBEdit4,
                                                            DezeziDBDateTimeEdit1})
    c->SetEnabled(false);
  for (ui::Edit* e : std::initializer_list<ui::Edit*>{DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2}) e->SetColor(kFaceBotao);
  DBEdit9->SetColor(kFaceBotao);
  DBEdit4->SetColor(kFaceBotao);
  lblPrecoLiberado->SetEnabled(true);
  // The released price was disabled and greyed with the rest and is opened again, together with
  // the forced-sale box, so these two remain for the user to decide.
  DBEdit4->SetEnabled(true);
  DBEdit4->SetColor(kJanela);
  DBChk_VendaLiberada->SetEnabled(true);
  for (ui::SpeedButton* b : {SpeedButton2, SpeedButton8, SpeedButton3, SpeedButton4, SpeedButton1}) b->SetEnabled(false);
}
