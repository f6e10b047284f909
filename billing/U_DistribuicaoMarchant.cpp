/*
 * Screen that splits the items of one order among clients, by quantity or by weight; porPeso_
 * picks the SQL, the controls and the messages. Each distribution is a row of
 * DISTRIBUICAO_MARCHANT with its item rows, and what is left to place is worked out in SQL as the
 * ordered amount minus the items already stored. FormShow opens the order of the romaneio, leaving
 * the client box finds that client's distribution, and b_executaClick shows whatever the boxes
 * name. Adding, modifying or deleting an item first runs Grava, which saves the header and sets
 * sequencial_distribuicao, the key the new items are tied to. After each of these the remaining
 * list is read again, and distributions left without items are reported at once or deleted on
 * exit.
 */
#include "billing/U_DistribuicaoMarchant.h"

#include <QString>
#include <cmath>

#include "billing/U_DistribuicaoMarchantDetalhe.h"
#include "billing/U_DistribuicaoMarchantDetalhePeso.h"
#include "billing/U_DistribuicaoMarchantPeso.h"
#include "billing/U_Faturamento.h"
#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

// Set by the constructor and cleared by the destructor, so it is null while no such screen exists.
TF_DistribuicaoMarchant* F_DistribuicaoMarchant = nullptr;

