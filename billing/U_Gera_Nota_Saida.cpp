/*
 * Issues the outgoing invoices of one load list, each as a header followed by items entered in a
 * product dialog. The screen reads its load list, company and dates from the billing screen;
 * b_executaClick checks the input and has NumeraEInsereNotaSaida number and insert the header,
 * whose key is kept in nota_saida. From then on that key ties item entry, totals, weights and
 * taxation together, and while it is 0 those updates return at once. Posting an item picks free
 * lots for its weight, and the lots are marked separately. Writes join a transaction already open
 * on the shared database or run in one of their own.
 */
#include "billing/U_Gera_Nota_Saida.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "billing/U_Faturamento.h"
#include "billing/U_Gera_Nota_Saida_Produto.h"
#include "billing/U_Nota_Faturada.h"
#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

TF_Gera_Nota_Saida* F_Gera_Nota_Saida = nullptr;

namespace {

// The queries and writes here go through this one database object, so a transaction opened
// elsewhere on it is seen by InTransaction and joined by the blocks below.
db::Database& Banco() { return DataModule_Library->Database1; }

// Null reads as 0, so a caller that must tell "no value" from a real zero has to test the Value
// itself, as PrecoPauta's caller does.
double Num(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
std::string Txt(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }

// Fetches a single value. Callers use a null result as "no such row", for instance with SELECT 1
// probes, so a query passed here should not return null for a row that does exist.
db::Value Valor(const std::string& sql, const db::Params& p = {}) { return Banco().Session().QueryValue(sql, p); }

// The invoiced quantity of a product on the load list's invoices.
const char* const kSqlFaturado =
    "(SELECT NVL(SUM(I.QUANTIDADE), 0) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
    "   JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
    "  WHERE N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND I.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO)";

// The sort order matters beyond display: the first row supplies the header's order key, the
// suggested customer and category, and the freight. The left joins keep an order in the list even
// when its customer or representative is not found. Codes are padded to six digits, so customer
// 123 shows as 000123, a dash and the name.
const char* const kSqlPedido =
    "SELECT /*PRG#4492*/ P.*, LPAD(TO_CHAR(P.CODIGO_CLIENTE), 6, '0') || ' - ' || C.RAZAO_SOCIAL CLIENTE,"
    "       LPAD(TO_CHAR(P.CODIGO_REPRESENTANTE), 6, '0') || ' - ' || R.RAZAO_SOCIAL AGENTE"
    "  FROM TALVO_VEN.V_PEDIDO P"
    "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
    "  LEFT JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
    " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"
    " ORDER BY P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_PEDIDO";

// Builds the list of what is still to be invoiced. Both forms return the same column names, so the
// grid, the field declarations and AtivaQuery work with either; mode C yields one row per product
// instead of one per order item and leaves the order keys null.
std::string SqlItemPedido(bool modoC) {
  const std::string faturado = kSqlFaturado;
  // The outer SELECT exists because the computed QUANTIDADE cannot be filtered by its alias at the
  // level that defines it. Rows whose balance reaches 0 drop out of the list.
  if (!modoC)
    return "SELECT * FROM (SELECT /*PRG#4492*/ IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PEDIDO, PR.SEQUENCIAL_PRODUTO,"
           " PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.UNIDADE_MEDIDA, PR.LINHA, PR.ESPECIE_VOLUMES, PR.MARCA,"
           " IP.VALOR_UNITARIO, IP.DESCONTO, IP.QUANTIDADE_PESO PESO,"
           " NVL(IP.QUANTIDADE_EXPEDIDO, 0) - " + faturado + " QUANTIDADE"
           "  FROM TALVO_VEN.ITEM_PEDIDO IP"
           "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
           "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
           " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO) X"
           " WHERE X.QUANTIDADE <> 0 ORDER BY X.DESCRICAO, X.SEQUENCIAL_ITEM_PEDIDO";
  // Shipped quantities are summed per product before the invoiced ones are subtracted: items of 6
  // and 4 with 7 invoiced leave 3, and with 10 invoiced the product disappears. SEQUENCIAL_PRODUTO
  // has to stay in the GROUP BY because the invoiced subquery refers to it. TO_NUMBER(NULL) keeps
  // the two empty key columns numeric.
  return "SELECT * FROM (SELECT /*PRG#4492*/ TO_NUMBER(NULL) SEQUENCIAL_ITEM_PEDIDO,"
         " TO_NUMBER(NULL) SEQUENCIAL_PEDIDO, PR.SEQUENCIAL_PRODUTO,"
         " PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.UNIDADE_MEDIDA, PR.LINHA, PR.ESPECIE_VOLUMES, PR.MARCA,"
         " 0 VALOR_UNITARIO, 0 DESCONTO, SUM(IP.QUANTIDADE_PESO) PESO,"
         " SUM(NVL(IP.QUANTIDADE_EXPEDIDO, 0)) - " + faturado + " QUANTIDADE"
         "  FROM TALVO_VEN.ITEM_PEDIDO IP"
         "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
         "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
         " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"
         " GROUP BY PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.UNIDADE_MEDIDA, PR.LINHA,"
         " PR.ESPECIE_VOLUMES, PR.MARCA) X"
         " WHERE X.QUANTIDADE <> 0 ORDER BY X.DESCRICAO";
}

// VALOR_TOTAL multiplies pieces when the unit is 'U' and weight otherwise, after the percentage
// discount: 10 pieces at 5.00 with 10 percent off give 10 * (5.00 - 0.50) = 45.00. Atualiza_Totais
// repeats this expression, and the two must change together or the header will differ from the
// lines shown.
const char* const kSqlItemSaida =
    "SELECT /*PRG#4492*/ I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_NOTA_SAIDA, I.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO,"
    "       PR.DESCRICAO, PR.ESPECIE_VOLUMES, PR.MARCA, DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'Unidade', 'Peso') UNIDADE,"
    "       I.QUANTIDADE, I.PESO, I.VALOR_UNITARIO, I.DESCONTO, I.TIPO_UNIDADE_MEDIDA, I.VALOR_UNITARIO_PAUTA,"
    "       I.CODIGO_SITUACAO_TRIBUTARIA, I.CODIGO_NATUREZA_OPERACAO,"
    "       ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, I.PESO) *"
    "             (I.VALOR_UNITARIO - I.VALOR_UNITARIO * NVL(I.DESCONTO, 0) / 100), 2) VALOR_TOTAL"
    "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
    "  LEFT JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"
    " ORDER BY I.ID_ITEM_SAIDA_PRODUTO";

// The order items of the typed product that hold weighed lots (ordinary mode), or the product over the load list.
const char* const kSqlProduto =
    "SELECT /*PRG#4492*/ IP.SEQUENCIAL_ITEM_PEDIDO, PR.SEQUENCIAL_PRODUTO, PR.DESCRICAO, PR.LINHA,"
    "       PR.ESPECIE_VOLUMES, PR.MARCA,"
    "       DECODE(NVL(IP.TIPO_UNIDADE_MEDIDA, PR.TIPO_UNIDADE_MEDIDA), 'P', 'KG', 'UN') CODIGO_UNIDADE,"
    "       NVL(IP.QUANTIDADE_FATURAR, 0) QUANTIDADE, NVL(IP.VALOR_UNITARIO, 0) VALOR_UNITARIO,"
    "       NVL(IP.DESCONTO, 0) DESCONTO,"
    "       (SELECT NVL(SUM(L.PESO), 0) FROM TALVO_VEN.ITEM_PEDIDO_LOTE L"
    "         WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO) PESO"
    "  FROM TALVO_VEN.ITEM_PEDIDO IP"
    "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
    "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
    " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO"
    "   AND EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)"
    " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO";
// Same columns as kSqlProduto, but summed over the load list and with zero price and discount. The
// null SEQUENCIAL_ITEM_PEDIDO is what sends Q_Item_SaidaBeforePost to the lots of the whole load
// list instead of those of one order item.
const char* const kSqlProdutoC =
    "SELECT /*PRG#4492*/ TO_NUMBER(NULL) SEQUENCIAL_ITEM_PEDIDO, PR.SEQUENCIAL_PRODUTO, PR.DESCRICAO, PR.LINHA,"
    "       PR.ESPECIE_VOLUMES, PR.MARCA, DECODE(PR.TIPO_UNIDADE_MEDIDA, 'P', 'KG', 'UN') CODIGO_UNIDADE,"
    "       SUM(NVL(IP.QUANTIDADE_EXPEDIDO, 0)) QUANTIDADE, 0 VALOR_UNITARIO, 0 DESCONTO,"
    "       SUM(NVL(IP.QUANTIDADE_PESO, 0)) PESO"
    "  FROM TALVO_VEN.ITEM_PEDIDO IP"
    "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
    "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
    " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO"
    " GROUP BY PR.SEQUENCIAL_PRODUTO, PR.DESCRICAO, PR.LINHA, PR.ESPECIE_VOLUMES, PR.MARCA, PR.TIPO_UNIDADE_MEDIDA";

// Free lots (not distributed, held by no item), oldest first.
const char* const kSqlLotesLivres =
    "SELECT /*PRG#4492*/ L.ID_ITEM_PEDIDO_LOTE, NVL(L.PESO, 0) PESO, NVL(L.PESO_EMBALAGEM, 0) PESO_EMBALAGEM"
    "  FROM TALVO_VEN.ITEM_PEDIDO_LOTE L"
    "  JOIN TALVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO"
    "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
    " WHERE NVL(L.DISTRIBUIDO, 0) = 0 AND L.ID_ITEM_SAIDA_PRODUTO IS NULL AND ";

}  // namespace

// --- numbering -------------------------------------------------------------------------------

TNotaGerada NumeraEInsereNotaSaida(db::Database& base, const TCabecalhoNotaSaida& c) {
  // Numbers and inserts a header as one unit, since the number depends on the greatest one already
  // stored. The work sits in a lambda so that the same steps can run inside a caller's transaction
  // or in one opened here.
  db::Connection& s = base.Session();
  TNotaGerada n;
  auto trabalho = [&] {
    // The write lock before the greatest number is read: a second workstation
    // waits here until this header is committed (or rolled back).
    s.Execute("LOCK TABLE TALVO_MAT.NOTA_SAIDA IN EXCLUSIVE MODE");
    // NVL makes a company without 'NF' invoices start from 0. With 1500 as the greatest number the
    // result is 1700. This value stays the invoice number unless the branch below replaces it.
    n.provisorio = Num(s.QueryValue("SELECT /*PRG#4492*/ NVL(MAX(NOTA_SAIDA), 0) + 200 NOTA_SAIDA"
                                    "  FROM TALVO_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ESPECIE = 'NF'",
                                    {{"CODIGO_EMPRESA", c.empresa}}));
    n.numero = n.provisorio;
    // Both flags must be 1 for the category or the NFE number routine to decide the number. In the
    // remaining cases the number computed above is kept, with species 'NF' and a series that
    // depends on controla_formulario.
    if (c.utiliza_nfe == 1 && c.tipo_ambiente == 1) {
      db::Query cat(&base);
      cat.SQL().SetText(
          "SELECT /*PRG#4492*/ NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) GERA_DOC_SEM_VALIDADE_FISCAL,"
          "       CP.SERIE SERIE_CATEGORIA, CP.ESPECIE ESPECIE_CATEGORIA"
          "  FROM TALVO_VEN.PEDIDO P JOIN TALVO_VEN.CATEGORIA_PEDIDO CP"
          "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
          " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ORDER BY P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_PEDIDO");
      cat.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(c.romaneio);
      cat.Open();
      // Just the first row is read, so the order that comes first in loading order decides for the
      // whole load list, even if later orders have another category. An empty result goes to the
      // else branch.
      if (!cat.IsEmpty() && cat.FieldByName("GERA_DOC_SEM_VALIDADE_FISCAL").AsFloat() == 1) {
        n.especie = cat.FieldByName("ESPECIE_CATEGORIA").AsString();
        n.serie = cat.FieldByName("SERIE_CATEGORIA").AsString();
        // These documents are counted separately for each company, species and series, starting at
        // 1 when there is none yet. The read relies on the table lock taken above to keep two
        // workstations from getting the same number.
        n.numero = Num(s.QueryValue("SELECT /*PRG#4492*/ NVL(MAX(NOTA_SAIDA), 0) + 1 FROM TALVO_MAT.NOTA_SAIDA"
                                    " WHERE CODIGO_EMPRESA = :e AND ESPECIE = :especie AND SERIE = :serie",
                                    {{"e", c.empresa}, {"especie", n.especie}, {"serie", n.serie}}));
      } else {
        n.numero = Num(s.QueryValue("SELECT /*PRG #4486*/ TALVO_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA, 'NS') NUMERO_NOTA"
                                    "  FROM DUAL",
                                    {{"CODIGO_EMPRESA", c.empresa}}));
        n.especie = c.especieEmpresa;
        n.serie = c.serieEmpresa;
      }
    } else {
      n.especie = "NF";
      n.serie = c.controla_formulario == 0 ? "U" : "-";
    }
    // The key is drawn before the INSERT so that it can be returned to the caller, which needs it
    // to attach items.
    n.sequencial = static_cast<double>(s.NextVal("talvo_mat.sq_nota_saida"));
    // Totals, volumes and weights start at 0 and the status at 'G'. Atualiza_Totais and
    // Atualiza_Pesos fill in values and weights once items exist. The transporter is bound as null
    // unless its key is above 0, because the caller's Num turns a missing transporter into 0,
    // which is not a key to store.
    s.ExecuteWith(
        "INSERT /*PRG#4492*/ INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_PEDIDO,"
        " CODIGO_EMPRESA, ESPECIE, SERIE, DATA_SAIDA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, QUANTIDADE_VOLUMES,"
        " ESPECIE_VOLUMES, MARCA, SITUACAO, SEQUENCIAL_ROMANEIO, PESO_BRUTO, PESO_LIQUIDO, CODIGO_CLIENTE,"
        " SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE, VALOR_FRETE, SEQUENCIAL_CATEGORIA_PEDIDO)"
        " VALUES (:SEQUENCIAL_NOTA_SAIDA, :NOTA_SAIDA, :SEQUENCIAL_PEDIDO, :CODIGO_EMPRESA, :ESPECIE, :SERIE,"
        " TRUNC(:DATA_SAIDA), TRUNC(:DATA_EMISSAO), 0, 0, 0, :ESPECIE_VOLUMES, :MARCA, 'G', :SEQUENCIAL_ROMANEIO, 0, 0,"
        " :CODIGO_CLIENTE, :SEQUENCIAL_TRANSPORTADORA, 'C', 0, :SEQUENCIAL_CATEGORIA_PEDIDO)",
        {{"SEQUENCIAL_NOTA_SAIDA", n.sequencial},
         {"NOTA_SAIDA", n.numero},
         {"SEQUENCIAL_PEDIDO", c.pedido},
         {"CODIGO_EMPRESA", c.empresa},
         {"ESPECIE", n.especie},
         {"SERIE", n.serie},
         {"DATA_SAIDA", db::Value(c.saida), true},
         {"DATA_EMISSAO", db::Value(c.emissao), true},
         {"ESPECIE_VOLUMES", c.especieVolumes},
         {"MARCA", c.marca},
         {"SEQUENCIAL_ROMANEIO", c.romaneio},
         {"CODIGO_CLIENTE", c.cliente},
         {"SEQUENCIAL_TRANSPORTADORA", c.transportadora > 0 ? db::Value(c.transportadora) : db::Value()},
         {"SEQUENCIAL_CATEGORIA_PEDIDO", c.categoria}});
  };
  // Inside a running transaction nothing is committed here: the header becomes permanent only when
  // the outer transaction commits. Release is reached only if the work did not throw.
  if (base.InTransaction()) {
    // The billing run's transaction holds the write lock already; only this block is undone on failure.
    db::Connection::StatementScope escopo(s);
    trabalho();
    escopo.Release();
  } else {
    base.StartTransaction();
    try {
      trabalho();
      base.Commit();
    } catch (...) {
      // The transaction may already have ended when the exception arrives, hence the test before
      // Rollback. Rethrowing keeps the caller from going on with a key and number that were not
      // stored.
      if (base.InTransaction()) base.Rollback();
      throw;
    }
  }
  return n;
}

// --- screen ----------------------------------------------------------------------------------

TF_Gera_Nota_Saida::TF_Gera_Nota_Saida(ui::Component* owner) : TF_Single_Form(owner, "F_Gera_Nota_Saida") {
  // Builds the screen in code: controls first, then the queries with their SQL, then the event
  // handlers. No query is opened here; FormShow does that once the load list can be read.
  SetCaption("Gera Nota Fiscal");
  SetClientSize(900, 600);
  SetPosition(ui::Position::ScreenCenter);

  b_executa = AddToolButton(*this, ToolBar1, "b_executa", "&Gerar Nota", "Gerar Nota [F9]", true);
  SpeedButton1 = AddToolButton(*this, ToolBar1, "SpeedButton1", "&Adiciona", "Adiciona produto", true);
  SpeedButton2 = AddToolButton(*this, ToolBar1, "SpeedButton2", "&Remove", "Remove produto", true);
  SpeedButton3 = AddToolButton(*this, ToolBar1, "SpeedButton3", "&Nova Nota", "Nova Nota", true);
  b_Detalhe = AddToolButton(*this, ToolBar1, "b_Detalhe", "&Detalhes", "Notas Fiscais do Romaneio", true);
  for (ui::SpeedButton* b : {b_executa, SpeedButton1, SpeedButton2, SpeedButton3, b_Detalhe}) PlaceBefore(b, B_Sair);
  // An invisible menu item that exists to carry the F9 shortcut. Its handler tests b_executa
  // first, so F9 does nothing after a header has been created, until SpeedButton3Click enables the
  // button again.
  GerarNota1 = AddMenuItem(*this, PopupMenu3, "GerarNota1", "Gerar Nota", "F9");
  GerarNota1->Visible = false;
  GerarNota1->OnClick = [this](ui::Component*) {
    if (b_executa->Enabled()) b_executa->Click();
  };

  Panel1 = new ui::Panel(this, "Panel1", this);
  Panel1->SetAlign(ui::Align::Top);
  Panel1->SetHeight(104);
  auto rotulo = [&](const char* texto, int x, int y, int w = 90) {
    auto* l = new ui::Label(this, {}, Panel1);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 16);
    return l;
  };
  rotulo("Cliente", 8, 8);
  Edit2 = new ui::Edit(this, "Edit2", Panel1);
  Edit2->SetBounds(8, 24, 80, 22);
  b_cliente = new ui::SpeedButton(this, "b_cliente", Panel1);
  b_cliente->SetCaption("...");
  b_cliente->SetBounds(90, 24, 24, 22);
  LabelCliente = rotulo("", 120, 27, 300);
  rotulo("Categoria", 8, 52);
  Edit3 = new ui::Edit(this, "Edit3", Panel1);
  Edit3->SetBounds(8, 68, 80, 22);
  b_categoria = new ui::SpeedButton(this, "b_categoria", Panel1);
  b_categoria->SetCaption("...");
  b_categoria->SetBounds(90, 68, 24, 22);
  LabelCategoria = rotulo("", 120, 71, 300);
  rotulo("Emissão", 440, 8);
  DataEmissao = new ui::DateEdit(this, "DataEmissao", Panel1);
  DataEmissao->SetBounds(440, 24, 100, 22);
  rotulo("Saída", 550, 8);
  DataSaida = new ui::DateEdit(this, "DataSaida", Panel1);
  DataSaida->SetBounds(550, 24, 100, 22);
  rotulo("Nota Fiscal", 660, 8);
  LabelNota = rotulo("", 660, 27, 120);
  CheckBox1 = new ui::CheckBox(this, "CheckBox1", Panel1);
  CheckBox1->SetCaption("Utiliza Pauta");
  CheckBox1->SetBounds(440, 68, 140, 22);
  CheckBox1->SetChecked(true);
  LabelPesoDistribuido = rotulo("", 600, 71, 280);