namespace {

// The library's shared connection. A transaction opened through it covers both the datasets and
// the direct statements here, which is why the saving code asks InTransaction before starting one.
db::Database& Banco() { return DataModule_Library->Database1; }
// Turns null into 0, so callers cannot tell the two apart; they read 0 as "no key", as with an
// unknown payment condition or a romaneio without orders.
double Num(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
std::string Txt(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }
// Runs a statement for a single value. The checks below select MAX(...) so that exactly one row
// comes back and a null value means that nothing matched.
db::Value Valor(const std::string& sql, const db::Params& p = {}) { return Banco().Session().QueryValue(sql, p); }
// The number typed in a box: 0 when it is blank; text that is no number is
// refused with the message naming the box, the focus back on it.
double Digitado(ui::Edit* e, const char* caixa) {
  // The trim makes a box holding only spaces count as blank. Callers treat the resulting 0 as no
  // client, no distribution or no species.
  const std::string t = QString::fromStdString(e->Text()).trimmed().toStdString();
  return t.empty() ? 0 : NumeroCampo(t, caixa, db::NumberGrouping::None, e);
}
// Writes a key as plain digits without separators, for example 1234 as "1234". The text goes back
// into boxes that Digitado reads and into lookup statements that take no binds, so a thousands
// mark would break both.
std::string Inteiro(double v) { return db::FormatFloat("0", v); }

// A client whose latest block-history row (the greatest date, then the greatest key) is "B".
const char* const kSqlBloqueado =
    "EXISTS (SELECT 1 FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE H"
    " WHERE H.CODIGO_CLIENTE = CR.CODIGO_CLIENTE AND H.TIPO = 'B'"
    "   AND H.ID_HISTORICO_BLOQUEIO = (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO) FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE H2"
    "        WHERE H2.CODIGO_CLIENTE = H.CODIGO_CLIENTE AND H2.DATA = (SELECT MAX(H3.DATA)"
    "              FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE H3 WHERE H3.CODIGO_CLIENTE = H.CODIGO_CLIENTE)))";

// The agents whose clients may take part: the order's agent, or by weight every agent of the order's client.
std::string Agentes(bool porPeso) {
  // The two texts use different binds. Whoever runs the statement must supply the one that matches
  // the mode, CLIENTE_PEDIDO by weight or REPRESENTANTE by quantity, as ClientePermitido does.
  return porPeso ? "(SELECT CRP.CODIGO_REPRESENTANTE FROM TALVO_FIN.CLIENTE_REPRESENTANTE CRP"
                   "  WHERE CRP.CODIGO_CLIENTE = :CLIENTE_PEDIDO)"
                 : "(:REPRESENTANTE)";
}

// The quantity of each product already placed in the order's distributions.
const char* const kSqlDistribuido =
    "(SELECT NVL(SUM(DI.QUANTIDADE), 0) FROM TALVO_VEN.DISTRIBUICAO_MARCHANT_ITEM DI"
    "   JOIN TALVO_VEN.DISTRIBUICAO_MARCHANT D ON D.ID_DISTRIBUICAO_MARCHANT = DI.ID_DISTRIBUICAO_MARCHANT"
    "  WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND DI.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO)";

// By quantity: per product, composed products replaced by their components (per order item).
std::string SqlAdistribuir() {
  // Plain items count their QUANTIDADE_FATURAR, while an item with a composition is replaced by
  // its components: 10 units of a product holding 2 of a component add 20 of that component. Rows
  // of the same product are summed and keep the highest unit price. If 5 of those 20 are already
  // stored in distributions of this order, QUANTIDADE shows 15. The outer SELECT is there so that
  // the WHERE can test this computed column; a product placed in full reaches 0 and leaves the
  // list, which the exit check relies on.
  return std::string(
             "SELECT * FROM (SELECT /*PRG#8766*/ PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO,"
             " PR.UNIDADE_MEDIDA, X.QUANTIDADE - ") +
         kSqlDistribuido +
         " QUANTIDADE, X.VALOR_UNITARIO, NVL(PR.PESO_BRUTO, 0) PESO"
         "  FROM (SELECT Y.SEQUENCIAL_PRODUTO, SUM(Y.QUANTIDADE) QUANTIDADE, MAX(Y.VALOR_UNITARIO) VALOR_UNITARIO"
         "          FROM (SELECT IP.SEQUENCIAL_PRODUTO, NVL(IP.QUANTIDADE_FATURAR, 0) QUANTIDADE, IP.VALOR_UNITARIO"
         "                  FROM TALVO_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
         "                   AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.COMPOSICAO C"
         "                                    WHERE C.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO)"
         "                UNION ALL"
         "                SELECT C.SEQUENCIAL_PRODUTO_FILHO, NVL(IP.QUANTIDADE, 0) * NVL(C.QUANTIDADE, 0), IP.VALOR_UNITARIO"
         "                  FROM TALVO_VEN.ITEM_PEDIDO IP"
         "                  JOIN TALVO_VEN.COMPOSICAO C ON C.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
         "                 WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) Y"
         "         GROUP BY Y.SEQUENCIAL_PRODUTO) X"
         "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO) Z"
         " WHERE Z.QUANTIDADE <> 0 ORDER BY Z.CODIGO_PRODUTO";
}

// By weight: per product and lot weight of its order items, with the three averages.
std::string SqlAdistribuirPeso() {
  // Lot weights are summed per order item: with ROMANEIO_COMPOSICAO 1 the lots of the component
  // products count, with 0 or null the lots of the item's own product or with no product set. The
  // DECODE keeps the averages from dividing by zero: a weight of 100 over a quantity of 8 gives
  // 12.5, over 2.5 gives 40, but a quantity of 0.5 truncates to 0 and so divides by 1. A product
  // can appear on several rows, one for each different lot weight of its items.
  return std::string(
             "SELECT * FROM (SELECT /*PRG#8768*/ PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO,"
             " PR.UNIDADE_MEDIDA, W.QUANTIDADE, W.VALOR_UNITARIO, NVL(PR.PESO_BRUTO, 0) PESO,"
             " NVL(PR.PESO_BRUTO, 0) PESO_MEDIO_PRODUTO, W.PESO_DISTRIBUICAO, W.QUANTIDADE_DISTRIBUICAO,"
             " W.PESO_A_DISTRIBUIR,"
             " W.PESO_A_DISTRIBUIR / DECODE(TRUNC(W.QUANTIDADE), 0, 1, W.QUANTIDADE) PESO_MEDIO_DISTRIBUIR,"
             " W.PESO_DISTRIBUICAO / DECODE(TRUNC(W.QUANTIDADE_DISTRIBUICAO), 0, 1, W.QUANTIDADE_DISTRIBUICAO)"
             " PESO_MEDIO_EMBARCADO"
             "  FROM (SELECT X.SEQUENCIAL_PRODUTO, X.PESO_DISTRIBUICAO, SUM(X.QUANTIDADE) QUANTIDADE_DISTRIBUICAO,"
             "               SUM(X.QUANTIDADE) - ") +
         kSqlDistribuido +
         " QUANTIDADE, MAX(X.VALOR_UNITARIO) VALOR_UNITARIO,"
         "               X.PESO_DISTRIBUICAO - (SELECT NVL(SUM(DI.PESO_MARCHANT), 0)"
         "                   FROM TALVO_VEN.DISTRIBUICAO_MARCHANT_ITEM DI"
         "                   JOIN TALVO_VEN.DISTRIBUICAO_MARCHANT D ON D.ID_DISTRIBUICAO_MARCHANT = DI.ID_DISTRIBUICAO_MARCHANT"
         "                  WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
         "                    AND DI.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO) PESO_A_DISTRIBUIR"
         "          FROM (SELECT IP.SEQUENCIAL_PRODUTO, NVL(IP.QUANTIDADE_FATURAR, 0) QUANTIDADE, IP.VALOR_UNITARIO,"
         "                       (SELECT NVL(SUM(L.PESO), 0) FROM TALVO_VEN.ITEM_PEDIDO_LOTE L"
         "                         WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO"
         "                           AND ((NVL(P2.ROMANEIO_COMPOSICAO, 0) = 1 AND L.SEQUENCIAL_PRODUTO IN"
         "                                  (SELECT C.SEQUENCIAL_PRODUTO_FILHO FROM TALVO_VEN.COMPOSICAO C"
         "                                    WHERE C.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO))"
         "                             OR (NVL(P2.ROMANEIO_COMPOSICAO, 0) = 0"
         "                                 AND NVL(L.SEQUENCIAL_PRODUTO, IP.SEQUENCIAL_PRODUTO) = IP.SEQUENCIAL_PRODUTO)))"
         "                       PESO_DISTRIBUICAO"
         "                  FROM TALVO_VEN.ITEM_PEDIDO IP"
         "                  JOIN TALVO_VEN.PRODUTO P2 ON P2.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
         "                 WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) X"
         "         GROUP BY X.SEQUENCIAL_PRODUTO, X.PESO_DISTRIBUICAO) W"
         "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = W.SEQUENCIAL_PRODUTO) Z"
         " WHERE Z.QUANTIDADE <> 0 ORDER BY Z.CODIGO_PRODUTO, Z.PESO_DISTRIBUICAO";
}

// Sets display masks by column name and passes over columns the dataset lacks. It is called from
// AfterOpen, when the fields of the result exist.
void Formatos(db::DataSet& d, std::initializer_list<std::pair<const char*, const char*>> formatos) {
  for (const auto& [c, f] : formatos)
    if (db::Field* campo = d.FindField(c)) campo->DisplayFormat = f;
}

}  // namespace

// Quantity mode under the default form name. The other constructor takes both the name and the
// mode, so that a derived form can pass its own.
TF_DistribuicaoMarchant::TF_DistribuicaoMarchant(ui::Component* owner)
    : TF_DistribuicaoMarchant(owner, "F_DistribuicaoMarchant", false) {}

// porPeso_ has to be set in the initialiser list because Monta reads it to choose controls and
// SQL, and the item dialog is chosen by it as well.
TF_DistribuicaoMarchant::TF_DistribuicaoMarchant(ui::Component* owner, std::string_view nome, bool porPeso)
    : TF_Single_Form(owner, nome), porPeso_(porPeso) {
  Monta();
  // The most recently built screen becomes the global one.
  F_DistribuicaoMarchant = this;
  // The item dialog lives as long as the screen.
  if (porPeso_)
    Detalhe = ui::Form::Create<TF_DistribuicaoMarchantDetalhePeso>(this);
  else
    Detalhe = ui::Form::Create<TF_DistribuicaoMarchantDetalhe>(this);
}

// Clears the global pointer only when it still points here, so destroying an older screen does not
// wipe out the pointer to a newer one.
TF_DistribuicaoMarchant::~TF_DistribuicaoMarchant() {
  if (F_DistribuicaoMarchant == this) F_DistribuicaoMarchant = nullptr;
}

// Builds the whole form in code: toolbar, boxes, grids, then queries and handlers. It runs once,
// from the constructor, and opens no query; FormShow does that once the romaneio is known.
// Edit_Especie, B_especie, Label_Especie and RadioGroupPeso are created by weight only, so code
// shared by both modes must test porPeso_ before using them.
void TF_DistribuicaoMarchant::Monta() {
  // An SQL comment put into the screen's statements to tell the two modes apart; it has no effect
  // on the result. Several statements below carry a fixed tag whatever the mode.
  const char* prg = porPeso_ ? "/*PRG#8768*/" : "/*PRG#8766*/";
  SetCaption("Distribuição");
  SetClientSize(860, porPeso_ ? 600 : 560);
  SetPosition(ui::Position::ScreenCenter);

  b_executa = AddToolButton(*this, ToolBar1, "b_executa", "&Executa", "Mostra a distribuição do cliente [F9]", true);
  b_adiciona = AddToolButton(*this, ToolBar1, "b_adiciona", "&Adiciona", "Adiciona um produto à distribuição", true);
  b_modifica = AddToolButton(*this, ToolBar1, "b_modifica", "&Modifica", "Modifica o produto da distribuição", true);
  b_exclui = AddToolButton(*this, ToolBar1, "b_exclui", "&Exclui", "Exclui o produto da distribuição", true);
  b_desfaz = AddToolButton(*this, ToolBar1, "b_desfaz", "&Desfazer Distribuição", "Exclui a distribuição", true);
  // Going through the buttons in this order and placing each before B_Sair keeps them in sequence,
  // with the exit button last.
  for (ui::SpeedButton* b : {b_executa, b_adiciona, b_modifica, b_exclui, b_desfaz}) PlaceBefore(b, B_Sair);
  // A hidden menu item that exists for its F9 shortcut. It forwards to the button's Click, so key
  // and button take the same path.
  Executa1 = AddMenuItem(*this, PopupMenu3, "Executa1", "Executa", "F9");
  Executa1->Visible = false;
  Executa1->OnClick = [this](ui::Component*) { b_executa->Click(); };

  Panel1 = new ui::Panel(this, "Panel1", this);
  Panel1->SetAlign(ui::Align::Top);
  Panel1->SetHeight(porPeso_ ? 176 : 128);
  // Makes a label on Panel1. Fixed captions pass a null name because no code looks them up again;
  // labels that are refilled later get a name and a stored pointer.
  auto rotulo = [&](const char* nome, const char* texto, int x, int y, int w = 110) {
    auto* l = new ui::Label(this, nome ? std::string_view(nome) : std::string_view(), Panel1);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 16);
    return l;
  };
  // Makes the "..." button that opens the lookup beside a key box.
  auto botao = [&](const char* nome, int x, int y) {
    auto* b = new ui::SpeedButton(this, nome, Panel1);
    b->SetCaption("...");
    b->SetBounds(x, y, 24, 22);
    return b;
  };
  rotulo(nullptr, "Cliente", 8, 8);
  Edit_Cliente = new ui::Edit(this, "Edit_Cliente", Panel1);
  Edit_Cliente->SetBounds(8, 24, 80, 22);
  b_cliente = botao("b_cliente", 90, 24);
  Label_Cliente = rotulo("Label_Cliente", "", 120, 27, 330);
  rotulo(nullptr, "Condição de Pagamento", 8, 52, 160);
  Edit_Condicao = new ui::Edit(this, "Edit_Condicao", Panel1);
  Edit_Condicao->SetBounds(8, 68, 80, 22);
  // "0" stands for no condition: Edit_CondicaoExit skips its check on exactly this text, and
  // PreencheDistribuicao stores null for it.
  Edit_Condicao->SetText("0");
  b_Condicao = botao("b_Condicao", 90, 68);
  Label_Condicao = rotulo("Label_Condicao", "", 120, 71, 330);
  Label_Distribuicao = rotulo("Label_Distribuicao", "Distribuição", 8, 96);
  Edit_Distribuicao = new ui::Edit(this, "Edit_Distribuicao", Panel1);
  Edit_Distribuicao->SetBounds(90, 94, 80, 22);
  // "0" means that no distribution is chosen yet, which sends Grava to look for one or to insert a
  // new one.
  Edit_Distribuicao->SetText("0");
  b_distribuicao = botao("b_distribuicao", 172, 94);
  rotulo(nullptr, "Pedido", 470, 8);
  Label_Pedido = rotulo("Label_Pedido", "", 580, 8, 260);
  rotulo(nullptr, "Cond. Pedido", 470, 30);
  Label_CondicaoPedido = rotulo("Label_CondicaoPedido", "", 580, 30, 260);
  if (!porPeso_) {
    rotulo(nullptr, "Agente", 470, 52);
    Label_Agente = rotulo("Label_Agente", "", 580, 52, 260);
  } else {
    // Created by weight too, though hidden, because FormShow fills its caption in both modes.
    Label_Agente = rotulo("Label_Agente", "", 580, 52, 260);
    Label_Agente->SetVisible(false);
    rotulo(nullptr, "Espécie de Cobrança", 8, 122, 160);
    Edit_Especie = new ui::Edit(this, "Edit_Especie", Panel1);
    Edit_Especie->SetBounds(8, 138, 80, 22);
    // 0 means no species: the label stays blank, Grava skips the species check, and
    // PreencheDistribuicao leaves the column alone.
    Edit_Especie->SetText("0");
    B_especie = botao("B_especie", 90, 138);
    Label_Especie = rotulo("Label_Especie", "", 120, 141, 300);
    RadioGroupPeso = new ui::RadioGroup(this, "RadioGroupPeso", Panel1);
    RadioGroupPeso->SetCaption("Distribuição por peso:");
    // The choices stand in the same order as the three averages MediasProduto returns: registered
    // for the product, shipped, and still to distribute. Keep both in step when changing either.
    RadioGroupPeso->SetItems({"Peso Médio Produto", "Peso Médio Embarcado", "Peso Médio Distribuído"});
    RadioGroupPeso->SetItemIndex(0);
    RadioGroupPeso->SetBounds(470, 78, 240, 90);
    RadioGroupPeso->SetHint(
        "Peso médio produto = Peso médio no cadastro do produto - Peso médio embarcado = Peso total do produto / "
        "quantidade - Peso Médio Distribuído = Peso que falta distribuir do romaneio / pela quantidade restante");
    // By weight the distribution box shows up only after Edit_ClienteExit has found a distribution
    // for the client. This is more than appearance: Grava and the Enter key in the species box
    // test its visibility to tell an existing distribution from a new one.
    for (ui::Control* c : {static_cast<ui::Control*>(Label_Distribuicao), static_cast<ui::Control*>(Edit_Distribuicao),
                           static_cast<ui::Control*>(b_distribuicao)})
      c->SetVisible(false);
  }

  // Builds a read-only grid from a list of field, title and width. Rows change through the item
  // dialog and not in the grid, so the checks in the button handlers cannot be skipped by typing
  // into a cell.
  auto grade = [&](const char* nome, db::DataSource* ds, ui::Align a, int altura,
                   std::initializer_list<std::tuple<const char*, const char*, int>> colunas,
                   bool bandas = false) -> ui::GridView* {
    ui::GridView* g = bandas ? static_cast<ui::GridView*>(new ui::GridBandedTableView(this, nome, this))
                             : new ui::GridTableView(this, nome, this);
    g->SetAlign(a);
    // Height 0 means "not set", used for the grid that takes the space left by the others.
    if (altura) g->SetHeight(altura);
    g->SetReadOnly(true);
    for (const auto& [campo, titulo, largura] : colunas) {
      // The grid's name is put before the field name to keep component names apart, since both
      // grids have columns such as CODIGO_PRODUTO.
      auto* c = new ui::GridColumn(this, std::string(nome) + campo, g, campo);
      c->SetCaption(titulo);
      c->SetWidth(largura);
    }
    g->SetDataSource(ds);
    return g;
  };
  if (!porPeso_) {
    GridProduto = grade("GridProduto", &DS_Produto, ui::Align::Top, 190,
                        {{"CODIGO_PRODUTO", "Código", 80},
                         {"DESCRICAO", "Produto", 330},
                         {"UNIDADE_MEDIDA", "Unidade", 70},
                         {"QUANTIDADE", "Quantidade", 100},
                         {"VALOR_UNITARIO", "Vlr Unit", 100},
                         {"PESO", "Peso Médio", 100}});
  } else {
    GridProduto = grade("GridProduto", &DS_Produto, ui::Align::Top, 190,
                        {{"CODIGO_PRODUTO", "Código", 70},
                         {"DESCRICAO", "Produto", 220},
                         {"UNIDADE_MEDIDA", "Unidade", 60},
                         {"QUANTIDADE", "Quantidade", 80},
                         {"VALOR_UNITARIO", "Vlr Unit", 80},
                         {"PESO_A_DISTRIBUIR", "Peso a Distribuir", 110},
                         {"PESO_MEDIO_PRODUTO", "Produto", 75},
                         {"PESO_MEDIO_EMBARCADO", "Embarcado", 75},
                         {"PESO_MEDIO_DISTRIBUIR", "Distribuído", 75}},
                        true);
    GridProduto->SetBands({{"A Distribuir"}, {"Média Peso"}});
    // Bands count from 0, so 1 is "Média Peso". The three averages go there, which is why their
    // captions can be as short as "Produto" or "Embarcado".
    for (const char* c : {"PESO_MEDIO_PRODUTO", "PESO_MEDIO_EMBARCADO", "PESO_MEDIO_DISTRIBUIR"})
      if (ui::GridColumn* col = GridProduto->ColumnByFieldName(c)) col->SetBand(1);
  }
  // The cast holds because grade is called without bandas here and so builds a GridTableView.
  GridItem = static_cast<ui::GridTableView*>(grade("GridItem", &DS_ItemDistribuicao, ui::Align::Client, 0,
                   {{"CODIGO_PRODUTO", "Código", 80},
                    {"DESCRICAO", "Produto", 330},
                    {"UNIDADE_MEDIDA", "Unidade", 70},
                    {"QUANTIDADE", "Quantidade", 100},
                    {"VALOR_UNITARIO", "Vlr Unit", 100}}));
  // The stored weight matters by weight only; by quantity the column would show the 0 given to new
  // items.
  if (porPeso_) {
    auto* c = new ui::GridColumn(this, "GridItemPESO_MARCHANT", GridItem, "PESO_MARCHANT");
    c->SetCaption("Peso");
    c->SetWidth(100);
  }

  for (db::Query* q : {&Q_Pedido, &Q_Produto, &Q_Distribuicao, &Q_ItemDistribuicao}) q->SetDatabase(&Banco());
  Q_Pedido.Name = "Q_Pedido";
  // The left joins keep an order that has no agent or payment condition. Loading order followed by
  // the order key gives a fixed first row, and that row is the order the whole screen works on.
  Q_Pedido.SQL().SetText(
      std::string("SELECT ") + prg +
      " P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO, P.CODIGO_CLIENTE, P.CODIGO_REPRESENTANTE,"
      " TO_CHAR(P.CODIGO_REPRESENTANTE) || ' - ' || R.NOME_FANTASIA AGENTE,"
      " CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO DESCRICAO_CONDICAO"
      "  FROM TALVO_VEN.PEDIDO P"
      "  LEFT JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
      "  LEFT JOIN TALVO_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO"
      " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ORDER BY P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_PEDIDO");
  Q_Produto.Name = "Q_Produto";
  Q_Produto.SQL().SetText(porPeso_ ? SqlAdistribuirPeso() : SqlAdistribuir());
  // The numeric columns are declared as Float before the first opening. The SQL by quantity
  // returns only three of them, so the others are declared by weight alone; a declared field
  // without a column in the result would have nothing to bind to.
  for (const char* c : {"QUANTIDADE", "VALOR_UNITARIO", "PESO", "PESO_A_DISTRIBUIR", "PESO_MEDIO_PRODUTO",
                        "PESO_MEDIO_EMBARCADO", "PESO_MEDIO_DISTRIBUIR", "PESO_DISTRIBUICAO", "QUANTIDADE_DISTRIBUICAO"})
    if (porPeso_ || std::string(c) == "QUANTIDADE" || std::string(c) == "VALOR_UNITARIO" || std::string(c) == "PESO")
      Q_Produto.AddField(c, db::FieldType::Float);
  // Runs at every reopening, so AbreProdutos also refreshes the add button: once nothing is left
  // to distribute, the list is empty and adding is switched off.
  Q_Produto.AfterOpen = [this](db::DataSet& d) {
    if (porPeso_)
      Formatos(d, {{"PESO_A_DISTRIBUIR", ",0.00"},
                   {"PESO_MEDIO_PRODUTO", ",0.00"},
                   {"PESO_MEDIO_EMBARCADO", ",0.00"},
                   {"PESO_MEDIO_DISTRIBUIR", ",0.00"},
                   {"QUANTIDADE", "0.##"},
                   {"VALOR_UNITARIO", "###,##0.00"}});
    else
      Formatos(d, {{"PESO", ",0.000"}, {"QUANTIDADE", ",0.000"}, {"VALOR_UNITARIO", "###,##0.00"}});
    b_adiciona->SetEnabled(!d.IsEmpty());
  };