  // Creates a read-only grid with its columns. Column components are named grid name plus field
  // name, which keeps PRODUTO or PESO columns of different grids apart. A height of 0 means none
  // is set, for the grid that fills the remaining space.
  auto grade = [&](const char* nome, db::DataSource* ds, ui::Align a, int altura,
                   std::initializer_list<std::tuple<const char*, const char*, int>> colunas) {
    auto* g = new ui::GridTableView(this, nome, this);
    g->SetAlign(a);
    if (altura) g->SetHeight(altura);
    g->SetReadOnly(true);
    for (const auto& [campo, titulo, largura] : colunas) {
      auto* c = new ui::GridColumn(this, std::string(nome) + campo, g, campo);
      c->SetCaption(titulo);
      c->SetWidth(largura);
    }
    g->SetDataSource(ds);
    return g;
  };
  GridPedido = grade("GridPedido", &DS_Pedido, ui::Align::Top, 90,
                     {{"NUMERO_PEDIDO", "Pedido", 80}, {"CLIENTE", "Cliente", 300}, {"AGENTE", "Agente", 300}});
  GridItemPedido = grade("GridItemPedido", &DS_Item_Pedido, ui::Align::Top, 160,
                         {{"CODIGO_PRODUTO", "Produto", 80},
                          {"DESCRICAO", "Descrição", 360},
                          {"UNIDADE_MEDIDA", "Unidade", 70},
                          {"QUANTIDADE", "Quantidade", 90},
                          {"PESO", "Peso", 100}});
  auto* rodape = new ui::Panel(this, "PanelTotais", this);
  rodape->SetAlign(ui::Align::Bottom);
  rodape->SetHeight(26);
  LabelTotalPecas = new ui::Label(this, "LabelTotalPecas", rodape);
  LabelTotalPecas->SetBounds(8, 5, 220, 16);
  LabelTotalQuilos = new ui::Label(this, "LabelTotalQuilos", rodape);
  LabelTotalQuilos->SetBounds(240, 5, 260, 16);
  GridItemSaida = grade("GridItemSaida", &DS_Item_Saida, ui::Align::Client, 0,
                        {{"CODIGO_PRODUTO", "Produto", 70},
                         {"DESCRICAO", "Descrição", 250},
                         {"UNIDADE", "Unidade", 70},
                         {"QUANTIDADE", "Quantidade", 80},
                         {"PESO", "Peso", 90},
                         {"VALOR_UNITARIO", "Valor Unitário", 100},
                         {"DESCONTO", "Desc (%)", 70},
                         {"VALOR_TOTAL", "Valor Total", 100}});