  Q_Distribuicao.Name = "Q_Distribuicao";
  // All three keys must match, so a distribution number of another client or order gives an empty
  // result. Opening with distribution 0 is the usual way to get an empty dataset, ready for an
  // Insert.
  Q_Distribuicao.SQL().SetText(std::string("SELECT ") + prg +
                               " D.* FROM TALVO_VEN.DISTRIBUICAO_MARCHANT D"
                               " WHERE D.ID_DISTRIBUICAO_MARCHANT = :ID_DISTRIBUICAO_MARCHANT"
                               "   AND D.CODIGO_CLIENTE = :CODIGO_CLIENTE AND D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
  // With cached updates Post keeps the row in memory, and ApplyUpdates sends it through
  // Upd_Distribuicao. Grava depends on this to put the write inside its transaction and to drop
  // the row if that fails.
  Q_Distribuicao.SetCachedUpdates(true);
  Q_Distribuicao.SetUpdateObject(&Upd_Distribuicao);
  Upd_Distribuicao.InsertSQL.SetText(std::string("INSERT ") + prg +
                                     " INTO TALVO_VEN.DISTRIBUICAO_MARCHANT (ID_DISTRIBUICAO_MARCHANT, CODIGO_CLIENTE,"
                                     " SEQUENCIAL_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA)"
                                     " VALUES (:ID_DISTRIBUICAO_MARCHANT, :CODIGO_CLIENTE, :SEQUENCIAL_PEDIDO,"
                                     " :SEQUENCIAL_CONDICAO_PAGAMENTO, :ID_ESPECIE_COBRANCA)");
  // The OLD_ parameter carries the key as it was read, so the row is found by its stored key
  // whatever the edit did to the fields.
  Upd_Distribuicao.ModifySQL.SetText(std::string("UPDATE ") + prg +
                                     " TALVO_VEN.DISTRIBUICAO_MARCHANT SET CODIGO_CLIENTE = :CODIGO_CLIENTE,"
                                     " SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO,"
                                     " SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO,"
                                     " ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA"
                                     " WHERE ID_DISTRIBUICAO_MARCHANT = :OLD_ID_DISTRIBUICAO_MARCHANT");
  Upd_Distribuicao.DeleteSQL.SetText(std::string("DELETE ") + prg +
                                     " FROM TALVO_VEN.DISTRIBUICAO_MARCHANT"
                                     " WHERE ID_DISTRIBUICAO_MARCHANT = :OLD_ID_DISTRIBUICAO_MARCHANT");

  Q_ItemDistribuicao.Name = "Q_ItemDistribuicao";
  // The left join keeps an item visible even if its product is not found. Name and unit come from
  // PRODUTO for display only and are absent from the write statements below.
  Q_ItemDistribuicao.SQL().SetText(
      std::string("SELECT ") + prg +
      " DI.ID_DISTRIBUICAO_MARCHANT_ITEM, DI.ID_DISTRIBUICAO_MARCHANT, DI.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO,"
      " PR.DESCRICAO, PR.UNIDADE_MEDIDA, DI.QUANTIDADE, DI.VALOR_UNITARIO, DI.PESO_MARCHANT"
      "  FROM TALVO_VEN.DISTRIBUICAO_MARCHANT_ITEM DI"
      "  LEFT JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = DI.SEQUENCIAL_PRODUTO"
      " WHERE DI.ID_DISTRIBUICAO_MARCHANT = :ID_DISTRIBUICAO_MARCHANT ORDER BY DI.ID_DISTRIBUICAO_MARCHANT_ITEM");
  for (const char* c : {"QUANTIDADE", "VALOR_UNITARIO", "PESO_MARCHANT"}) Q_ItemDistribuicao.AddField(c, db::FieldType::Float);
  Q_ItemDistribuicao.SetCachedUpdates(true);
  Q_ItemDistribuicao.SetUpdateObject(&Upd_ItemDistribuicao);
  // NVL stores 0 when no weight was given. The SQL by weight subtracts the sum of this column from
  // the weight of the order.
  Upd_ItemDistribuicao.InsertSQL.SetText(
      std::string("INSERT ") + prg +
      " INTO TALVO_VEN.DISTRIBUICAO_MARCHANT_ITEM (ID_DISTRIBUICAO_MARCHANT_ITEM, ID_DISTRIBUICAO_MARCHANT,"
      " SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, PESO_MARCHANT) VALUES (:ID_DISTRIBUICAO_MARCHANT_ITEM,"
      " :ID_DISTRIBUICAO_MARCHANT, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :VALOR_UNITARIO, NVL(:PESO_MARCHANT, 0))");
  // Both the item key and the distribution key as read must match, so an item is changed only
  // within the distribution it was loaded from.
  Upd_ItemDistribuicao.ModifySQL.SetText(
      std::string("UPDATE ") + prg +
      " TALVO_VEN.DISTRIBUICAO_MARCHANT_ITEM SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO, QUANTIDADE = :QUANTIDADE,"
      " VALOR_UNITARIO = :VALOR_UNITARIO, PESO_MARCHANT = NVL(:PESO_MARCHANT, 0)"
      " WHERE ID_DISTRIBUICAO_MARCHANT_ITEM = :OLD_ID_DISTRIBUICAO_MARCHANT_ITEM"
      "   AND ID_DISTRIBUICAO_MARCHANT = :OLD_ID_DISTRIBUICAO_MARCHANT");
  Upd_ItemDistribuicao.DeleteSQL.SetText(std::string("DELETE ") + prg +
                                         " FROM TALVO_VEN.DISTRIBUICAO_MARCHANT_ITEM"
                                         " WHERE ID_DISTRIBUICAO_MARCHANT_ITEM = :OLD_ID_DISTRIBUICAO_MARCHANT_ITEM"
                                         "   AND ID_DISTRIBUICAO_MARCHANT = :OLD_ID_DISTRIBUICAO_MARCHANT");
  // Modify and delete need a row to act on, so each opening of the item list sets both buttons by
  // whether it has rows.
  Q_ItemDistribuicao.AfterOpen = [this](db::DataSet& d) {
    Formatos(d, {{"QUANTIDADE", ",0.000"}, {"VALOR_UNITARIO", "###,##0.00"}, {"PESO_MARCHANT", "##,##0.000"}});
    b_modifica->SetEnabled(!d.IsEmpty());
    b_exclui->SetEnabled(!d.IsEmpty());
  };
  Q_ItemDistribuicao.AfterInsert = [this](db::DataSet& d) { Q_ItemDistribuicaoAfterInsert(d); };
  Q_ItemDistribuicao.BeforePost = [this](db::DataSet& d) { Q_ItemDistribuicaoBeforePost(d); };
  // By weight the remaining list is read again right after each post, since MediasProduto takes
  // its averages from it. By quantity the reread is left to the button handlers.
  Q_ItemDistribuicao.AfterPost = [this](db::DataSet&) {
    if (porPeso_) AbreProdutos();
  };

  b_executa->OnClick = ui::Handler(this, &TF_DistribuicaoMarchant::b_executaClick);
  b_adiciona->OnClick = ui::Handler(this, &TF_DistribuicaoMarchant::b_adicionaClick);
  b_modifica->OnClick = ui::Handler(this, &TF_DistribuicaoMarchant::b_modificaClick);
  b_exclui->OnClick = ui::Handler(this, &TF_DistribuicaoMarchant::b_excluiClick);
  b_desfaz->OnClick = ui::Handler(this, &TF_DistribuicaoMarchant::b_desfazClick);
  // The exit button goes through the checks for undistributed items and empty distributions before
  // closing.
  B_Sair->OnClick = ui::Handler(this, &TF_DistribuicaoMarchant::B_SairClickDistribuicao);
  b_cliente->OnClick = ui::Handler(this, &TF_DistribuicaoMarchant::b_clienteClick);
  b_Condicao->OnClick = ui::Handler(this, &TF_DistribuicaoMarchant::b_CondicaoClick);
  b_distribuicao->OnClick = ui::Handler(this, &TF_DistribuicaoMarchant::b_distribuicaoClick);
  Edit_Cliente->OnExit = ui::Handler(this, &TF_DistribuicaoMarchant::Edit_ClienteExit);
  Edit_Condicao->OnExit = ui::Handler(this, &TF_DistribuicaoMarchant::Edit_CondicaoExit);
  Edit_Distribuicao->OnExit = ui::Handler(this, &TF_DistribuicaoMarchant::Edit_DistribuicaoExit);
  // F3 opens the lookup of the box, as its "..." button does; the two boxes that follow work the
  // same way.
  Edit_Cliente->OnKeyDown = [this](ui::Component*, int& k, int) {
    if (k == Qt::Key_F3) b_cliente->Click();
  };
  Edit_Condicao->OnKeyDown = [this](ui::Component*, int& k, int) {
    if (k == Qt::Key_F3) b_Condicao->Click();
  };
  Edit_Distribuicao->OnKeyDown = [this](ui::Component*, int& k, int) {
    if (k == Qt::Key_F3) b_distribuicao->Click();
    // Enter adds an item only by quantity. Setting k to 0 marks the key as handled, so it has no
    // further effect in the box.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !porPeso_) {
      // Loads the typed distribution when it is not the one shown, then adds an item.
      if (Digitado(Edit_Distribuicao, "Distribuição") != sequencial_distribuicao) Edit_DistribuicaoExit(Edit_Distribuicao);
      b_adiciona->Click();
      k = 0;
    }
  };
  if (porPeso_) {
    B_especie->OnClick = ui::Handler(this, &TF_DistribuicaoMarchant::B_especieClick);
    Edit_Especie->OnExit = ui::Handler(this, &TF_DistribuicaoMarchant::Edit_EspecieExit);
    Edit_Especie->OnKeyDown = [this](ui::Component*, int& k, int) {
      if (k == Qt::Key_F3) B_especie->Click();
      // Enter adds an item straight from the species box only while the distribution box is
      // hidden, which is the case of a client without a distribution.
      if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !Edit_Distribuicao->Visible()) {
        b_adiciona->Click();
        k = 0;
      }
    };
  }
  // A double click counts as Modify and respects the button's state, so nothing happens on an
  // empty list.
  GridItem->OnDblClick = [this](ui::Component*) {
    if (b_modifica->Enabled()) b_modifica->Click();
  };
  OnShow = ui::Handler(this, &TF_DistribuicaoMarchant::FormShow);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
}

// Key of the order in work, or 0 while the query is closed or the romaneio has no order. Callers
// pass that 0 on as a bind without a check of their own.
double TF_DistribuicaoMarchant::Pedido() const {
  return Q_Pedido.Active() && !Q_Pedido.IsEmpty() ? Num(Q_Pedido.FieldByName("SEQUENCIAL_PEDIDO").Value()) : 0;
}

// Reads the box afresh on each call, so the result follows what is typed at that moment. It is no
// silent getter: text that is not a number ends in Digitado's message.
double TF_DistribuicaoMarchant::Cliente() const { return Digitado(Edit_Cliente, "Cliente"); }

// The CanFocus test avoids asking for the focus while the box cannot take it, for instance when it
// is disabled or not yet shown.
void TF_DistribuicaoMarchant::FocaCliente() {
  if (Edit_Cliente->CanFocus()) Edit_Cliente->SetFocus();
}

// --- opening ---------------------------------------------------------------------------------

void TF_DistribuicaoMarchant::FormShow(ui::Component* sender) {
  TF_Single_Form::FormShow(sender);
  Label_Cliente->SetCaption("");
  Label_Condicao->SetCaption("");
  b_desfaz->SetEnabled(false);
  Q_Pedido.Close();
  // romaneio has to be set before the form is shown; MostraDistribuicaoMarchant does so just
  // before ShowModal.
  Q_Pedido.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
  Q_Pedido.Open();
  Q_Pedido.First();
  // An empty result has no current row to read, so the captions are blanked instead.
  Label_Pedido->SetCaption(Q_Pedido.IsEmpty() ? std::string() : Txt(Q_Pedido.FieldByName("NUMERO_PEDIDO").Value()));
  Label_CondicaoPedido->SetCaption(Q_Pedido.IsEmpty() ? std::string()
                                                      : Txt(Q_Pedido.FieldByName("DESCRICAO_CONDICAO").Value()));
  Label_Agente->SetCaption(Q_Pedido.IsEmpty() ? std::string() : Txt(Q_Pedido.FieldByName("AGENTE").Value()));
  // Comes after Q_Pedido is open because the product list is bound to Pedido().
  AbreProdutos();
  // Key 0 opens the header and item queries empty. They must be open all the same, since the
  // handlers read their state and rows, and opening the item list also switches off modify and
  // delete.
  AbreDistribuicao(0, 0, Pedido());
  AbreItensDistribuicao(0);
  FocaCliente();
}

void TF_DistribuicaoMarchant::AbreProdutos() {
  // Keeps the row the user stands on when the list is read again.
  const db::Value atual = Q_Produto.Active() && !Q_Produto.IsEmpty() ? Q_Produto.FieldByName("SEQUENCIAL_PRODUTO").Value()
                                                                       : db::Value();
  // Closing first makes the next Open run the statement again with the new bind and so pick up
  // items saved in the meantime. The current product is remembered above, before the close loses
  // it.
  Q_Produto.Close();
  Q_Produto.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(Pedido());
  Q_Produto.Open();
  // If the product has been placed in full it is no longer in the list, and the search simply
  // finds nothing.
  if (!atual.IsNull()) Q_Produto.Locate("SEQUENCIAL_PRODUTO", atual);
}