  for (db::Query* q : {&Q_Pedido, &Q_Item_Pedido, &Q_Item_Saida, &Q_Produto, &Q_Parametros}) q->SetDatabase(&Banco());
  Q_Pedido.Name = "Q_Pedido";
  Q_Pedido.SQL().SetText(kSqlPedido);
  Q_Item_Pedido.Name = "Q_Item_Pedido";
  Q_Item_Pedido.SQL().SetText(SqlItemPedido(false));
  Q_Item_Pedido.AddField("QUANTIDADE", db::FieldType::Float);
  Q_Item_Pedido.AddField("PESO", db::FieldType::Float);
  // Display formats are applied after each opening, and FindField is tested for null so that a
  // result without one of these columns does not fail here.
  Q_Item_Pedido.AfterOpen = [](db::DataSet& d) {
    if (db::Field* f = d.FindField("PESO")) f->DisplayFormat = ",0.00";
    if (db::Field* f = d.FindField("QUANTIDADE")) f->DisplayFormat = "0";
  };
  Q_Item_Saida.Name = "Q_Item_Saida";
  Q_Item_Saida.SQL().SetText(kSqlItemSaida);
  for (const char* c : {"QUANTIDADE", "PESO", "VALOR_UNITARIO", "DESCONTO", "VALOR_TOTAL", "VALOR_UNITARIO_PAUTA"})
    Q_Item_Saida.AddField(c, db::FieldType::Float);
  // Item changes go through Upd_Item_Saida, which has an insert and a delete statement and none
  // for changing a stored row. The insert names just the columns of ITEM_SAIDA_PRODUTO; product
  // texts and VALOR_TOTAL come from the SELECT and are not written.
  Q_Item_Saida.SetCachedUpdates(true);
  Q_Item_Saida.SetUpdateObject(&Upd_Item_Saida);
  Upd_Item_Saida.InsertSQL.SetText(
      "INSERT /*PRG#4492*/ INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
      " SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO, PESO, VALOR_UNITARIO_PAUTA,"
      " CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO) VALUES (:ID_ITEM_SAIDA_PRODUTO, :SEQUENCIAL_NOTA_SAIDA,"
      " :SEQUENCIAL_PRODUTO, :QUANTIDADE, :VALOR_UNITARIO, :TIPO_UNIDADE_MEDIDA, :DESCONTO, :PESO,"
      " :VALOR_UNITARIO_PAUTA, :CODIGO_SITUACAO_TRIBUTARIA, :CODIGO_NATUREZA_OPERACAO)");
  Upd_Item_Saida.DeleteSQL.SetText(
      "DELETE /*PRG#4492*/ FROM TALVO_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO");
  Q_Item_Saida.AfterOpen = [](db::DataSet& d) {
    const std::pair<const char*, const char*> formatos[] = {{"QUANTIDADE", "0"},         {"VALOR_UNITARIO", ",0.00"},
                                                            {"DESCONTO", ",0.000"},      {"VALOR_TOTAL", ",0.00"},
                                                            {"PESO", ",0.00"}};
    for (const auto& [c, f] : formatos)
      if (db::Field* campo = d.FindField(c)) campo->DisplayFormat = f;
  };
  // The three events form the life of a new item: AfterInsert gives it a key and zeros, BeforePost
  // picks lots and checks it, AfterPost moves the order list on. BeforePost needs the key set by
  // AfterInsert.
  Q_Item_Saida.AfterInsert = [this](db::DataSet& d) { Q_Item_SaidaAfterInsert(d); };
  Q_Item_Saida.BeforePost = [this](db::DataSet& d) { Q_Item_SaidaBeforePost(d); };
  Q_Item_Saida.AfterPost = [this](db::DataSet&) { Q_Item_SaidaAfterPost(); };
  Q_Produto.Name = "Q_Produto";
  Q_Produto.SQL().SetText(kSqlProduto);
  Q_Produto.AddField("QUANTIDADE", db::FieldType::Float);
  // Opened in b_executaClick for the load list's company. It supplies the Sintegra switch and the
  // species and series used for NFE numbering.
  Q_Parametros.Name = "Q_Parametros";
  Q_Parametros.SQL().SetText(
      "SELECT /*PRG#4492*/ NVL(CONSULTA_SINTEGRA_MARCHANT, 0) CONSULTA_SINTEGRA_MARCHANT, SERIE, ESPECIE"
      "  FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");