// Shows the header only if distribution, client and order belong together. Grava uses the empty
// result as its sign that the typed number cannot be edited for this client.
void TF_DistribuicaoMarchant::AbreDistribuicao(double distribuicao, double cliente, double pedido) {
  Q_Distribuicao.Close();
  Q_Distribuicao.ParamByName("ID_DISTRIBUICAO_MARCHANT").SetAsFloat(distribuicao);
  Q_Distribuicao.ParamByName("CODIGO_CLIENTE").SetAsFloat(cliente);
  Q_Distribuicao.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
  Q_Distribuicao.Open();
}

// Filters by distribution alone, so callers pass a key they have just saved or found, or 0 for an
// empty list.
void TF_DistribuicaoMarchant::AbreItensDistribuicao(double distribuicao) {
  Q_ItemDistribuicao.Close();
  Q_ItemDistribuicao.ParamByName("ID_DISTRIBUICAO_MARCHANT").SetAsFloat(distribuicao);
  Q_ItemDistribuicao.Open();
}

// --- client, condition, distribution, species ----------------------------------------------

bool TF_DistribuicaoMarchant::ClientePermitido(double cliente) const {
  // A client may take part if it is tied to an accepted agent and its latest block-history row is
  // not "B". By quantity the accepted agent is the order's own; by weight it is any agent of the
  // order's client.
  const double clientePedido = Q_Pedido.Active() && !Q_Pedido.IsEmpty() ? Num(Q_Pedido.FieldByName("CODIGO_CLIENTE").Value()) : 0;
  const double agente =
      Q_Pedido.Active() && !Q_Pedido.IsEmpty() ? Num(Q_Pedido.FieldByName("CODIGO_REPRESENTANTE").Value()) : 0;
  // Only the bind that Agentes puts into the text is added, as the other one does not occur in the
  // statement.
  db::Params p{{"CLIENTE", cliente}};
  if (porPeso_)
    p.push_back({"CLIENTE_PEDIDO", clientePedido});
  else
    p.push_back({"REPRESENTANTE", agente});
  // MAX gives one row even when nothing matches, so a null value means refused. Client 0 or an
  // unknown client is refused in the same way as a blocked one.
  return !Valor("SELECT /*PRG#8766*/ MAX(CR.CODIGO_CLIENTE) FROM TALVO_FIN.CLIENTE_REPRESENTANTE CR"
                " WHERE CR.CODIGO_CLIENTE = :CLIENTE AND CR.CODIGO_REPRESENTANTE IN " + Agentes(porPeso_) +
                    " AND NOT " + kSqlBloqueado,
                p)
              .IsNull();
}

// Payment conditions are allowed per client situation, not per client: the client's situation must
// have a row in CONDICAO_SITUACAO for this condition.
bool TF_DistribuicaoMarchant::CondicaoPermitida(double condicao, double cliente) const {
  return !Valor("SELECT /*PRG#8766*/ MAX(CS.SEQUENCIAL_CONDICAO_PAGAMENTO) FROM TALVO_FIN.CONDICAO_SITUACAO CS"
                "  JOIN TALVO_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE"
                " WHERE C.CODIGO_CLIENTE = :CLIENTE AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO",
                {{"CLIENTE", cliente}, {"CONDICAO", condicao}})
              .IsNull();
}

void TF_DistribuicaoMarchant::Edit_ClienteExit(ui::Component*) {
  // Resets the number before anything else, so that the distribution of the previous client is not
  // shown or saved under the new one.
  Edit_Distribuicao->SetText("0");
  const double cliente = Cliente();
  // By quantity the box may be left blank, so that the user can go to the distribution box and
  // have the client filled in from there.
  if (!porPeso_ && cliente <= 0) return;
  if (!ClientePermitido(cliente)) {
    if (porPeso_)
      ui::ShowMessage("Cliente bloqueado!");
    else
      ui::MessageDlg("Cliente bloqueado ou não pertence a este Agente!", ui::mtError, ui::mbOK);
    // The focus goes back first, then Abort ends the handler silently, so neither the lists nor
    // the keys are touched for a refused client.
    FocaCliente();
    ui::Abort();
  }
  if (porPeso_ && cliente <= 0) {
    ui::ShowMessage("Cliente inexistente!");
    FocaCliente();
    ui::Abort();
  }
  if (!porPeso_) {
    Label_Cliente->SetCaption(
        Txt(BuscaCampo("TALVO_FIN.CLIENTE", "NOME_FANTAZIA", "CODIGO_CLIENTE", db::Value(cliente))));
    // When a distribution is found, LocalizaDistribuicaoCliente has already filled the boxes and
    // opened the lists. Only the other case needs work here: empty header and items, and condition
    // and key back to 0.
    if (!LocalizaDistribuicaoCliente(cliente, Pedido())) {
      AbreProdutos();
      AbreDistribuicao(0, cliente, Pedido());
      AbreItensDistribuicao(0);
      Edit_Condicao->SetText("0");
      Label_Condicao->SetCaption("");
      Edit_Distribuicao->SetText("0");
      sequencial_distribuicao = 0;
    }
    return;
  }
  Label_Cliente->SetCaption(Txt(BuscaCampo("TALVO_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", db::Value(cliente))));
  AbreProdutos();
  const bool achou = LocalizaDistribuicaoCliente(cliente, Pedido());
  // Shows the distribution box only for a client that has one; Grava reads this visibility later
  // to decide between editing and inserting.
  for (ui::Control* c : {static_cast<ui::Control*>(Label_Distribuicao), static_cast<ui::Control*>(Edit_Distribuicao),
                         static_cast<ui::Control*>(b_distribuicao)})
    c->SetVisible(achou);
  if (achou) {
    b_desfaz->SetEnabled(true);
  } else {
    sequencial_distribuicao = 0;
    AbreDistribuicao(0, cliente, Pedido());
    AbreItensDistribuicao(0);
    Label_Condicao->SetCaption("");
  }
  // Opens the lists for the number now in the box, either the one just found or the "0" set at the
  // top, and sets the undo button by whether there are items.
  b_executaClick(b_executa);
}