  b_executa->OnClick = ui::Handler(this, &TF_Gera_Nota_Saida::b_executaClick);
  SpeedButton1->OnClick = ui::Handler(this, &TF_Gera_Nota_Saida::SpeedButton1Click);
  SpeedButton2->OnClick = ui::Handler(this, &TF_Gera_Nota_Saida::SpeedButton2Click);
  SpeedButton3->OnClick = ui::Handler(this, &TF_Gera_Nota_Saida::SpeedButton3Click);
  b_Detalhe->OnClick = ui::Handler(this, &TF_Gera_Nota_Saida::b_DetalheClick);
  b_cliente->OnClick = ui::Handler(this, &TF_Gera_Nota_Saida::b_clienteClick);
  b_categoria->OnClick = ui::Handler(this, &TF_Gera_Nota_Saida::b_categoriaClick);
  Edit2->OnExit = ui::Handler(this, &TF_Gera_Nota_Saida::Edit2Exit);
  Edit3->OnExit = ui::Handler(this, &TF_Gera_Nota_Saida::Edit3Exit);
  Edit2->OnKeyDown = [this](ui::Component*, int& k, int) {
    if (k == Qt::Key_F3) b_cliente->Click();
  };
  Edit3->OnKeyDown = [this](ui::Component*, int& k, int) {
    if (k == Qt::Key_F3) b_categoria->Click();
  };
  OnShow = ui::Handler(this, &TF_Gera_Nota_Saida::FormShow);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  F_Gera_Nota_Saida = this;
}

// The global is cleared only if it still points to this form, so destroying an older instance does
// not wipe out the pointer to a newer one.
TF_Gera_Nota_Saida::~TF_Gera_Nota_Saida() {
  if (F_Gera_Nota_Saida == this) F_Gera_Nota_Saida = nullptr;
}

// The owner is tried first because MostraGeraNotaSaida creates the form with the billing screen as
// owner; the global is the fallback. The result can be null, and the callers here test it.
TF_Faturamento* TF_Gera_Nota_Saida::Faturamento() const {
  if (auto* f = dynamic_cast<TF_Faturamento*>(Owner())) return f;
  return F_Faturamento;
}

// Returns 0 when there is no billing screen or its query is closed, so the queries of this form
// then run with key 0 instead of failing.
double TF_Gera_Nota_Saida::Romaneio() const {
  TF_Faturamento* f = Faturamento();
  return f && f->Q_Romaneio.Active() ? f->Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat() : 0;
}

// The load list's own company comes first. If that row is missing or its company is null, the
// company selected on the billing screen is used, and 0 if there is none either.
double TF_Gera_Nota_Saida::EmpresaRomaneio() const {
  TF_Faturamento* f = Faturamento();
  if (!f) return 0;
  if (f->Q_Romaneio.Active() && !f->Q_Romaneio.IsEmpty()) {
    const db::Value e = f->Q_Romaneio.FieldByName("CODIGO_EMPRESA").Value();
    if (!e.IsNull()) return e.AsFloat();
  }
  return f->Q_Empresa.Active() && !f->Q_Empresa.IsEmpty() ? f->Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat() : 0;
}

// True when the load list's DISTRIBUIR is 'C'. In that mode quantities are treated per product
// over the whole load list: it switches the item and product SQL, the lot search and the customer
// lookup, and locks the "Utiliza Pauta" box.
bool TF_Gera_Nota_Saida::ModoC() const {
  TF_Faturamento* f = Faturamento();
  return f && f->Q_Romaneio.Active() && f->Q_Romaneio.FieldByName("DISTRIBUIR").AsString() == "C";
}

// A billing parameter of 1 selects one of the two date editors on the billing screen, and other
// values select the second one. Without that screen the database date is used, cut to midnight.
db::TDateTime TF_Gera_Nota_Saida::DataFaturamento() const {
  TF_Faturamento* f = Faturamento();
  if (!f) return std::floor(Banco().Session().SysDate());
  return f->parametroControleDataFaturamento() == 1 ? f->DezeziDateTimeEdit3_new->Date()
                                                     : f->DezeziDateTimeEdit3->Date();
}

// The same test by which Bloco decides between joining a transaction and opening one.
bool TF_Gera_Nota_Saida::DentroDoFaturamento() const { return Banco().InTransaction(); }

// Runs the work as a unit that takes effect entirely or not at all. Within an outer transaction it
// commits nothing, so the billing run can still undo it later; otherwise it commits here.
// Exceptions are passed on after the rollback, so callers need no cleanup for the database.
void TF_Gera_Nota_Saida::Bloco(const std::function<void()>& trabalho) {
  db::Database& b = Banco();
  if (b.InTransaction()) {
    db::Connection::StatementScope escopo(b.Session());
    trabalho();
    escopo.Release();
    return;
  }
  b.StartTransaction();
  try {
    trabalho();
    b.Commit();
  } catch (...) {
    if (b.InTransaction()) b.Rollback();
    throw;
  }
}

// --- opening ---------------------------------------------------------------------------------

void TF_Gera_Nota_Saida::FormShow(ui::Component* sender) {
  // Brings the form to its starting state each time it is shown: parameters, orders, suggested
  // customer and category, then the lists. Orders must be open before the fields are filled, since
  // their current row supplies the values.
  TF_Single_Form::FormShow(sender);
  db::Query q(&Banco());
  q.SQL().SetText(
      "SELECT /*PRG#4492*/ NVL(UTILIZA_NFE, 0) UTILIZA_NFE, NVL(IDENTIFICACAO_AMBIENTE_NFE, 2) IDENTIFICACAO_AMBIENTE_NFE"
      "  FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
  q.ParamByName("CODIGO_EMPRESA").SetAsFloat(static_cast<double>(EmpresaAtual()));
  q.Open();
  // A company without a parameter row gets the same defaults that NVL gives for null columns, 0
  // and 2, which leads to the numbering without NFE.
  utiliza_nfe = q.IsEmpty() ? 0 : static_cast<int>(q.FieldByName("UTILIZA_NFE").AsFloat());
  tipo_ambiente = q.IsEmpty() ? 2 : static_cast<int>(q.FieldByName("IDENTIFICACAO_AMBIENTE_NFE").AsFloat());

  Q_Pedido.Close();
  Q_Pedido.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Romaneio());
  Q_Pedido.Open();
  Q_Pedido.First();
  b_executa->SetEnabled(!Q_Pedido.IsEmpty());
  // Mode C can cover orders of several representatives, so their codes are stored under key 0 of
  // CLAUSULA_IN for the subquery in b_clienteClick. The old entries are cleared first, or
  // representatives of an earlier load list would still be offered. A representative entered twice
  // does not change the IN test.
  if (ModoC()) {
    CheckBox1->SetChecked(true);
    CheckBox1->SetEnabled(false);
    LimpaClausulaIn(0);
    for (Q_Pedido.First(); !Q_Pedido.Eof(); Q_Pedido.Next())
      InsereClausulaIn(0, TVariant::Float(Num(Q_Pedido.FieldByName("CODIGO_REPRESENTANTE").Value())));
    // The loop leaves the query at its end. It must return to the first order because customer and
    // category are read from the current row below.
    Q_Pedido.First();
  }
  // Key 0 means that no header exists yet. AtivaQuery then lists the items of key 0, and the
  // updates of totals, weights and taxes return without writing.
  nota_saida = 0;
  peso_bruto = 0;
  peso_liquido = 0;
  DataEmissao->SetDate(DataFaturamento());
  DataSaida->SetDate(DataFaturamento());
  SpeedButton1->SetEnabled(false);
  SpeedButton2->SetEnabled(false);
  SpeedButton3->SetEnabled(false);
  Edit2->SetText(Q_Pedido.IsEmpty() ? std::string() : Txt(Q_Pedido.FieldByName("CODIGO_CLIENTE").Value()));
  // Filling the text by code does not make the user leave the field, so the exit handler is called
  // by hand to fetch the name beside it. The category below is treated the same way.
  Edit2Exit(Edit2);
  Edit3->SetText(Q_Pedido.IsEmpty() ? std::string() : Txt(Q_Pedido.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value()));
  Edit3Exit(Edit3);
  if (Edit2->CanFocus()) Edit2->SetFocus();
  AtivaQuery();
  AbrePesoDistribuido();
}

// --- client and category ---------------------------------------------------------------------

void TF_Gera_Nota_Saida::Edit2Exit(ui::Component*) {
  // Refreshes the name beside the customer code. Empty and "0" both count as no customer and clear
  // it, and a lookup that finds no name shows a blank label without an error.
  const std::string t = Edit2->Text();
  if (t.empty() || t == "0") {
    LabelCliente->SetCaption("");
    return;
  }
  LabelCliente->SetCaption(Txt(BuscaCampo("TALVO_VEN.ENTIDADE", "FANTASIA", "CODIGO_ENTIDADE", db::Value(t))));
}

void TF_Gera_Nota_Saida::Edit3Exit(ui::Component*) {
  const std::string t = Edit3->Text();
  LabelCategoria->SetCaption(
      t.empty() ? std::string()
                : Txt(BuscaCampo("TALVO_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO", db::Value(t))));
}

void TF_Gera_Nota_Saida::b_clienteClick(ui::Component*) {
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(this);
  std::string agentes;
  // Limits the lookup to customers of the representatives concerned. Mode C uses the list FormShow
  // stored under key 0; otherwise the current order's representative is put in parentheses, so
  // code 57 becomes (57). With no order the code is 0. FormatFloat writes the number without
  // separators, as the SQL text needs.
  if (ModoC()) {
    agentes = "(SELECT CI.NUMERO FROM TALVO.CLAUSULA_IN CI WHERE CI.CHAVE = 0)";
  } else {
    const double r = Q_Pedido.Active() && !Q_Pedido.IsEmpty() ? Num(Q_Pedido.FieldByName("CODIGO_REPRESENTANTE").Value()) : 0;
    agentes = "(" + db::FormatFloat("0", r) + ")";
  }
  const db::Value v = F_PesquisaGlobal2->Open(
      "SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\","
      " E.CPF_CNPJ \"CNPJ\" FROM TALVO_VEN.ENTIDADE E JOIN TALVO_FIN.CLIENTE_REPRESENTANTE CR"
      " ON CR.CODIGO_CLIENTE = E.CODIGO_ENTIDADE WHERE CR.CODIGO_REPRESENTANTE IN " + agentes + " ORDER BY 2",
      1, 2, 0, pgWordSearch);
  // A null result means nothing was chosen, and the code and name already on the screen stay as
  // they are.
  if (v.IsNull()) return;
  Edit2->SetText(db::FormatFloat("0", Num(v)));
  Edit2Exit(Edit2);
}

void TF_Gera_Nota_Saida::b_categoriaClick(ui::Component*) {
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(this);
  const db::Value v = F_PesquisaGlobal2->Open(
      "SELECT DESCRICAO \"Descrição\", SEQUENCIAL_CATEGORIA_PEDIDO \"Código\" FROM TALVO_VEN.CATEGORIA_PEDIDO"
      " ORDER BY DESCRICAO",
      2, 1, 0, pgWordSearch);
  if (v.IsNull()) return;
  Edit3->SetText(db::FormatFloat("0", Num(v)));
  Edit3Exit(Edit3);
}

// --- header ----------------------------------------------------------------------------------

void TF_Gera_Nota_Saida::b_executaClick(ui::Component*) {
  // Runs its checks from cheap to costly and leaves by Abort when one fails. They stand before
  // NumeraEInsereNotaSaida, so a refused request takes no number, locks no table and leaves
  // nota_saida unchanged.
  const std::string cliente = Edit2->Text(), categoria = Edit3->Text();
  if (cliente.empty() || categoria.empty()) {
    ui::MessageDlg("É necessário digitar os parâmetros corretamente! ", ui::mtError, ui::mbOK);
    if (Edit2->CanFocus()) Edit2->SetFocus();
    ui::Abort();
  }
  const db::Value codigoCliente(NumeroCampo(cliente, "Cliente", db::NumberGrouping::None, Edit2));
  // The result is dropped; the call is made to check the typed category before any query runs. The
  // value itself is read when the header is filled.
  NumeroCampo(categoria, "Categoria", db::NumberGrouping::None, Edit3);
  // The latest history row: the greatest date, then the greatest key.
  const db::Value tipo = Valor(
      "SELECT /*PRG#4492*/ H.TIPO FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE H"
      " WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE"
      "   AND H.ID_HISTORICO_BLOQUEIO = (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO) FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE H2"
      "        WHERE H2.CODIGO_CLIENTE = H.CODIGO_CLIENTE AND H2.DATA = (SELECT MAX(H3.DATA)"
      "              FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE H3 WHERE H3.CODIGO_CLIENTE = H.CODIGO_CLIENTE))",
      {{"CODIGO_CLIENTE", codigoCliente}});
  // The last history entry alone counts: a customer blocked earlier and released later passes.
  // With no history the value is null, Txt turns it into an empty text, and the customer passes as
  // well.
  if (Txt(tipo) == "B") {
    ui::MessageDlg("Não é possível realizar esta operação com um Cliente Bloqueado!", ui::mtError, ui::mbOK);
    ui::Abort();
  }
  const double empresa = EmpresaRomaneio();
  Q_Parametros.Close();
  Q_Parametros.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
  Q_Parametros.Open();
  const double pedido = Q_Pedido.IsEmpty() ? 0 : Num(Q_Pedido.FieldByName("SEQUENCIAL_PEDIDO").Value());
  // Checked only when the company's parameter is 1. The order key is compared as text without
  // separators, so order 12345 needs an attachment whose eight characters, once trimmed, read
  // exactly 12345.
  if (!Q_Parametros.IsEmpty() && Q_Parametros.FieldByName("CONSULTA_SINTEGRA_MARCHANT").AsFloat() == 1) {
    // The order key sits in characters 39 to 46 of the attachment's observation.
    const db::Value anexo = Valor(
        "SELECT /*PRG#4492*/ 1 FROM TALVO_FIN.ANEXO_CLIENTE A WHERE A.CODIGO_CLIENTE = :CODIGO_CLIENTE"
        "   AND TRIM(SUBSTR(A.OBSERVACAO, 39, 8)) = :PEDIDO",
        {{"CODIGO_CLIENTE", codigoCliente}, {"PEDIDO", db::FormatFloat("0", pedido)}});
    if (anexo.IsNull()) {
      ui::MessageDlg("Cliente sem consulta no Sintegra para este Pedido!", ui::mtError, ui::mbOK);
      ui::Abort();
    }
  }
  // A question and not a ban, since a second invoice for the same customer on one day can be
  // intended. TRUNC on both sides compares days, whatever time is stored.
  const db::Value mesmaData = Valor(
      "SELECT /*PRG#4492*/ 1 FROM TALVO_MAT.NOTA_SAIDA WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"
      "   AND TRUNC(DATA_EMISSAO) = TRUNC(:DATA_EMISSAO)",
      {{"CODIGO_CLIENTE", codigoCliente}, {"DATA_EMISSAO", db::Value(std::floor(DataEmissao->Date())), true}});
  if (!mesmaData.IsNull() &&
      ui::MessageDlg("Já existe Nota para o cliente nesta data! Deseja continuar?", ui::mtConfirmation,
                     ui::mbYes | ui::mbNo) != ui::mrYes)
    ui::Abort();
  // Cleared before numbering, so that the number of the previous invoice does not stay on the
  // screen if the insert fails.
  LabelNota->SetCaption("");

  TCabecalhoNotaSaida c;
  c.empresa = empresa;
  c.romaneio = Romaneio();
  c.pedido = pedido;
  c.cliente = codigoCliente.AsFloat();
  c.categoria = NumeroCampo(categoria, "Categoria", db::NumberGrouping::None, Edit3);
  TF_Faturamento* f = Faturamento();
  c.transportadora = f && f->Q_Romaneio.Active() ? Num(f->Q_Romaneio.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value()) : 0;
  c.emissao = std::floor(DataEmissao->Date());
  c.saida = std::floor(DataSaida->Date());
  // Volume kind and brand come from the row that is current in the list of open items, not from
  // the items added later.
  if (Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty()) {
    c.especieVolumes = Q_Item_Pedido.FieldByName("ESPECIE_VOLUMES").Value();
    c.marca = Q_Item_Pedido.FieldByName("MARCA").Value();
  }
  c.utiliza_nfe = utiliza_nfe;
  c.tipo_ambiente = tipo_ambiente;
  c.controla_formulario = static_cast<int>(Num(LeConfiguracao("controla_formulario")));
  if (!Q_Parametros.IsEmpty()) {
    c.serieEmpresa = Txt(Q_Parametros.FieldByName("SERIE").Value());
    c.especieEmpresa = Txt(Q_Parametros.FieldByName("ESPECIE").Value());
  }
  // If this throws, the lines below are skipped: nota_saida keeps its old value and b_executa
  // stays enabled for another attempt.
  const TNotaGerada n = NumeraEInsereNotaSaida(Banco(), c);
  LabelNota->SetCaption(db::FormatFloat("0", n.numero));
  nota_saida = n.sequencial;

  if (Q_Item_Pedido.Active()) Q_Item_Pedido.First();
  // The item buttons become usable now that there is a header to attach items to. Disabling
  // b_executa prevents a second header until SpeedButton3Click starts the next invoice. The final
  // Click opens the product dialog at once and therefore comes after SpeedButton1 is enabled.
  SpeedButton1->SetEnabled(true);
  SpeedButton2->SetEnabled(true);
  b_executa->SetEnabled(false);
  SpeedButton1->Click();
}

// --- items -----------------------------------------------------------------------------------

void TF_Gera_Nota_Saida::SpeedButton1Click(ui::Component*) {
  // The dataset is reopened with the current nota_saida before the dialog inserts into it, so a
  // new item is not added to the rows of the previous invoice.
  Q_Item_Saida.Close();
  Q_Item_Saida.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(nota_saida);
  Q_Item_Saida.Open();
  ComDialogoProduto([this] { Dialogo->NovoRegistro(Q_Item_Saida); });
}