// Looks for a distribution of this client in this order and, if there is one, puts its keys and
// condition into the boxes and the shared fields. With several, the lowest key wins because of the
// ORDER BY; the others are reached through the distribution box. By quantity it also opens the
// lists, so a caller gets Q_Distribuicao already positioned.
bool TF_DistribuicaoMarchant::LocalizaDistribuicaoCliente(double cliente, double pedido) {
  if (!porPeso_ && cliente == 0) {
    ui::MessageDlg("Por favor Informe um cliente!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  db::Query q(&Banco());
  q.SQL().SetText(
      "SELECT /*PRG#8766*/ D.ID_DISTRIBUICAO_MARCHANT, D.SEQUENCIAL_CONDICAO_PAGAMENTO, CP.CODIGO_CONDICAO_PAGAMENTO,"
      "       CP.DESCRICAO"
      "  FROM TALVO_VEN.DISTRIBUICAO_MARCHANT D"
      "  LEFT JOIN TALVO_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = D.SEQUENCIAL_CONDICAO_PAGAMENTO"
      " WHERE D.CODIGO_CLIENTE = :CLIENTE AND D.SEQUENCIAL_PEDIDO = :PEDIDO ORDER BY D.ID_DISTRIBUICAO_MARCHANT");
  q.ParamByName("CLIENTE").SetAsFloat(cliente);
  q.ParamByName("PEDIDO").SetAsFloat(pedido);
  q.Open();
  if (q.IsEmpty()) return false;
  const std::string codigo = Txt(q.FieldByName("CODIGO_CONDICAO_PAGAMENTO").Value());
  if (!codigo.empty()) {
    Edit_Condicao->SetText(codigo);
    Label_Condicao->SetCaption(Txt(q.FieldByName("DESCRICAO").Value()));
    sequencial_condicao = Num(q.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value());
  }
  sequencial_distribuicao = Num(q.FieldByName("ID_DISTRIBUICAO_MARCHANT").Value());
  Edit_Distribuicao->SetText(Inteiro(sequencial_distribuicao));
  // The number must be in the box by now, since b_executaClick reads it from there. By weight the
  // caller opens the lists itself.
  if (!porPeso_) b_executaClick(b_executa);
  return true;
}

void TF_DistribuicaoMarchant::Edit_CondicaoExit(ui::Component*) {
  const std::string codigo = Edit_Condicao->Text();
  // "0" is no condition and needs no check, so the box can be passed over.
  if (codigo == "0") return;
  // The item list is only ever opened here, never executed: the database layer
  // reports no affected rows for it, so the check always runs.
  if (Q_ItemDistribuicao.RowsAffected() > 0) {
    if (porPeso_) {
      ui::ShowMessage("Informe uma Condição de Pagamento! ");
      if (Edit_Condicao->CanFocus()) Edit_Condicao->SetFocus();
    }
    return;
  }
  // The user types the condition's code, while the tables are linked by its key. An unknown code
  // gives 0 here and takes the refusal path below.
  sequencial_condicao = Num(BuscaCampo("TALVO_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                       "CODIGO_CONDICAO_PAGAMENTO", db::Value(codigo)));
  if (!porPeso_ && Cliente() <= 0) {
    ui::MessageDlg("Por favor Informe um cliente!", ui::mtWarning, ui::mbOK);
    FocaCliente();
    ui::Abort();
  }
  if (sequencial_condicao != 0 && CondicaoPermitida(sequencial_condicao, Cliente())) {
    Label_Condicao->SetCaption(Txt(BuscaCampo("TALVO_VEN.CONDICAO_PAGAMENTO", "DESCRICAO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                              db::Value(sequencial_condicao))));
    return;
  }
  // Both refusals, an unknown code and a condition not allowed for the client's situation, share
  // one message. The empty label shows that no valid condition is named.
  Label_Condicao->SetCaption("");
  const std::string texto = "Condição de Pagamento inexistente ou não permitida para este cliente ! ";
  if (porPeso_)
    ui::ShowMessage(texto);
  else
    ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
}

// By quantity a number typed here loads its client and condition, so it is a way in without
// choosing the client first. By weight the client is already known, and the number only decides
// whether undo is available.
void TF_DistribuicaoMarchant::Edit_DistribuicaoExit(ui::Component*) {
  const double numero = Digitado(Edit_Distribuicao, "Distribuição");
  if (porPeso_) {
    b_desfaz->SetEnabled(numero != 0);
    return;
  }
  if (numero == 0) return;
  db::Query q(&Banco());
  // Restricted to the order in work, so the number of another order's distribution is reported as
  // not registered. The left joins still load a distribution whose client or condition row is
  // missing.
  q.SQL().SetText(
      "SELECT /*PRG#8766*/ D.ID_DISTRIBUICAO_MARCHANT, D.CODIGO_CLIENTE, C.RAZAO_SOCIAL, D.SEQUENCIAL_CONDICAO_PAGAMENTO,"
      "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO"
      "  FROM TALVO_VEN.DISTRIBUICAO_MARCHANT D"
      "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = D.CODIGO_CLIENTE"
      "  LEFT JOIN TALVO_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = D.SEQUENCIAL_CONDICAO_PAGAMENTO"
      " WHERE D.ID_DISTRIBUICAO_MARCHANT = :ID AND D.SEQUENCIAL_PEDIDO = :PEDIDO");
  q.ParamByName("ID").SetAsFloat(numero);
  q.ParamByName("PEDIDO").SetAsFloat(Pedido());
  q.Open();
  if (q.IsEmpty()) {
    ui::MessageDlg("Distribuição não Cadastrada. Por Favor Verifique!", ui::mtWarning, ui::mbOK);
    return;
  }
  // Sets the client's text directly and does not run Edit_ClienteExit, which would reset the
  // distribution number to 0 and look for the client's first distribution instead.
  Edit_Cliente->SetText(Inteiro(Num(q.FieldByName("CODIGO_CLIENTE").Value())));
  Label_Cliente->SetCaption(Txt(q.FieldByName("RAZAO_SOCIAL").Value()));
  const std::string codigo = Txt(q.FieldByName("CODIGO_CONDICAO_PAGAMENTO").Value());
  Edit_Condicao->SetText(codigo.empty() ? "0" : codigo);
  Label_Condicao->SetCaption(Txt(q.FieldByName("DESCRICAO").Value()));
  sequencial_condicao = Num(q.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value());
  sequencial_distribuicao = numero;
  b_desfaz->SetEnabled(true);
  // Skips the reread when the item list already belongs to this number. It has to come last,
  // because b_executaClick takes client and number from the boxes filled above.
  if (!Q_ItemDistribuicao.Active() ||
      Q_ItemDistribuicao.ParamByName("ID_DISTRIBUICAO_MARCHANT").Value().AsFloat() != numero)
    b_executaClick(b_executa);
}

// Only shows the description of the typed species. Whether the species may be used is checked in
// Grava, at the time of saving.
void TF_DistribuicaoMarchant::Edit_EspecieExit(ui::Component*) {
  if (!Edit_Especie) return;
  const double especie = Digitado(Edit_Especie, "Espécie de Cobrança");
  if (especie == 0) {
    Label_Especie->SetCaption("");
    return;
  }
  Label_Especie->SetCaption(
      Txt(BuscaCampo("TALVO_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", db::Value(especie))));
}

void TF_DistribuicaoMarchant::b_clienteClick(ui::Component*) {
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(this);
  // The lookup's statement carries no binds: the order's keys go in as numbers.
  std::string agentes;
  // The inner agent list mirrors Agentes with the key written in as digits. Together with the
  // block test the lookup follows the same rule as ClientePermitido, so a client offered here also
  // passes the check on leaving the box.
  if (porPeso_)
    agentes = "(SELECT CRP.CODIGO_REPRESENTANTE FROM TALVO_FIN.CLIENTE_REPRESENTANTE CRP WHERE CRP.CODIGO_CLIENTE = " +
              Inteiro(Q_Pedido.IsEmpty() ? 0 : Num(Q_Pedido.FieldByName("CODIGO_CLIENTE").Value())) + ")";
  else
    agentes = "(" + Inteiro(Q_Pedido.IsEmpty() ? 0 : Num(Q_Pedido.FieldByName("CODIGO_REPRESENTANTE").Value())) + ")";
  // DISTINCT is needed because a client tied to several of the accepted agents would otherwise be
  // listed once for each. ORDER BY 2 sorts by "Fantasia".
  const db::Value v = F_PesquisaGlobal2->Open(
      "SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\","
      " E.CPF_CNPJ \"CNPJ\" FROM TALVO_VEN.ENTIDADE E JOIN TALVO_FIN.CLIENTE_REPRESENTANTE CR"
      " ON CR.CODIGO_CLIENTE = E.CODIGO_ENTIDADE WHERE CR.CODIGO_REPRESENTANTE IN " + agentes + " AND NOT " +
          kSqlBloqueado + " ORDER BY 2",
      1, 2, 0, pgWordSearch);
  // Null means that nothing was chosen; the box and the lists stay as they are.
  if (v.IsNull()) return;
  Edit_Cliente->SetText(Inteiro(Num(v)));
  // The handler is called by hand because filling the box from code is not the same as leaving it;
  // without the call the client would be shown but neither checked nor loaded.
  Edit_ClienteExit(Edit_Cliente);
}

void TF_DistribuicaoMarchant::b_CondicaoClick(ui::Component*) {
  const double cliente = Cliente();
  if (!porPeso_ && cliente <= 0) {
    ui::MessageDlg("Por favor Informe um cliente!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(this);
  // Joins through the client's situation like CondicaoPermitida, so the lookup offers the
  // conditions that check accepts.
  const db::Value v = F_PesquisaGlobal2->Open(
      "SELECT CP.CODIGO_CONDICAO_PAGAMENTO \"Código\", CP.DESCRICAO \"Descrição\""
      "  FROM TALVO_VEN.CONDICAO_PAGAMENTO CP JOIN TALVO_FIN.CONDICAO_SITUACAO CS"
      "    ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO"
      "  JOIN TALVO_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE"
      " WHERE C.CODIGO_CLIENTE = " + Inteiro(cliente) + " ORDER BY 2",
      1, 2, 0, pgWordSearch);
  if (v.IsNull()) return;
  // The chosen code is kept as text, not turned into a number, since Edit_CondicaoExit searches by
  // the text of the box.
  Edit_Condicao->SetText(v.AsString());
  Edit_CondicaoExit(Edit_Condicao);
}

void TF_DistribuicaoMarchant::b_distribuicaoClick(ui::Component*) {
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(this);
  const std::string pedido = Inteiro(Pedido());
  // By weight the list is limited to the client in the box, whose distributions are the ones that
  // can be opened there. By quantity it covers the whole order and also shows the condition, as
  // the choice brings its own client along.
  const std::string sql =
      porPeso_ ? "SELECT D.ID_DISTRIBUICAO_MARCHANT \"Código Distribuição\", D.CODIGO_CLIENTE \"Código_Cliente\","
                 " C.RAZAO_SOCIAL \"Razão Social\" FROM TALVO_VEN.DISTRIBUICAO_MARCHANT D"
                 " LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = D.CODIGO_CLIENTE"
                 " WHERE D.SEQUENCIAL_PEDIDO = " + pedido + " AND D.CODIGO_CLIENTE = " + Inteiro(Cliente()) +
                     " ORDER BY 1"
               : "SELECT D.ID_DISTRIBUICAO_MARCHANT \"Código Distribuição\", D.CODIGO_CLIENTE \"Código_Cliente\","
                 " C.RAZAO_SOCIAL \"Razão Social\", CP.DESCRICAO \"Cond. Pagamento\""
                 " FROM TALVO_VEN.DISTRIBUICAO_MARCHANT D"
                 " LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = D.CODIGO_CLIENTE"
                 " LEFT JOIN TALVO_VEN.CONDICAO_PAGAMENTO CP"
                 "   ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = D.SEQUENCIAL_CONDICAO_PAGAMENTO"
                 " WHERE D.SEQUENCIAL_PEDIDO = " + pedido + " ORDER BY 1";
  const db::Value v = F_PesquisaGlobal2->Open(sql, 1, 1, 0, pgWordSearch);
  if (v.IsNull()) return;
  Edit_Distribuicao->SetText(Inteiro(Num(v)));
  Edit_DistribuicaoExit(Edit_Distribuicao);
}

// The species lookup offers every species without a filter; a species that lacks its
// current-account row is refused later, in Grava.
void TF_DistribuicaoMarchant::B_especieClick(ui::Component*) {
  if (!Edit_Especie) return;
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(this);
  const db::Value v = F_PesquisaGlobal2->Open(
      "SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM TALVO_FIN.ESPECIE_COBRANCA ORDER BY 2", 1, 2, 0,
      pgWordSearch);
  if (v.IsNull()) return;
  Edit_Especie->SetText(Inteiro(Num(v)));
  Edit_EspecieExit(Edit_Especie);
}

// --- showing and saving ----------------------------------------------------------------------

void TF_DistribuicaoMarchant::b_executaClick(ui::Component*) {
  // Both lists depend on a client, so without one the action ends here. Abort also stops any
  // handler that called this one directly.
  if (Cliente() <= 0) {
    if (porPeso_)
      ui::ShowMessage("Informe um Cliente !");
    else
      ui::MessageDlg("Por favor Informe um cliente!", ui::mtWarning, ui::mbOK);
    FocaCliente();
    ui::Abort();
  }
  const double numero = Digitado(Edit_Distribuicao, "Distribuição");
  // Reads all three datasets again from the boxes. With number 0 the header and the items come out
  // empty, while the products still show what is left in the order.
  AbreProdutos();
  AbreDistribuicao(numero, Cliente(), Pedido());
  AbreItensDistribuicao(numero);
  // Undo is offered only when the distribution shown has items.
  b_desfaz->SetEnabled(!Q_ItemDistribuicao.IsEmpty());
}

// Copies the boxes into the current header row, which must already be in Edit or Insert, and
// returns the row's key. For a new row that key has to be set first, or the result would be 0 and
// the items would be tied to no distribution.
double TF_DistribuicaoMarchant::PreencheDistribuicao(const std::string& condicao, double cliente) {
  Q_Distribuicao.FieldByName("CODIGO_CLIENTE").SetAsFloat(cliente);
  // A blank or "0" condition is stored as null, not as key 0. Otherwise the typed code is turned
  // into the key the table holds.
  const db::Value chave = condicao.empty() || condicao == "0"
                              ? db::Value()
                              : BuscaCampo("TALVO_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                           "CODIGO_CONDICAO_PAGAMENTO", db::Value(condicao));
  Q_Distribuicao.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").SetValue(chave);
  if (porPeso_) {
    const double especie = Digitado(Edit_Especie, "Espécie de Cobrança");
    // Species 0 leaves the column as it is, so an existing distribution keeps its species when the
    // box still shows 0.
    if (especie != 0) Q_Distribuicao.FieldByName("ID_ESPECIE_COBRANCA").SetAsFloat(especie);
  }
  return Num(Q_Distribuicao.FieldByName("ID_DISTRIBUICAO_MARCHANT").Value());
}

// Saves the header before any item work and leaves its key in sequencial_distribuicao. It edits
// the distribution named in the box if that belongs to this client and order, by quantity falls
// back on the client's existing one, and inserts a new one otherwise. The row is then written in a
// transaction and opened again.
void TF_DistribuicaoMarchant::Grava() {
  const double cliente = Cliente();
  const double pedido = Pedido();
  if (!porPeso_ && cliente <= 0) {
    ui::MessageDlg("Por favor Informe um cliente!", ui::mtWarning, ui::mbOK);
    FocaCliente();
    ui::Abort();
  }
  // By weight a set species must be of another type than "CO" or have its current-account row;
  // checked before anything is posted.
  if (porPeso_ && Digitado(Edit_Especie, "Espécie de Cobrança") != 0 &&
      Valor("SELECT /*PRG#8768*/ MAX(E.ID_ESPECIE_COBRANCA) FROM TALVO_FIN.ESPECIE_COBRANCA E"
            " WHERE E.ID_ESPECIE_COBRANCA = :E AND (NVL(E.TIPO, ' ') <> 'CO' OR EXISTS (SELECT 1"
            "   FROM TALVO_FIN.CONTA_CORRENTE_ESPECIE CE WHERE CE.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA))",
            {{"E", Digitado(Edit_Especie, "Espécie de Cobrança")}})
          .IsNull()) {
    ui::ShowMessage(
        "Espécie de Cobrança não configurada no Cadastro de Conta Corrente por Espécie de Cobrança! Verifique! ");
    if (Edit_Especie->CanFocus()) Edit_Especie->SetFocus();
    ui::Abort();
  }
  const double numero = Digitado(Edit_Distribuicao, "Distribuição");
  // By weight a number counts only while its box is visible; with the box hidden, the client has
  // no distribution and a new one is due. By quantity the box is always there, so any number other
  // than 0 counts.
  const bool numeroVale = porPeso_ ? Edit_Distribuicao->Visible() && numero != 0 : numero != 0;
  bool editando = false;
  if (numeroVale) {
    // Typing 15 for a client whose distribution is 12 opens nothing here, as the client does not
    // match number 15. The code then goes on to the insert instead of touching the other client's
    // row.
    AbreDistribuicao(numero, cliente, pedido);
    if (!Q_Distribuicao.IsEmpty()) {
      Q_Distribuicao.Edit();
      sequencial_distribuicao = PreencheDistribuicao(Edit_Condicao->Text(), cliente);
      editando = true;
    }
  } else if (!porPeso_ && LocalizaDistribuicaoCliente(cliente, pedido)) {
    if (!Q_Distribuicao.IsEmpty()) {
      Q_Distribuicao.Edit();
      editando = true;
    }
  }
  if (!editando) {
    // Opens the header empty, so that Insert starts from a clean dataset with no row of another
    // distribution in it.
    AbreDistribuicao(0, cliente, pedido);
    Q_Distribuicao.Insert();
    // The key is drawn from the sequence before the save because PreencheDistribuicao returns it
    // and the items need it. A number drawn for a save that then fails leaves a gap.
    Q_Distribuicao.FieldByName("ID_DISTRIBUICAO_MARCHANT")
        .SetAsFloat(static_cast<double>(Banco().Session().NextVal("TALVO_VEN.SQ_DISTRIBUICAO_MARCHANT")));
    Q_Distribuicao.FieldByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    sequencial_distribuicao = PreencheDistribuicao(Edit_Condicao->Text(), cliente);
  }
  db::Database& b = Banco();
  // Starts a transaction only if none is running. Inside a caller's transaction the commit and the
  // rollback are left to that caller.
  const bool propria = !b.InTransaction();
  if (propria) b.StartTransaction();
  try {
    // Post ends the edit and puts the row in the cache; ApplyUpdates then writes it. Without the
    // second call nothing would reach the database.
    Q_Distribuicao.Post();
    Q_Distribuicao.ApplyUpdates();
    if (propria) b.Commit();
  } catch (...) {
    if (propria && b.InTransaction()) b.Rollback();
    // Drops the failed row from the cache, so that a later ApplyUpdates does not send it again.
    // The exception goes on to the caller, which therefore does not open the item dialog.
    Q_Distribuicao.CancelUpdates();
    throw;
  }
  // Clears the cache's record of the change after the write has succeeded, so the same row is not
  // applied twice.
  Q_Distribuicao.CommitUpdates();
  // Opens the saved row again, which returns the dataset to browsing; FormClose takes an Edit or
  // Insert state as unfinished work.
  AbreDistribuicao(sequencial_distribuicao, cliente, pedido);
}

// Prepares a new item row. It takes the header key from sequencial_distribuicao, so Grava must
// have run before an item is inserted.
void TF_DistribuicaoMarchant::Q_ItemDistribuicaoAfterInsert(db::DataSet& d) {
  d.FieldByName("ID_DISTRIBUICAO_MARCHANT_ITEM")
      .SetAsFloat(static_cast<double>(Banco().Session().NextVal("TALVO_VEN.SQ_DISTRIBUICAO_MARCHANT_ITEM")));
  d.FieldByName("ID_DISTRIBUICAO_MARCHANT").SetAsFloat(sequencial_distribuicao);
  // Starts the weight at 0, the value an item keeps by quantity, where no weight is shown.
  d.FieldByName("PESO_MARCHANT").SetAsFloat(0);
}

// Last check before an item goes into the cache; Abort stops the Post and leaves the row open for
// correction. A missing product is refused in both modes, a quantity of 0, null or less by
// quantity only.
void TF_DistribuicaoMarchant::Q_ItemDistribuicaoBeforePost(db::DataSet& d) {
  if (d.FieldByName("SEQUENCIAL_PRODUTO").IsNull()) {
    ui::MessageDlg("Este produto não consta na lista de produtos ou já foi distribuído ! ", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  if (porPeso_) return;
  if (Num(d.FieldByName("QUANTIDADE").Value()) <= 0) {
    ui::MessageDlg("Quantidade Informada deve ser maior que zero!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
}

// --- item actions ----------------------------------------------------------------------------

void TF_DistribuicaoMarchant::b_adicionaClick(ui::Component*) {
  // The header has to exist first, because the new item takes its key. If Grava refuses or fails,
  // nothing below runs.
  Grava();
  // quantidade holds what the item had before the dialog opens: 0 for a new item, the stored
  // quantity when modifying.
  quantidade = 0;
  AbreItensDistribuicao(sequencial_distribuicao);
  Detalhe->NovoRegistro(Q_ItemDistribuicao);
  // The new item has reduced what is left, so the products are read again; a product placed in
  // full drops out and the add button follows.
  AbreProdutos();
  Edit_Distribuicao->SetText(Inteiro(sequencial_distribuicao));
  AbreItensDistribuicao(sequencial_distribuicao);
  FocaCliente();
  // Leaving the dialog without saving an item leaves the header just created empty. This check
  // tells the user so.
  VerificaItensDistribuicao(false, sequencial_distribuicao);
}

void TF_DistribuicaoMarchant::b_modificaClick(ui::Component*) {
  if (!Q_ItemDistribuicao.Active() || Q_ItemDistribuicao.IsEmpty()) return;
  // The item's key is kept because Grava and the reopening below lose the current row; Locate then
  // returns to the item the user had picked.
  const db::Value item = Q_ItemDistribuicao.FieldByName("ID_DISTRIBUICAO_MARCHANT_ITEM").Value();
  Grava();
  AbreItensDistribuicao(sequencial_distribuicao);
  Q_ItemDistribuicao.Locate("ID_DISTRIBUICAO_MARCHANT_ITEM", item);
  // Read after Locate and before the dialog, so it is the stored quantity of this very item.
  quantidade = Num(Q_ItemDistribuicao.FieldByName("QUANTIDADE").Value());
  Detalhe->AlteraRegistro(Q_ItemDistribuicao);
  AbreProdutos();
  VerificaItensDistribuicao(false, sequencial_distribuicao);
}

void TF_DistribuicaoMarchant::b_excluiClick(ui::Component*) {
  if (!Q_ItemDistribuicao.Active() || Q_ItemDistribuicao.IsEmpty()) return;
  // Kept for the same reason as in b_modificaClick: without it the delete could hit the first row
  // of the reopened list.
  const db::Value item = Q_ItemDistribuicao.FieldByName("ID_DISTRIBUICAO_MARCHANT_ITEM").Value();
  Grava();
  AbreItensDistribuicao(sequencial_distribuicao);
  Q_ItemDistribuicao.Locate("ID_DISTRIBUICAO_MARCHANT_ITEM", item);
  Detalhe->ExcluiRegistro(Q_ItemDistribuicao);
  AbreProdutos();
  // Deleting the last item leaves the header without items; the check reports it but does not
  // remove it, so another item can still be added.
  VerificaItensDistribuicao(false, sequencial_distribuicao);
}

// Keeps distributions without items from staying behind. While working (saindo false) it checks
// one distribution, and if that is empty it warns, shows it again and ends the action with Abort.
// On leaving (saindo true) it ignores the distribuicao argument and deletes every empty
// distribution of the order.
void TF_DistribuicaoMarchant::VerificaItensDistribuicao(bool saindo, double distribuicao) {
  db::Connection& s = Banco().Session();
  if (!saindo) {
    if (distribuicao == 0) return;
    if (Num(s.QueryValue("SELECT /*PRG#8766*/ COUNT(*) FROM TALVO_VEN.DISTRIBUICAO_MARCHANT_ITEM"
                         " WHERE ID_DISTRIBUICAO_MARCHANT = :D",
                         {{"D", distribuicao}})) > 0)
      return;
    ui::MessageDlg("A distribuição de código " + Inteiro(distribuicao) + " não possue itens. Verifique.",
                   ui::mtInformation, ui::mbOK);
    // By weight the distribution box can be hidden, in which case the focus goes to the client.
    if (Edit_Distribuicao->Visible() && Edit_Distribuicao->CanFocus())
      Edit_Distribuicao->SetFocus();
    else
      FocaCliente();
    b_executaClick(b_executa);
    ui::Abort();
  }
  db::Query q(&Banco());
  // The left join gives a distribution without items one row with a null item key, counted in
  // LINHAS but not in ITENS. One distribution with 3 items plus one empty gives 4 against 3, so
  // something must be cleaned up; equal counts, including 0 and 0, mean there is nothing to do.
  q.SQL().SetText(
      "SELECT /*PRG#8766*/ COUNT(*) LINHAS, COUNT(DI.ID_DISTRIBUICAO_MARCHANT_ITEM) ITENS"
      "  FROM TALVO_VEN.DISTRIBUICAO_MARCHANT D"
      "  LEFT JOIN TALVO_VEN.DISTRIBUICAO_MARCHANT_ITEM DI ON DI.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT"
      " WHERE D.SEQUENCIAL_PEDIDO = :PEDIDO");
  q.ParamByName("PEDIDO").SetAsFloat(Pedido());
  q.Open();
  if (Num(q.FieldByName("LINHAS").Value()) <= Num(q.FieldByName("ITENS").Value())) return;
  ui::MessageDlg("Não é permitido distribuição sem itens. As distribuições sem itens serão excluídas.",
                 ui::mtInformation, ui::mbOK);
  db::Database& b = Banco();
  const bool propria = !b.InTransaction();
  if (propria) b.StartTransaction();
  try {
    // The emptiness is tested again inside the DELETE itself, so a distribution that has items by
    // then is kept.
    s.ExecuteWith("DELETE /*PRG#8766*/ FROM TALVO_VEN.DISTRIBUICAO_MARCHANT D WHERE D.SEQUENCIAL_PEDIDO = :PEDIDO"
                  " AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.DISTRIBUICAO_MARCHANT_ITEM DI"
                  "                  WHERE DI.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT)",
                  {{"PEDIDO", Pedido()}});
    if (propria) b.Commit();
  } catch (...) {
    if (propria && b.InTransaction()) b.Rollback();
    throw;
  }
}

void TF_DistribuicaoMarchant::b_desfazClick(ui::Component*) {
  const std::string numero = Edit_Distribuicao->Text();
  // The number is read before the question, so text that is not a number is refused without asking
  // for confirmation.
  const double chave = Digitado(Edit_Distribuicao, "Distribuição");
  if (ui::MessageDlg("Deseja desfazer a Distribuição " + numero + " ?", ui::mtConfirmation, ui::mbYes | ui::mbNo) !=
      ui::mrYes)
    return;
  db::Database& b = Banco();
  const bool propria = !b.InTransaction();
  if (propria) b.StartTransaction();
  try {
    // Items go before their header, in one transaction, so a failure between the two leaves no
    // header stripped of its items and no item without a header.
    b.Session().ExecuteWith("DELETE /*PRG#8766*/ FROM TALVO_VEN.DISTRIBUICAO_MARCHANT_ITEM WHERE ID_DISTRIBUICAO_MARCHANT = :D",
                            {{"D", chave}});
    b.Session().ExecuteWith(
        "DELETE /*PRG#8766*/ FROM TALVO_VEN.DISTRIBUICAO_MARCHANT WHERE ID_DISTRIBUICAO_MARCHANT = :D AND SEQUENCIAL_PEDIDO = :P",
        {{"D", chave}, {"P", Pedido()}});
    if (propria) b.Commit();
  } catch (...) {
    if (propria && b.InTransaction()) b.Rollback();
    throw;
  }
  // With the number back to 0, b_executaClick opens the header and the items empty. The products
  // show the released quantities again, since they are computed from the stored items.
  Edit_Distribuicao->SetText("0");
  sequencial_distribuicao = 0;
  b_executaClick(b_executa);
}

void TF_DistribuicaoMarchant::B_SairClickDistribuicao(ui::Component*) {
  // The list is read again so that the question rests on what is stored now. It holds only
  // products with something left, so an empty list means the order is fully distributed.
  AbreProdutos();
  if (!Q_Produto.IsEmpty() &&
      ui::MessageDlg("Não foram distribuídos todos os itens deste Pedido. Deseja sair? ", ui::mtInformation,
                     ui::mbYes | ui::mbNo) != ui::mrYes) {
    FocaCliente();
    return;
  }
  // Runs after the user has agreed to leave and before Close, because it still needs the order's
  // key from the open query. The 0 is not used in this mode.
  VerificaItensDistribuicao(true, 0);
  Close();
}

// Deals with a header still being edited at closing. If its condition differs from the one chosen
// on screen, Grava saves it; otherwise the edit or insert is dropped and the stored row is opened
// again. In any other state there is nothing to do.
void TF_DistribuicaoMarchant::FormClose(ui::Component*, ui::CloseAction&) {
  const auto estado = Q_Distribuicao.State();
  if (estado == db::DataSetState::Edit &&
      Num(Q_Distribuicao.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value()) != sequencial_condicao) {
    Grava();
  } else if (estado == db::DataSetState::Edit || estado == db::DataSetState::Insert) {
    Q_Distribuicao.CancelUpdates();
    AbreDistribuicao(sequencial_distribuicao, Cliente(), Pedido());
  }
}

// Hands out the three weight averages of a product from the remaining list. It serves the weight
// mode, whose SQL has these columns. The return is false, with the three outputs untouched, when
// the list is closed or empty or lacks the product. A search moves the list's current row.
bool TF_DistribuicaoMarchant::MediasProduto(double produto, double& medioProduto, double& medioEmbarcado,
                                            double& medioDistribuir) {
  if (!Q_Produto.Active() || Q_Produto.IsEmpty()) return false;
  // The current row is tried first because a product can have several rows with different lot
  // weights. A search would go to the first of them and could give averages of a row other than
  // the one the user stands on.
  if (Num(Q_Produto.FieldByName("SEQUENCIAL_PRODUTO").Value()) != produto &&
      !Q_Produto.Locate("SEQUENCIAL_PRODUTO", db::Value(produto)))
    return false;
  medioProduto = Num(Q_Produto.FieldByName("PESO_MEDIO_PRODUTO").Value());
  medioEmbarcado = Num(Q_Produto.FieldByName("PESO_MEDIO_EMBARCADO").Value());
  medioDistribuir = Num(Q_Produto.FieldByName("PESO_MEDIO_DISTRIBUIR").Value());
  return true;
}

// Opens the screen in the chosen mode for the romaneio that is current in the invoicing screen,
// and returns when it is closed.
void MostraDistribuicaoMarchant(TF_Faturamento& tela, bool porPeso) {
  TF_DistribuicaoMarchant* f = porPeso ? static_cast<TF_DistribuicaoMarchant*>(
                                             LibraryApplication().CreateForm<TF_DistribuicaoMarchantPeso>())
                                       : LibraryApplication().CreateForm<TF_DistribuicaoMarchant>();
  // Frees the form when the function ends, also when ShowModal throws.
  struct Libera {
    TF_DistribuicaoMarchant* f;
    ~Libera() { ui::Free(f); }
  } libera{f};
  // Must be set before ShowModal, since FormShow binds it at once. Without a current romaneio it
  // is 0, and the screen opens with whatever order that key finds.
  f->romaneio = tela.Q_Romaneio.Active() && !tela.Q_Romaneio.IsEmpty()
                    ? tela.Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat()
                    : 0;
  f->ShowModal();
}