void TF_Gera_Nota_Saida::SpeedButton2Click(ui::Component*) {
  if (!Q_Item_Saida.Active() || Q_Item_Saida.IsEmpty()) return;
  // Remembers the key while the row still exists. LiberaLotesItem needs it to free the item's
  // lots, and after the deletion the dataset stands on another row or on none.
  item_saida = Q_Item_Saida.FieldByName("ID_ITEM_SAIDA_PRODUTO").AsFloat();
  // The header no longer counts the removed item's value and lots.
  ComDialogoProduto([this] { Dialogo->Exclui(Q_Item_Saida); });
}

// Wraps adding and removing in the same frame: create the dialog, run the action, then clean up
// and recompute. Dialogo is non-null only meanwhile, which is what Q_Item_SaidaBeforePost tests
// before it touches the dialog's controls.
void TF_Gera_Nota_Saida::ComDialogoProduto(const std::function<void()>& acao) {
  Dialogo = ui::Form::Create<TF_Gera_Nota_Saida_Produto>(this);
  // Whatever the dialog's outcome: released, then the header and the lists written again.
  auto fim = [this] {
    ui::Free(Dialogo);
    Dialogo = nullptr;
    // Totals and weights are recomputed from the stored rows, which holds for an added, a removed
    // and a cancelled item alike. AtivaQuery comes last so that the lists show the state after
    // those updates.
    Atualiza_Totais();
    Atualiza_Pesos();
    AtivaQuery();
  };
  try {
    acao();
  } catch (...) {
    // Abort also arrives here as an exception, so the same cleanup runs before it is passed on;
    // without it Dialogo would keep a dialog that is no longer in use.
    fim();
    throw;
  }
  fim();
}

void TF_Gera_Nota_Saida::Q_Item_SaidaAfterInsert(db::DataSet& d) {
  // The key comes from the sequence already at insertion, because Q_Item_SaidaBeforePost copies it
  // to item_saida_produto and MarcaLotesItem later writes it into the lots. The zeros let the
  // later calculations work without null.
  d.FieldByName("ID_ITEM_SAIDA_PRODUTO").SetAsFloat(ProximaSequencia("talvo_ven.sq_item_saida_produto"));
  d.FieldByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(nota_saida);
  d.FieldByName("VALOR_UNITARIO").SetAsFloat(0);
  d.FieldByName("QUANTIDADE").SetAsFloat(0);
  d.FieldByName("DESCONTO").SetAsFloat(0);
}

double TF_Gera_Nota_Saida::QuantidadeFaturada(double sequencialProduto) const {
  // Sums over the invoices of the whole load list, including the current one. During BeforePost
  // the item being posted is not in the table yet, so the caller adds its quantity separately.
  return Num(Valor("SELECT /*PRG#4492*/ NVL(SUM(I.QUANTIDADE), 0) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
                   "  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
                   " WHERE N.SEQUENCIAL_ROMANEIO = :r AND I.SEQUENCIAL_PRODUTO = :p",
                   {{"r", Romaneio()}, {"p", sequencialProduto}}));
}

// The price table is the one named in CONFIG_TALVO. Null means that the product has no price
// there, and the caller treats null and 0 alike.
db::Value TF_Gera_Nota_Saida::PrecoPauta(double sequencialProduto) const {
  return Valor("SELECT /*PRG#4492*/ I.PRECO FROM TALVO_VEN.ITEM_TABELA_PRECO I, TALVO.CONFIG_TALVO C"
               " WHERE I.SEQUENCIAL_TABELA_PRECO = C.TABELA_PAUTA AND I.SEQUENCIAL_PRODUTO = :p",
               {{"p", sequencialProduto}});
}

void TF_Gera_Nota_Saida::AbreProduto(const std::string& codigoProduto) {
  // The row opened here is used again when the item is posted: it gives the order item whose lots
  // are taken and the greatest quantity allowed. It must therefore still be on the chosen product
  // at that moment.
  Q_Produto.Close();
  Q_Produto.SQL().SetText(ModoC() ? kSqlProdutoC : kSqlProduto);
  Q_Produto.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Romaneio());
  Q_Produto.ParamByName("CODIGO_PRODUTO").SetAsString(codigoProduto);
  Q_Produto.Open();
}

// Picks free lots that match the filter and adds their weights to bruto and embalagem. The sums
// are not reset, so several calls can build up one item. The filter is appended directly after an
// AND, and its parameter names must match those in p. Ordering by key makes the choice repeatable.
void TF_Gera_Nota_Saida::LeLotes(const std::string& filtro, const db::Params& p, double limite, double& bruto,
                                 double& embalagem) {
  db::Query q(&Banco());
  q.SQL().SetText(std::string(kSqlLotesLivres) + filtro + " ORDER BY L.ID_ITEM_PEDIDO_LOTE");
  for (const auto& par : p) q.ParamByName(par.name).SetValue(par.value);
  q.Open();
  int lidos = 0;
  // One lot stands for one piece, so a limit of 3 reads up to 3 rows, and 2.5 also reads 3 because
  // 2 is still below it. Chosen lots are noted in lotesItem alone until MarcaLotesItem runs; the
  // query goes on returning them as free, hence the search in that list.
  for (; !q.Eof() && lidos < limite; q.Next(), ++lidos) {
    const double id = q.FieldByName("ID_ITEM_PEDIDO_LOTE").AsFloat();
    // A lot already taken by an earlier component of this item is not taken twice.
    if (std::find(lotesItem.begin(), lotesItem.end(), id) != lotesItem.end()) continue;
    lotesItem.push_back(id);
    bruto += q.FieldByName("PESO").AsFloat();
    embalagem += q.FieldByName("PESO_EMBALAGEM").AsFloat();
  }
}

// Completes and checks an item before it is stored: lots and weight first, then the quantity
// limit, the list price and the tax codes. An Abort at any check keeps the row from being posted.
// The chosen lots are not marked in the database yet, and lotesItem is emptied on the next
// attempt, so a refused item holds no lots.
void TF_Gera_Nota_Saida::Q_Item_SaidaBeforePost(db::DataSet& d) {
  const double quantidade = d.FieldByName("QUANTIDADE").AsFloat();
  item_saida_produto = d.FieldByName("ID_ITEM_SAIDA_PRODUTO").AsFloat();
  const double produto = d.FieldByName("SEQUENCIAL_PRODUTO").AsFloat();
  const double romaneio = Romaneio();
  lotesItem.clear();
  double bruto = 0, embalagem = 0;
  // A lot's own product takes precedence over that of its order item. This is how lots of a
  // component can be found although the order item names the composed product.
  const std::string porProduto = "P.SEQUENCIAL_ROMANEIO = :r AND NVL(L.SEQUENCIAL_PRODUTO, IP.SEQUENCIAL_PRODUTO) = :p";
  db::Query comp(&Banco());
  comp.SQL().SetText(
      "SELECT /*PRG#4492*/ C.SEQUENCIAL_PRODUTO_FILHO, NVL(C.QUANTIDADE, 0) QUANTIDADE FROM TALVO_VEN.COMPOSICAO C"
      "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO"
      " WHERE C.SEQUENCIAL_PRODUTO = :p AND NVL(PR.ROMANEIO_COMPOSICAO, 0) = 1 ORDER BY C.SEQUENCIAL_PRODUTO_FILHO");
  comp.ParamByName("p").SetAsFloat(produto);
  comp.Open();
  // A product flagged for composition is weighed through its components. With a quantity of 5 and
  // a component used 2 times per piece, up to 10 lots of that component are read. Components with
  // no quantity get a limit of 0 and take no lot.
  if (!comp.IsEmpty()) {
    for (; !comp.Eof(); comp.Next())
      LeLotes(porProduto, {{"r", romaneio}, {"p", comp.FieldByName("SEQUENCIAL_PRODUTO_FILHO").Value()}},
              quantidade * comp.FieldByName("QUANTIDADE").AsFloat(), bruto, embalagem);
  } else {
    const db::Value itemPedido =
        Q_Produto.Active() && !Q_Produto.IsEmpty() ? Q_Produto.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value() : db::Value();
    // With a known order item the lots of that item are taken, whatever product they carry. In
    // mode C, or without an order item, they are sought by product over the whole load list.
    if (ModoC() || itemPedido.IsNull())
      LeLotes(porProduto, {{"r", romaneio}, {"p", produto}}, quantidade, bruto, embalagem);
    else
      LeLotes("L.SEQUENCIAL_ITEM_PEDIDO = :i", {{"i", itemPedido}}, quantidade, bruto, embalagem);
    // No gross weight means that no weighed lot was found under the product itself. The products
    // it replaces, as listed in GRUPO_PRODUTO, are then searched. Composed products do not use
    // this fallback.
    if (bruto == 0) {
      db::Query subst(&Banco());
      subst.SQL().SetText("SELECT /*PRG#4492*/ PRODUTO_SUBSTITUIDO FROM TALVO_VEN.GRUPO_PRODUTO"
                          " WHERE SEQUENCIAL_PRODUTO = :p ORDER BY PRODUTO_SUBSTITUIDO");
      subst.ParamByName("p").SetAsFloat(produto);
      subst.Open();
      for (; !subst.Eof(); subst.Next())
        LeLotes(porProduto, {{"r", romaneio}, {"p", subst.FieldByName("PRODUTO_SUBSTITUIDO").Value()}}, quantidade,
                bruto, embalagem);
    }
  }
  // The item stores the net weight: lots of 52.40 gross with 1.20 of packing give 51.20. The two
  // running sums below are provisional, and Atualiza_Pesos replaces them with the stored header
  // weights after the dialog ends.
  d.FieldByName("PESO").SetAsFloat(bruto - embalagem);
  peso_liquido += bruto - embalagem;
  peso_bruto += bruto;
  if (Dialogo) Dialogo->DBEdit4->Refresh();

  // Without an open product row the limit is 0, so a positive quantity is refused.
  const double pedida = Q_Produto.Active() && !Q_Produto.IsEmpty() ? Q_Produto.FieldByName("QUANTIDADE").AsFloat() : 0;
  const double faturada = QuantidadeFaturada(produto);
  // With 10 allowed and 6 already invoiced, a quantity of 5 gives 11 and is refused, with 4 shown
  // as the balance. Exactly 4 is accepted.
  if (faturada + quantidade > pedida) {
    ui::MessageDlg("Quantidade maior que a existente no pedido!  O Saldo Atual o este produto é " +
                       db::FormatFloat("0.####", pedida - faturada),
                   ui::mtInformation, ui::mbOK);
    ui::Abort();
  }
  const db::Value pauta = PrecoPauta(produto);
  // A value already in VALOR_UNITARIO_PAUTA is kept, and the list price fills the field only when
  // it is null. Without a positive list price the field is set to 0, replacing what was there.
  if (!pauta.IsNull() && pauta.AsFloat() > 0) {
    if (d.FieldByName("VALOR_UNITARIO_PAUTA").IsNull()) d.FieldByName("VALOR_UNITARIO_PAUTA").SetValue(pauta);
  } else {
    d.FieldByName("VALOR_UNITARIO_PAUTA").SetAsFloat(0);
  }
  const std::string cliente = Edit2->Text(), categoria = Edit3->Text();
  db::Query g(&Banco());
  // The tax codes depend on three things: the product's ICMS group, the order category and the
  // state of the customer. The category and customer are read from the screen's fields, not from
  // the stored header, so changing them after the header exists affects later items.
  g.SQL().SetText(
      "SELECT /*PRG#4492*/ IG.CODIGO_SITUACAO_TRIBUTARIA, IG.CODIGO_NATUREZA_OPERACAO"
      "  FROM TALVO_VEN.ITEM_GRUPO_ICMS IG"
      "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_GRUPO_ICMS = IG.SEQUENCIAL_GRUPO_ICMS"
      "  JOIN TALVO_MAT.ESTADO E ON E.CODIGO_REGIAO_UF = IG.CODIGO_REGIAO_UF"
      "  JOIN TALVO_FIN.CLIENTE C ON C.UF = E.UF"
      " WHERE PR.SEQUENCIAL_PRODUTO = :p AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria AND C.CODIGO_CLIENTE = :cliente");
  g.ParamByName("p").SetAsFloat(produto);
  g.ParamByName("categoria").SetAsFloat(NumeroCampo(categoria, "Categoria", db::NumberGrouping::None, Edit3));
  g.ParamByName("cliente").SetAsFloat(NumeroCampo(cliente, "Cliente", db::NumberGrouping::None, Edit2));
  g.Open();
  // Without a matching rule the item would have no tax codes, so it is refused here instead of
  // failing later in taxation.
  if (g.IsEmpty()) {
    ui::MessageDlg("Não existe Item Grupo ICMS cadastrado para o produto e categoria informada ! ", ui::mtError,
                   ui::mbOK);
    ui::Abort();
  }
  const std::string cst = Txt(g.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").Value());
  // An empty tax situation is replaced by 040, whereas the operation code is copied as found, null
  // included.
  d.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetAsString(cst.empty() ? "040" : cst);
  d.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(g.FieldByName("CODIGO_NATUREZA_OPERACAO").Value());
}

void TF_Gera_Nota_Saida::Q_Item_SaidaAfterPost() {
  // Moves on to the next open product so that the following entry can start there. AtivaQuery
  // later reads the product of this new row and returns to it after reloading the list.
  if (Q_Item_Pedido.Active() && !Q_Item_Pedido.Eof()) Q_Item_Pedido.Next();
  AbrePesoDistribuido();
}

// Links the lots chosen in BeforePost to the posted item, or frees those of a removed one. The two
// directions use different keys: item_saida_produto is set in BeforePost, item_saida in
// SpeedButton2Click. No transaction is opened here, so undoing lots marked before a failure is
// left to the caller's.
void TF_Gera_Nota_Saida::MarcaLotesItem(bool exclusao) {
  if (exclusao) {
    LiberaLotesItem();
    return;
  }
  db::Connection& s = Banco().Session();
  for (double lote : lotesItem) {
    // A lot another item took meanwhile is not taken a second time.
    const int n = s.ExecuteWith(
        "UPDATE /*PRG#4492*/ TALVO_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 1, ID_ITEM_SAIDA_PRODUTO = :item"
        " WHERE ID_ITEM_PEDIDO_LOTE = :lote AND NVL(DISTRIBUIDO, 0) = 0 AND ID_ITEM_SAIDA_PRODUTO IS NULL",
        {{"item", item_saida_produto}, {"lote", lote}});
    if (n != 1) throw std::runtime_error("O lote " + db::FormatFloat("0", lote) + " já foi distribuído para outro item.");
  }
  // Emptied after success, so that a repeated call does not try to mark the same lots again and
  // fail on them.
  lotesItem.clear();
}

void TF_Gera_Nota_Saida::LiberaLotesItem() {
  // Frees the lots by the item that holds them, not by lotesItem, which describes the latest
  // posting and not the item being removed. An item without lots updates no row, and that is not
  // treated as an error.
  Banco().Session().ExecuteWith(
      "UPDATE /*PRG#4492*/ TALVO_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL"
      " WHERE ID_ITEM_SAIDA_PRODUTO = :item AND DISTRIBUIDO = 1",
      {{"item", item_saida}});
}

// --- totals, weights and lists ----------------------------------------------------------------

void TF_Gera_Nota_Saida::Atualiza_Totais() {
  if (nota_saida == 0) return;
  // Freight comes from the current order row and is null without one; the SQL then counts it as 0.
  const db::Value frete = Q_Pedido.Active() && !Q_Pedido.IsEmpty() ? Q_Pedido.FieldByName("VALOR_FRETE").Value() : db::Value();
  // Each line is rounded before the sum, so the header equals the sum of the lines on the screen:
  // two lines of 1.005 give 1.01 + 1.01 = 2.02, while rounding the sum would give 2.01.
  const char* const produtos =
      "(SELECT NVL(SUM(ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, I.PESO) *"
      "   (I.VALOR_UNITARIO - I.VALOR_UNITARIO * NVL(I.DESCONTO, 0) / 100), 2)), 0)"
      "   FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :n)";
  Bloco([&] {
    // TOTAL_PRODUTOS holds the items alone. VALOR_TOTAL also takes off the invoice's discounts and
    // adds freight: items of 45.00, a discount of 5.00 and freight of 12.00 give 52.00. Both are
    // computed from the stored rows, so repeating the update does not add anything twice.
    Banco().Session().ExecuteWith(
        std::string("UPDATE /*PRG#4492*/ TALVO_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = ") + produtos +
            ", VALOR_TOTAL = " + produtos +
            " - (SELECT NVL(SUM(D.VALOR), 0) FROM TALVO_MAT.NOTA_SAIDA_DESCONTO D WHERE D.SEQUENCIAL_NOTA_SAIDA = :n)"
            " + NVL(:frete, 0) WHERE SEQUENCIAL_NOTA_SAIDA = :n",
        {{"n", nota_saida}, {"frete", frete}});
  });
}

void TF_Gera_Nota_Saida::Atualiza_Pesos() {
  // With no header there is nothing to update, and the running sums in memory stay as they are.
  if (nota_saida == 0) return;
  // From the lots the invoice's items hold: a refused or removed item weighs nothing.
  const char* const lotes =
      " FROM TALVO_VEN.ITEM_PEDIDO_LOTE L JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO I"
      "   ON I.ID_ITEM_SAIDA_PRODUTO = L.ID_ITEM_SAIDA_PRODUTO WHERE I.SEQUENCIAL_NOTA_SAIDA = :n";
  // Gross and net weight use the same set of lots, so they cannot disagree about which items
  // count. Net is the sum of lot weight minus packing, with null taken as 0 in either column.
  Bloco([&] {
    Banco().Session().ExecuteWith(std::string("UPDATE /*PRG#4492*/ TALVO_MAT.NOTA_SAIDA SET") +
                                      " PESO_BRUTO = (SELECT NVL(SUM(NVL(L.PESO, 0)), 0)" + lotes + ")," +
                                      " PESO_LIQUIDO = (SELECT NVL(SUM(NVL(L.PESO, 0) - NVL(L.PESO_EMBALAGEM, 0)), 0)" +
                                      lotes + ") WHERE SEQUENCIAL_NOTA_SAIDA = :n",
                                  {{"n", nota_saida}});
  });
  // Reads the stored weights back, replacing the provisional sums of Q_Item_SaidaBeforePost. Those
  // sums also grew with items that were refused afterwards.
  peso_bruto = Num(Valor("SELECT PESO_BRUTO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :n", {{"n", nota_saida}}));
  peso_liquido =
      Num(Valor("SELECT PESO_LIQUIDO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :n", {{"n", nota_saida}}));
}

void TF_Gera_Nota_Saida::AbrePesoDistribuido() {
  // Sums item weights over the invoices of the load list, not just the current one, and leaves out
  // statuses 'C' and 'R'. NVL turns a null status into 'G', because a null compared through NOT IN
  // would drop that invoice from the sum.
  const double peso = Num(Valor(
      "SELECT /*PRG#4492*/ NVL(SUM(I.PESO), 0) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
      "  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
      " WHERE N.SEQUENCIAL_ROMANEIO = :r AND NVL(N.SITUACAO, 'G') NOT IN ('C', 'R')",
      {{"r", Romaneio()}}));
  LabelPesoDistribuido->SetCaption("Peso Total Distribuído: " + db::FormatFloat(",0.00", peso));
}

void TF_Gera_Nota_Saida::AtivaQuery() {
  // The product of the current row is noted before closing, since the reload would otherwise put
  // the cursor back at the start.
  const db::Value produto = Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty()
                                ? Q_Item_Pedido.FieldByName("SEQUENCIAL_PRODUTO").Value()
                                : db::Value();
  Q_Item_Pedido.Close();
  // The SQL is set on each reload because the mode belongs to the load list; the constructor can
  // only install the ordinary form.
  Q_Item_Pedido.SQL().SetText(SqlItemPedido(ModoC()));
  Q_Item_Pedido.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Romaneio());
  Q_Item_Pedido.Open();
  // The product may have left the list because it is now fully invoiced. The result of Locate is
  // not used, so that case is not an error.
  if (!produto.IsNull()) Q_Item_Pedido.Locate("SEQUENCIAL_PRODUTO", produto);
  Q_Item_Saida.Close();
  Q_Item_Saida.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(nota_saida);
  Q_Item_Saida.Open();
  double pecas = 0, quilos = 0;
  // The totals are added up by walking through the dataset, which leaves it at the end; the First
  // that follows puts the grid back at the top.
  for (Q_Item_Saida.First(); !Q_Item_Saida.Eof(); Q_Item_Saida.Next()) {
    pecas += Q_Item_Saida.FieldByName("QUANTIDADE").AsFloat();
    quilos += Q_Item_Saida.FieldByName("PESO").AsFloat();
  }
  Q_Item_Saida.First();
  LabelTotalPecas->SetCaption("Total Peças: " + db::FormatFloat("0", pecas));
  LabelTotalQuilos->SetCaption("Total Quilos: " + db::FormatFloat(",0.00", quilos));
  // The next invoice can be started only once the current one has at least one item.
  SpeedButton3->SetEnabled(!Q_Item_Saida.IsEmpty());
  AbrePesoDistribuido();
}

void TF_Gera_Nota_Saida::Tributacao() {
  // Taxation runs when the user moves to the next invoice, opens the details or confirms closing.
  // The same invoice can thus pass through here more than once, for example on details and again
  // on closing, so the procedure called has to accept a repeated run.
  if (nota_saida == 0) return;
  // An invoice without items is not taxed.
  if (Banco()
          .Session()
          .QueryValue("SELECT /*PRG#4492*/ COUNT(*) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO"
                      " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
                      {{"sequencial_nota_saida", nota_saida}})
          .AsInteger() == 0)
    return;
  Bloco([&] {
    Banco().Session().ExecuteWith("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(:sequencial_nota_saida); END;",
                                  {{"sequencial_nota_saida", nota_saida}});
  });
}

// --- next invoice, details, closing -----------------------------------------------------------

void TF_Gera_Nota_Saida::SpeedButton3Click(ui::Component*) {
  // Taxes the finished invoice first, while nota_saida still names it, and then prepares the
  // fields for the next header.
  Tributacao();
  peso_bruto = 0;
  peso_liquido = 0;
  DataEmissao->SetDate(DataFaturamento());
  DataSaida->SetDate(DataFaturamento());
  // Unlike FormShow, the customer is left empty and must be entered for each further invoice,
  // while the category is again suggested from the current order. The empty field makes
  // b_executaClick refuse until a customer is given.
  Edit2->SetText("");
  LabelCliente->SetCaption("");
  Edit3->SetText(Q_Pedido.IsEmpty() ? std::string() : Txt(Q_Pedido.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value()));
  Edit3Exit(Edit3);
  Q_Item_Saida.Close();
  SpeedButton1->SetEnabled(false);
  SpeedButton2->SetEnabled(false);
  SpeedButton3->SetEnabled(false);
  if (Edit2->CanFocus()) Edit2->SetFocus();
  // The opposite of the state after b_executaClick: the item buttons are off until a new header
  // exists, and creating one is possible again if the load list has orders.
  b_executa->SetEnabled(Q_Pedido.Active() && !Q_Pedido.IsEmpty());
}

void TF_Gera_Nota_Saida::b_DetalheClick(ui::Component*) {
  // Sets the distribuido flag on the billing screen before the details are shown. Taxation follows
  // so that the invoice on screen here is up to date in that list.
  if (TF_Faturamento* f = Faturamento()) f->distribuido = true;
  Tributacao();
  if (F_Nota_Faturada) {
    F_Nota_Faturada->MostraRomaneio(Romaneio());
    F_Nota_Faturada->ShowModal();
  }
  // The lists are read again because invoices may have changed while the modal screen was open.
  AtivaQuery();
}

void TF_Gera_Nota_Saida::FormClose(ui::Component*, ui::CloseAction& action) {
  // "No" is the default button, so pressing Enter by mistake keeps the form open. Nothing has been
  // written at this point.
  if (Application->MessageBox("Deseja Sair?", "Confirmação", ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) !=
      ui::IDYES) {
    action = ui::CloseAction::None;
    return;
  }
  const double romaneio = Romaneio();
  Tributacao();
  // Headers without items are removed for the whole load list, for instance one created just
  // before its dialog was cancelled. This comes before the two counts so that they reflect what is
  // left.
  Bloco([&] {
    Banco().Session().ExecuteWith(
        "DELETE /*PRG#4492*/ FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"
        "   AND SEQUENCIAL_NOTA_SAIDA NOT IN (SELECT I.SEQUENCIAL_NOTA_SAIDA FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I)",
        {{"SEQUENCIAL_ROMANEIO", romaneio}});
  });
  const double notas = Num(Valor("SELECT /*PRG#4492*/ TALVO_VEN.QUANTIDADE_NOTAS_ROMANEIO(:SEQUENCIAL_ROMANEIO)"
                                 " QUANTIDADE_NOTAS FROM DUAL",
                                 {{"SEQUENCIAL_ROMANEIO", romaneio}}));
  const double pedidos = Num(Valor("SELECT /*PRG#4492*/ TALVO_VEN.QUANTIDADE_PEDIDOS_ROMANEIO(:SEQUENCIAL_ROMANEIO)"
                                   " QUANTIDADE_PEDIDO FROM DUAL",
                                   {{"SEQUENCIAL_ROMANEIO", romaneio}}));
  // No invoice at all means that the user gave up, so the billing of the load list is undone and
  // the form closes. With some invoices but fewer than orders, such as 2 for 3 orders, closing is
  // refused. An equal or greater number lets the form close.
  if (notas == 0) {
    Bloco([&] {
      Banco().Session().ExecuteWith("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:SEQUENCIAL_ROMANEIO); END;",
                                    {{"SEQUENCIAL_ROMANEIO", romaneio}});
    });
  } else if (notas < pedidos) {
    ui::MessageDlg("Quantidade de Notas inferior à Quantidade de Pedidos! ", ui::mtError, ui::mbOK);
    action = ui::CloseAction::None;
  }
}

// Creating the form with the billing screen as owner is what lets Faturamento find its source of
// data.
void MostraGeraNotaSaida(TF_Faturamento& tela) {
  TF_Gera_Nota_Saida* f = ui::Form::Create<TF_Gera_Nota_Saida>(&tela);
  // Frees the form when the function ends, also when ShowModal leaves by an exception, so no
  // instance remains with the billing screen until that is destroyed.
  struct Libera {
    TF_Gera_Nota_Saida* f;
    ~Libera() { ui::Free(f); }
  } libera{f};
  f->ShowModal();
}
