/*
 * Runs the detail window of one issued invoice: header, items, transport, discounts, taxes and
 * receivable titles. The header row belongs to the invoice list's query and is reached through
 * Nota(); the other data come from this form's own queries, keyed by that row's
 * SEQUENCIAL_NOTA_SAIDA. FormShow locks the controls, opens the details and unlocks them again for
 * some merchant load lists. Item and discount changes lead to Atualiza_Totais, which sums in the
 * database and leaves the results in the header row, still in edit, for a later Grava. The
 * company's branch and CALCULO_FATURAMENTO choose between statements and formulas, so a rule often
 * has a twin in the other variant.
 */
#include "billing/U_Faturamento_Nota_Saida.h"

#include <QString>
#include <cmath>

#include "billing/TitulosNotaSaida.h"
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Nota_Saida_Item.h"
#include "billing/U_Nota_Faturada.h"
#include "billing/RomaneioMarchant.h"
#include "foundation/BaseFormParts.h"
#include "foundation/C_EntryGrid2.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

// The form it points to resets it to null on destruction, so test it before use.
TF_Faturamento_Nota_Saida* F_Faturamento_Nota_Saida = nullptr;

// Hands out a reference to one shared factory, so that another unit can install the titles window
// without this one depending on it. The static lives inside the function and is built at the first
// call, which makes it usable even during static initialisation. While it is empty, the two title
// buttons report the function as not available.
std::function<std::unique_ptr<ITitulosNotaSaida>(ui::Component* dono)>& CriaTitulosNotaSaida() {
  static std::function<std::unique_ptr<ITitulosNotaSaida>(ui::Component*)> f;
  return f;
}

namespace {

// Net price of an item row (alias I).
#define LIQUIDO "(NVL(I.VALOR_UNITARIO, 0) - NVL(I.VALOR_UNITARIO, 0) * NVL(I.DESCONTO, 0) / 100)"
// These pieces are string literals joined at compile time. They work only in a statement that
// gives the item table the alias I, and TOTAL_COM_PESAGEM also needs the product as P. This one is
// true when the item has at least one weighing row.
#define TEM_PESAGEM \
  "EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_SAIDA_PRODUTO_LOTE L WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)"
// The NVL turns the null that SUM gives over no rows into 0.
#define PESO_PESAGENS \
  "(SELECT NVL(SUM(L.PESO), 0) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO_LOTE L" \
  "  WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)"
// An item without weighings: the quantity of a unit item, else the weight
// (the quantity when the item has a billing unit code).
#define TOTAL_SEM_PESAGEM                                                                                   \
  "ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', NVL(I.QUANTIDADE, 0),"                                          \
  "             DECODE(I.CODIGO_UNIDADE_MEDIDA_FATURAM, NULL, NVL(I.PESO, 0), NVL(I.QUANTIDADE, 0))) * " LIQUIDO \
  ", 2)"
// A weighed item: the weighed weight of a "KG" product without billing unit,
// the product's gross weight with billing unit "KG", else the quantity.
#define TOTAL_COM_PESAGEM                                                                          \
  "ROUND(CASE WHEN I.CODIGO_UNIDADE_MEDIDA_FATURAM IS NULL THEN"                                   \
  "             CASE WHEN P.UNIDADE_MEDIDA = 'KG' THEN " PESO_PESAGENS " ELSE NVL(I.QUANTIDADE, 0) END" \
  "           WHEN I.CODIGO_UNIDADE_MEDIDA_FATURAM = 'KG' THEN NVL(P.PESO_BRUTO, 0)"                \
  "           ELSE NVL(I.QUANTIDADE, 0) END * " LIQUIDO ", 2)"

// Quantity and total are missing on purpose: the two item statements add them under the same
// names, each by its own rule. The short description of the unit is derived from the type, 'U' for
// "Unidade" and anything else for "Peso".
#define COLUNAS_ITEM                                                                                             \
  "I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_NOTA_SAIDA, I.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO,"                   \
  " P.DESCRICAO DESCRICAO_PRODUTO, I.PESO, I.TIPO_UNIDADE_MEDIDA,"                                               \
  " DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'Unidade', 'Peso') DESCRICAO_TIPO_UNIDADE, I.VALOR_UNITARIO,"           \
  " I.VALOR_UNITARIO_PAUTA, I.DESCONTO, I.CODIGO_NATUREZA_OPERACAO, I.ALIQUOTA_ICMS, I.ALIQUOTA_REDUCAO,"      \
  " P.ESPECIE_VOLUMES, P.MARCA"

// A weighed item shows its weighed weight as quantity. Example: weighings of 10.2 and 9.8 show 20;
// at a price of 10.00 with 5% discount the net price is 10 - 10 * 5 / 100 = 9.50, and a 'KG'
// product without billing unit totals 20 * 9.50 = 190.00. The outer join keeps an item whose
// product row is missing.
const char* const kSqlItemSaida =
    "SELECT /*PRG#4493*/ " COLUNAS_ITEM ","
    " CASE WHEN " TEM_PESAGEM " THEN " PESO_PESAGENS " ELSE I.QUANTIDADE END QUANTIDADE,"
    " CASE WHEN " TEM_PESAGEM " THEN " TOTAL_COM_PESAGEM " ELSE " TOTAL_SEM_PESAGEM " END VALOR_TOTAL"
    "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
    "  LEFT JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"
    " ORDER BY I.ID_ITEM_SAIDA_PRODUTO";

// The variant for "FRIG" and "SOAP" ignores the weighings and takes the quantity as stored. It
// must return the same column names as kSqlItemSaida, because the grid, the typed fields and the
// update statements serve both.
const char* const kSqlItemSaidaMetodoC =
    "SELECT /*PRG#4493*/ " COLUNAS_ITEM ", I.QUANTIDADE, " TOTAL_SEM_PESAGEM " VALOR_TOTAL"
    "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
    "  LEFT JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"
    " ORDER BY I.ID_ITEM_SAIDA_PRODUTO";

// Items with and without weighings are summed apart, and the two conditions exclude each other, so
// an item counts once. Each SUM has its NVL: an invoice with no item of one sort would otherwise
// get a null total. Selecting from DUAL gives exactly one row. Example: products 190.00, discounts
// 15.00, freight 20.00 and IPI 0 give 195.00.
const char* const kSqlTotais =
    "SELECT /*PRG#4493*/ T.TOTAL_PRODUTOS, T.TOTAL_DESCONTOS,"
    "       T.TOTAL_PRODUTOS - T.TOTAL_DESCONTOS + :valor_frete + :Valor_IPI TOTAL_NOTA"
    "  FROM (SELECT NVL((SELECT SUM(ROUND(NVL(I.QUANTIDADE, 0) * " LIQUIDO ", 2))"
    "                      FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
    "                     WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND NOT " TEM_PESAGEM "), 0)"
    "             + NVL((SELECT SUM(" TOTAL_COM_PESAGEM ")"
    "                      FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
    "                      LEFT JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "                     WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND " TEM_PESAGEM "), 0) TOTAL_PRODUTOS,"
    "               NVL((SELECT SUM(D.VALOR) FROM TALVO_MAT.NOTA_SAIDA_DESCONTO D"
    "                     WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida), 0) TOTAL_DESCONTOS"
    "          FROM DUAL) T";

// Also adds the substitution ICMS and leaves discounts of kind 'ES' out: with 10.00 of 'PR' and
// 5.00 of 'ES' only 10.00 is taken off. The NVL on the kind is needed because a comparison of null
// with 'ES' is not true, which would drop discounts without a kind from the sum.
const char* const kSqlTotaisMetodoC =
    "SELECT /*PRG#4493*/ T.TOTAL_PRODUTOS, T.TOTAL_DESCONTOS,"
    "       T.TOTAL_PRODUTOS - T.TOTAL_DESCONTOS + :valor_frete + :Valor_IPI + :ICMS_Substituicao TOTAL_NOTA"
    "  FROM (SELECT NVL((SELECT SUM(" TOTAL_SEM_PESAGEM ") FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
    "                     WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida), 0) TOTAL_PRODUTOS,"
    "               NVL((SELECT SUM(D.VALOR) FROM TALVO_MAT.NOTA_SAIDA_DESCONTO D"
    "                     WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"
    "                       AND NVL(D.TIPO_DESCONTO, ' ') <> 'ES'), 0) TOTAL_DESCONTOS"
    "          FROM DUAL) T";

// The kind is selected as TIPO because the insert and update statements bind :TIPO. The
// descriptions have to match the table in TipoDesconto letter by letter, since the kind is derived
// back from them before a post. VALOR_TOTAL repeats the sum of the whole invoice on each row.
const char* const kSqlDesconto =
    "SELECT /*PRG#4493*/ D.ID_NOTA_SAIDA_DESCONTO, D.SEQUENCIAL_NOTA_SAIDA, D.TIPO_DESCONTO TIPO,"
    "       DECODE(D.TIPO_DESCONTO, 'PR', 'Promocional', 'ES', 'Especial', 'CO', 'Concedido', 'TR', 'Troca',"
    "              'SF', 'Suframa', 'IC', 'ICMS Dispensado') DESCRICAO_TIPO,"
    "       D.VALOR, D.PERCENTUAL,"
    "       (SELECT NVL(SUM(X.VALOR), 0) FROM TALVO_MAT.NOTA_SAIDA_DESCONTO X"
    "         WHERE X.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL"
    "  FROM TALVO_MAT.NOTA_SAIDA_DESCONTO D"
    " WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"
    " ORDER BY D.ID_NOTA_SAIDA_DESCONTO";

// An aggregate without grouping returns one row even for an invoice without discounts, so
// MostraTotais can read the field without testing for an empty result.
const char* const kSqlTotalDesconto =
    "SELECT /*PRG#4493*/ NVL(SUM(VALOR), 0) TOTAL_DESCONTO FROM TALVO_MAT.NOTA_SAIDA_DESCONTO"
    " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida";

// Taxation kind 5, "Substituição", is the one Atualiza_Totais asks for when it adds the
// substitution ICMS. The outer join keeps a tax row whose type has no description.
const char* const kSqlTributacao =
    "SELECT /*PRG#4493*/ T.ID_TRIBUTACAO_SAIDA, T.CODIGO_TIPO_IMPOSTO, TI.DESCRICAO TIPO_IMPOSTO,"
    "       T.CODIGO_TIPO_TRIBUTACAO,"
    "       DECODE(T.CODIGO_TIPO_TRIBUTACAO, 1, 'Tributado', 2, 'Isentas', 3, 'Outras', 4, 'Diferença',"
    "              5, 'Substituição') TIPO_TRIBUTACAO,"
    "       T.CODIGO_NATUREZA_OPERACAO, T.BASE_CALCULO, T.ALIQUOTA, T.IMPOSTO_DEBITADO"
    "  FROM TALVO_FIS.TRIBUTACAO_SAIDA T"
    "  LEFT JOIN TALVO_FIS.TIPO_IMPOSTO TI ON TI.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO"
    " WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"
    " ORDER BY T.CODIGO_TIPO_IMPOSTO, T.CODIGO_TIPO_TRIBUTACAO";

// A title belongs to the invoice by a direct link, or by a link to its order that names no invoice
// yet. Example: order 50 was billed as invoices 7 and 8. A link with order 50 and no invoice shows
// its title in both, while a link with order 50 and invoice 8 shows it only in 8. Statements that
// use this need both parameters bound.
#define LIGADOS                                                                                         \
  "(SELECT R.SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R"                  \
  "  WHERE R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"                                             \
  "     OR (R.SEQUENCIAL_PEDIDO = :sequencial_pedido AND R.SEQUENCIAL_NOTA_SAIDA IS NULL))"

// VALOR_LIQUIDO is what is still open: a title of 100.00 with nothing received gives 100.00,
// because both amounts count as 0 when null. MASCARA is read by Q_TitulosAfterOpen to format the
// value column.
#define COLUNAS_TITULO                                                                                         \
  "T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, T.CODIGO_BANCO, T.DATA_EMISSAO, T.DATA_VENCIMENTO,"          \
  " T.NUMERO_TITULO, T.VALOR, T.CODIGO_EMPENHO, T.DATA_BAIXA, NVL(T.VALOR_RECEBIDO, 0) VALOR_RECEBIDO,"         \
  " NVL(T.VALOR, 0) - NVL(T.VALOR_RECEBIDO, 0) VALOR_LIQUIDO, T.ORIGEM, T.ID_ESPECIE_COBRANCA,"                \
  " SUBSTR(EC.DESCRICAO, 1, 40) DESCRICAO_ESPECIE_COBRANCA, T.CODIGO_REPRESENTANTE,"                           \
  " SUBSTR(RP.RAZAO_SOCIAL, 1, 40) RAZAO_SOCIAL_REPRESENTANTE, ET.CODIGO_ESPECIE,"                            \
  " SUBSTR(ET.DESCRICAO, 1, 40) DESCRICAO_ESPECIE_TITULO, IX.MASCARA"

// Outer joins throughout, so that a title without a representative, an index or a species still
// appears. COLUNAS_TITULO depends on these aliases.
#define JUNCOES_TITULO                                                                                  \
  "  LEFT JOIN TALVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"          \
  "  LEFT JOIN TALVO_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE"           \
  "  LEFT JOIN TALVO_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO" \
  "  LEFT JOIN TALVO_FIN.INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE"

// The links are tested with IN and not joined, so a title with several links to the invoice is
// listed once.
const char* const kSqlTitulos = "SELECT /*PRG#4493*/ " COLUNAS_TITULO
                                "  FROM TALVO_FIN.TITULO_RECEBER T" JUNCOES_TITULO
                                " WHERE T.SEQUENCIAL_TITULO_RECEBER IN " LIGADOS " ORDER BY T.NUMERO_TITULO";

// Reads the titles through a view and adds CONTADOR, the number of links plus one. Its condition
// repeats the one in LIGADOS, and the two have to change together.
const char* const kSqlTitulosMetodoC =
    "SELECT /*PRG#4493*/ " COLUNAS_TITULO ","
    " (SELECT COUNT(*) FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R"
    "   WHERE R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"
    "      OR (R.SEQUENCIAL_PEDIDO = :sequencial_pedido AND R.SEQUENCIAL_NOTA_SAIDA IS NULL)) + 1 CONTADOR"
    "  FROM TALVO_FIN.V_TITULO_RECEBER T" JUNCOES_TITULO " WHERE T.SEQUENCIAL_TITULO_RECEBER IN " LIGADOS
    " ORDER BY T.NUMERO_TITULO";

// Only the existence of a row matters: an empty result makes DBEdit4Exit refuse the order number.
const char* const kSqlValidaPedido =
    "SELECT /*PRG#4493*/ 1 FROM TALVO_VEN.PEDIDO P"
    " WHERE P.NUMERO_PEDIDO = :PEDIDO AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO";

// Goes through QString because a byte-wise conversion would miss or damage accented letters in
// UTF-8.
std::string EmMaiusculas(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

// The comparison is case-sensitive, so pass a branch already in capitals, as RamoAtual returns it.
bool FrigSoap(const std::string& ramo) { return ramo == "FRIG" || ramo == "SOAP"; }

// Insert counts as editing too. Handlers test this before calling Edit(), so a row already being
// inserted or changed is left in its state.
bool EmEdicao(const db::DataSet& d) {
  return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

// This unit gives a meaning to three values: METODO_B has the package compute the weights,
// METODO_C widens the customer search, and METODO_D puts the IPI in the total in place of the
// freight.
std::string CalculoFaturamento() { return LeConfiguracao("CALCULO_FATURAMENTO").AsString(); }

std::string Data(double d) { return db::DateToStr(d); }

// The kind a discount takes from its description; a description outside the
// pick list (an "SF" or "IC" row read from the database) keeps its kind.
std::string TipoDesconto(const std::string& descricao, const std::string& atual) {
  // Matched as exact text, accents and case included. The four kinds of the grid's pick list are
  // all here.
  static const std::pair<const char*, const char*> tipos[] = {{"Promocional", "PR"}, {"Especial", "ES"},
                                                              {"Concedido", "CO"},   {"Troca", "TR"},
                                                              {"Suframa", "SF"},     {"ICMS Dispensado", "IC"}};
  for (const auto& [d, t] : tipos)
    if (descricao == d) return t;
  // Example: an unlisted description on a row of kind "PR" leaves "PR"; on a row without any kind
  // it gives "TR".
  return atual.empty() ? "TR" : atual;
}

// Runs the shared search form on a statement that must contain :WordSearch and returns one column
// of the chosen row, counted from 1. The default suits the look-ups that select the description
// first and the code second. A null value comes back when there is no search form or nothing was
// chosen, and the callers then leave the invoice as it is.
db::Value PesquisaPalavra(const std::string& sql, int coluna = 2) {
  TF_PesquisaGlobal* p = F_PesquisaGlobal;
  if (!p) return db::Value();
  p->Query.Close();
  p->Query.SetDatabase(&DataModule_Library->Database1);
  p->Query.SQL().SetText(sql);
  p->ResultField = coluna;
  p->WordSearch = true;
  return p->Open();
}

// Runs the steps inside a transaction (started when none is open), commits
// it, and rolls back and raises again on failure.
template <class F> void EmTransacao(db::Database& banco, F&& passos) {
  // If a transaction is already open the steps join it, and the commit below then closes it
  // together with whatever the caller had pending.
  if (!banco.InTransaction()) banco.StartTransaction();
  try {
    passos();
    // Asked again because the steps can end the transaction themselves; some of the package blocks
    // run here contain their own Commit.
    if (banco.InTransaction()) banco.Commit();
  } catch (...) {
    // The rollback comes before the exception goes on, so handlers further up find no transaction
    // left open by the failed steps.
    if (banco.InTransaction()) banco.Rollback();
    throw;
  }
}

}  // namespace

// The unique_ptr member needs the complete type where the constructor and destructor are compiled,
// so this stands before both of them.
struct TF_Faturamento_Nota_Saida::Impl {};

// Builds the window in dependency order: controls, menus, queries with their events, click and
// exit handlers, and last the item dialog. The controls belong to this form as owner, while the
// parent passed to them only decides where they are placed.
TF_Faturamento_Nota_Saida::TF_Faturamento_Nota_Saida(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Faturamento_Nota_Saida"), impl_(std::make_unique<Impl>()) {
  SetCaption("Detalhes Nota Fiscal");
  SetClientSize(760, 600);
  db::Database* banco = &DataModule_Library->Database1;
  // The fields are bound once, here. If neither the owner nor F_Nota_Faturada gives a list, the
  // boxes are created without a field, and the test on nota before each binding prevents a null
  // source from being used.
  TF_Nota_Faturada* lista = dynamic_cast<TF_Nota_Faturada*>(owner);
  if (!lista) lista = F_Nota_Faturada;
  db::DataSource* nota = lista ? &lista->DS_Nota_Fiscal : nullptr;

  auto rotulo = [&](QWidget* pai, const char* texto, int x, int y, int w = 110) {
    auto* l = new ui::Label(this, {}, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
    return l;
  };
  // The field name refers to the header row of the invoice list, not to one of the queries of this
  // form.
  auto edit = [&](QWidget* pai, const char* nome, const char* campo, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, pai);
    e->SetBounds(x, y, w, 21);
    if (nota) e->SetField(ui::BindField(nota, campo));
    return e;
  };
  auto texto = [&](QWidget* pai, const char* nome, const char* campo, int x, int y, int w) {
    auto* t = new ui::DBText(this, nome, pai);
    t->SetBounds(x, y, w, 18);
    if (nota) t->SetField(ui::BindField(nota, campo));
    return t;
  };
  auto lupa = [&](QWidget* pai, const char* nome, int x, int y) {
    auto* b = new ui::SpeedButton(this, nome, pai);
    b->SetCaption("...");
    b->SetBounds(x, y, 22, 21);
    return b;
  };
  auto botao = [&](QWidget* pai, const char* nome, const char* titulo, int x, int y, int w = 100) {
    auto* b = new ui::SpeedButton(this, nome, pai);
    b->SetCaption(titulo);
    b->SetBounds(x, y, w, 25);
    return b;
  };
  // The grid's name goes in front of the field to keep component names apart: "VALOR" exists in
  // the discounts and in the titles grid and becomes "DBGrid3VALOR" and "DBGrid4VALOR".
  auto coluna = [&](ui::DBGrid* g, const char* campo, const char* titulo, int largura) {
    auto* c = new ui::GridColumn(this, g->Name() + campo, g, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    return c;
  };

  // --- header ---
  Panel1 = new ui::Panel(this, "Panel1", this);
  Panel1->SetAlign(ui::Align::Top);
  Panel1->SetHeight(118);
  rotulo(Panel1, "Número", 8, 6);
  DBEdit1 = edit(Panel1, "DBEdit1", "NOTA_SAIDA", 8, 22, 80);
  rotulo(Panel1, "Espécie", 96, 6);
  DBEdit2 = edit(Panel1, "DBEdit2", "ESPECIE", 96, 22, 50);
  rotulo(Panel1, "Série", 154, 6);
  DBEdit3 = edit(Panel1, "DBEdit3", "SERIE", 154, 22, 40);
  rotulo(Panel1, "Pedido", 202, 6);
  DBEdit4 = edit(Panel1, "DBEdit4", "NUMERO_PEDIDO", 202, 22, 80);
  b_pedido = lupa(Panel1, "b_pedido", 284, 22);
  rotulo(Panel1, "Emissão", 318, 6);
  DBDateEdit1 = new ui::DBDateEdit(this, "DBDateEdit1", Panel1);
  DBDateEdit1->SetBounds(318, 22, 96, 21);
  rotulo(Panel1, "Saída", 420, 6);
  DBDateEdit2 = new ui::DBDateEdit(this, "DBDateEdit2", Panel1);
  DBDateEdit2->SetBounds(420, 22, 96, 21);
  if (nota) {
    DBDateEdit1->SetField(ui::BindField(nota, "DATA_EMISSAO"));
    DBDateEdit2->SetField(ui::BindField(nota, "DATA_SAIDA"));
  }
  // These two labels are kept in members, unlike the plain captions, because FormShow hides them
  // with their boxes when the company uses no fiscal seal.
  LabelSelo = rotulo(Panel1, "Selo Fiscal", 524, 6);
  DBEditSeloNumero = edit(Panel1, "DBEditSeloNumero", "SELO_FISCAL_NUMERO", 524, 22, 90);
  DBEditSeloDigito = edit(Panel1, "DBEditSeloDigito", "SELO_FISCAL_DIGITO", 616, 22, 24);
  LabelSeloSerie = rotulo(Panel1, "Série", 646, 6);
  DBEditSeloSerie = edit(Panel1, "DBEditSeloSerie", "SELO_FISCAL_SERIE", 646, 22, 50);
  rotulo(Panel1, "Cliente", 8, 48);
  DBEdit5 = edit(Panel1, "DBEdit5", "CODIGO_CLIENTE", 8, 64, 80);
  b_cliente = lupa(Panel1, "b_cliente", 90, 64);
  DBTextCliente = texto(Panel1, "DBTextCliente", "RAZAO_SOCIAL", 118, 66, 300);
  rotulo(Panel1, "Categoria Nota", 430, 48);
  DBEdit6 = edit(Panel1, "DBEdit6", "SEQUENCIAL_CATEGORIA_PEDIDO", 430, 64, 60);
  b_categoria = lupa(Panel1, "b_categoria", 492, 64);
  DBTextCategoria = texto(Panel1, "DBTextCategoria", "DESCRICAO_CATEGORIA", 520, 66, 230);

  PageControl1 = new ui::PageControl(this, "PageControl1", this);
  PageControl1->SetAlign(ui::Align::Client);
  TabItens = new ui::TabSheet(this, "TabItens", PageControl1);
  TabItens->SetCaption("&Itens");
  TabTransporte = new ui::TabSheet(this, "TabTransporte", PageControl1);
  TabTransporte->SetCaption("Trans&porte");
  TabValores = new ui::TabSheet(this, "TabValores", PageControl1);
  TabValores->SetCaption("&Valores");
  TabTitulos = new ui::TabSheet(this, "TabTitulos", PageControl1);
  TabTitulos->SetCaption("Tít&ulos");

  // --- "&Itens" ---
  DBGrid1 = new ui::DBGrid(this, "DBGrid1", TabItens);
  DBGrid1->SetBounds(4, 4, 630, 210);
  // Items are changed only through the item dialog, which the buttons beside the grid open.
  DBGrid1->SetReadOnly(true);
  coluna(DBGrid1, "CODIGO_PRODUTO", "Produto", 50);
  coluna(DBGrid1, "DESCRICAO_PRODUTO", "Descrição", 112);
  coluna(DBGrid1, "QUANTIDADE", "Qtde", 52);
  coluna(DBGrid1, "PESO", "Peso", 52);
  coluna(DBGrid1, "DESCRICAO_TIPO_UNIDADE", "Unidade", 50);
  coluna(DBGrid1, "VALOR_UNITARIO", "Valor Unitário", 78);
  coluna(DBGrid1, "VALOR_UNITARIO_PAUTA", "Valor Unit. Pauta", 94);
  coluna(DBGrid1, "DESCONTO", "Desc. (%)", 56);
  coluna(DBGrid1, "VALOR_TOTAL", "Valor Total", 66);
  DBGrid1->SetDataSource(&DS_Item_Saida);
  DBGrid1->SetPopupMenu(PopupMenu2);
  DBGrid1->OnTitleClick = [this](ui::GridView*, ui::GridColumn* c) {
    ui::GridView* g = DBGrid1;
    OrdenaTabelaPrincipal(g, c);
  };
  Panel4 = new ui::Panel(this, "Panel4", TabItens);
  Panel4->SetBounds(638, 4, 110, 100);
  B_Adiciona = botao(Panel4, "B_Adiciona", "&Adiciona", 4, 4);
  B_Modifica = botao(Panel4, "B_Modifica", "&Modifica", 4, 33);
  B_Exclui = botao(Panel4, "B_Exclui", "&Exclui", 4, 62);
  auto* volumes = new ui::GroupBox(this, "GroupVolumes", TabItens);
  volumes->SetCaption("&Características dos Volumes");
  volumes->SetBounds(4, 218, 470, 64);
  rotulo(volumes, "Espécie", 8, 18);
  DBEditEspecieVolumes = edit(volumes, "DBEditEspecieVolumes", "ESPECIE_VOLUMES", 8, 34, 110);
  rotulo(volumes, "Quantidade", 124, 18);
  DBEditQuantidadeVolumes = edit(volumes, "DBEditQuantidadeVolumes", "QUANTIDADE_VOLUMES", 124, 34, 70);
  rotulo(volumes, "Marca", 200, 18);
  DBEditMarca = edit(volumes, "DBEditMarca", "MARCA", 200, 34, 90);
  rotulo(volumes, "Peso Líquido", 296, 18, 80);
  DBEditPesoLiquido = edit(volumes, "DBEditPesoLiquido", "PESO_LIQUIDO", 296, 34, 80);
  rotulo(volumes, "Peso Bruto", 382, 18, 80);
  DBEditPesoBruto = edit(volumes, "DBEditPesoBruto", "PESO_BRUTO", 382, 34, 80);
  rotulo(TabItens, "Total Produtos", 484, 226, 100);
  DBEditTotalProdutos = edit(TabItens, "DBEditTotalProdutos", "TOTAL_PRODUTOS", 484, 242, 110);
  // Read-only because the figure is a result: Atualiza_Totais writes it into the row.
  DBEditTotalProdutos->SetReadOnly(true);
  auto* observacaoCorpo = new ui::GroupBox(this, "GroupObservacaoCorpo", TabItens);
  observacaoCorpo->SetCaption("&Observação Corpo");
  observacaoCorpo->SetBounds(4, 286, 744, 100);
  DBMemoObservacaoCorpo = new ui::DBMemo(this, "DBMemoObservacaoCorpo", observacaoCorpo);
  DBMemoObservacaoCorpo->SetBounds(8, 18, 728, 76);
  if (nota) DBMemoObservacaoCorpo->SetField(ui::BindField(nota, "OBSERVACOES_CORPO"));

  // --- "Trans&porte" ---
  rotulo(TabTransporte, "Transportadora", 8, 8);
  DBEditTransportadora = edit(TabTransporte, "DBEditTransportadora", "SEQUENCIAL_TRANSPORTADORA", 8, 24, 70);
  b_transportadora = lupa(TabTransporte, "b_transportadora", 80, 24);
  DBTextTransportadora = texto(TabTransporte, "DBTextTransportadora", "RAZAO_SOCIAL_TRANSPORTADORA", 108, 26, 320);
  rotulo(TabTransporte, "Valor Frete", 8, 54);
  DBEditFrete = edit(TabTransporte, "DBEditFrete", "FRETE", 8, 70, 100);
  rotulo(TabTransporte, "Alíquota Frete", 116, 54);
  DBEditAliquotaFrete = edit(TabTransporte, "DBEditAliquotaFrete", "ALIQUOTA_FRETE", 116, 70, 70);
  rotulo(TabTransporte, "%", 190, 73, 14);
  DBRadioTipoFrete = new ui::DBRadioGroup(this, "DBRadioTipoFrete", TabTransporte);
  DBRadioTipoFrete->SetCaption("Tipo Frete");
  DBRadioTipoFrete->SetItems({"CIF", "FOB"});
  // Values pairs with the items by position: "CIF" is stored as C and "FOB" as F. A new item needs
  // its letter at the same place.
  DBRadioTipoFrete->Values = {"C", "F"};
  DBRadioTipoFrete->SetColumns(2);
  DBRadioTipoFrete->SetBounds(220, 54, 160, 42);
  if (nota) DBRadioTipoFrete->SetField(ui::BindField(nota, "TIPO_FRETE"));

  // --- "&Valores" ---
  auto* totais = new ui::GroupBox(this, "GroupTotais", TabValores);
  totais->SetCaption("Totais Nota");
  totais->SetBounds(4, 4, 220, 110);
  rotulo(totais, "Produtos", 8, 22, 70);
  // The three totals are plain labels filled by MostraTotais, not bound fields, since the discount
  // figure comes from another query than the header row.
  LabelTotalProdutos = rotulo(totais, "", 90, 22, 120);
  rotulo(totais, "Descontos", 8, 48, 70);
  LabelTotalDescontos = rotulo(totais, "", 90, 48, 120);
  rotulo(totais, "Total", 8, 74, 70);
  LabelTotalNota = rotulo(totais, "", 90, 74, 120);
  for (ui::Label* l : {LabelTotalProdutos, LabelTotalDescontos, LabelTotalNota}) l->SetAlignment(Qt::AlignRight);
  auto* descontos = new ui::GroupBox(this, "GroupDescontos", TabValores);
  descontos->SetCaption("&Descontos");
  descontos->SetBounds(230, 4, 518, 110);
  DBGrid3 = new ui::DBGrid(this, "DBGrid3", descontos);
  DBGrid3->SetBounds(8, 18, 380, 86);
  {
    ui::GridColumn* tipo = coluna(DBGrid3, "DESCRICAO_TIPO", "Tipo", 160);
    // The user picks a description and TipoDesconto turns it into the stored kind. A text added
    // here has to be added there too, or the row would keep the kind it had.
    tipo->PickList = {"Promocional", "Especial", "Concedido", "Troca"};
    coluna(DBGrid3, "VALOR", "Valor", 100);
  }
  DBGrid3->SetDataSource(&DS_Desconto_Nota);
  // Closed until the add or modify button opens it, so that a discount is not changed by merely
  // clicking into the grid.
  DBGrid3->SetEnabled(false);
  Panel5 = new ui::Panel(this, "Panel5", descontos);
  Panel5->SetBounds(394, 14, 118, 90);
  b_adiciona_desconto = botao(Panel5, "b_adiciona_desconto", "A&diciona", 4, 2);
  b_modifica_desconto = botao(Panel5, "b_modifica_desconto", "Modi&fica", 4, 30);
  b_exclui_desconto = botao(Panel5, "b_exclui_desconto", "E&xclui", 4, 58);
  auto* tributos = new ui::GroupBox(this, "GroupTributacao", TabValores);
  tributos->SetCaption("&Tributação de Impostos");
  tributos->SetBounds(4, 118, 744, 170);
  DBGrid2 = new ui::DBGrid(this, "DBGrid2", tributos);
  DBGrid2->SetBounds(8, 18, 620, 118);
  DBGrid2->SetReadOnly(true);
  coluna(DBGrid2, "TIPO_IMPOSTO", "Imposto", 90);
  coluna(DBGrid2, "TIPO_TRIBUTACAO", "Tributação", 90);
  coluna(DBGrid2, "CODIGO_NATUREZA_OPERACAO", "Natureza Operação", 110);
  coluna(DBGrid2, "BASE_CALCULO", "Base Cálculo", 100);
  coluna(DBGrid2, "ALIQUOTA", "Alíquota", 70);
  coluna(DBGrid2, "IMPOSTO_DEBITADO", "Valor", 90);
  DBGrid2->SetDataSource(&DS_Tributacao_Saida);
  b_gerar = botao(tributos, "b_gerar", "Gerar", 636, 18, 100);
  rotulo(tributos, "Natureza Operação", 8, 142, 110);
  DBTextCodigoNatureza = texto(tributos, "DBTextCodigoNatureza", "CODIGO_NATUREZA_OPERACAO", 120, 142, 60);
  DBTextDescricaoNatureza = texto(tributos, "DBTextDescricaoNatureza", "DESCRICAO_NATUREZA_OPERACAO", 186, 142, 300);
  auto* observacoes = new ui::GroupBox(this, "GroupObservacoes", TabValores);
  observacoes->SetCaption("&Observações");
  observacoes->SetBounds(4, 290, 744, 96);
  DBMemoObservacoes = new ui::DBMemo(this, "DBMemoObservacoes", observacoes);
  DBMemoObservacoes->SetBounds(8, 18, 728, 72);
  if (nota) DBMemoObservacoes->SetField(ui::BindField(nota, "OBSERVACAO"));

  // --- "Tít&ulos" ---
  auto campoTitulo = [&](const char* titulo, const char* nome, const char* lupaNome, const char* rotuloNome, int y,
                         ui::Edit*& e, ui::SpeedButton*& b, ui::Label*& l) {
    // The last three parameters are references to member pointers, so the call both creates the
    // controls and fills the members that the handlers use.
    rotulo(TabTitulos, titulo, 8, y + 3, 120);
    e = new ui::Edit(this, nome, TabTitulos);
    e->SetBounds(130, y, 70, 21);
    b = lupa(TabTitulos, lupaNome, 202, y);
    l = new ui::Label(this, rotuloNome, TabTitulos);
    l->SetBounds(230, y + 3, 320, 16);
  };
  campoTitulo("Espécie Cobrança", "Edit1", "b_especie_cobranca", "Label24", 8, Edit1, b_especie_cobranca, Label24);
  campoTitulo("Agente Venda", "Edit2", "b_agente", "Label25", 34, Edit2, b_agente, Label25);
  campoTitulo("Condição Pagamento", "Edit3", "b_condicao", "Label27", 60, Edit3, b_condicao, Label27);
  // "0" means no payment condition. FormShow writes the same text, Edit3Exit looks nothing up for
  // it, and b_GerarTituloClick refuses it.
  Edit3->SetText("0");
  DBGrid4 = new ui::DBGrid(this, "DBGrid4", TabTitulos);
  DBGrid4->SetBounds(4, 90, 630, 294);
  DBGrid4->SetReadOnly(true);
  coluna(DBGrid4, "CODIGO_BANCO", "Banco", 50);
  coluna(DBGrid4, "DATA_EMISSAO", "Data Emissão", 84);
  coluna(DBGrid4, "DATA_VENCIMENTO", "Vencimento", 76);
  coluna(DBGrid4, "NUMERO_TITULO", "Número Título", 96);
  coluna(DBGrid4, "VALOR", "Valor", 86);
  coluna(DBGrid4, "CODIGO_EMPENHO", "Empenho", 62);
  coluna(DBGrid4, "DATA_BAIXA", "Data Baixa", 76);
  coluna(DBGrid4, "VALOR_RECEBIDO", "Valor Recebido", 86);
  DBGrid4->SetDataSource(&DS_Titulos);
  b_GerarTitulo = botao(TabTitulos, "b_GerarTitulo", "G&erar Títulos ", 638, 90, 112);
  b_adicionartitulo = botao(TabTitulos, "b_adicionartitulo", "Adiciona&r Títulos", 638, 119, 112);
  b_modificartitulo = botao(TabTitulos, "b_modificartitulo", "&Modificar Títu&los", 638, 148, 112);

  // --- menus ---
  PopupDesconto = new ui::PopupMenu(this, "PopupDesconto");
  AddMenuItem(*this, PopupDesconto, "AdicionaDesconto1", "Adiciona", "Ins")->OnClick =
      [this](ui::Component*) { b_adiciona_desconto->Click(); };
  AddMenuItem(*this, PopupDesconto, "ModificaDesconto1", "Modifica", "Enter")->OnClick =
      [this](ui::Component*) { b_modifica_desconto->Click(); };
  AddMenuItem(*this, PopupDesconto, "ExcluiDesconto1", "Exclui", "Ctrl+Del")->OnClick =
      [this](ui::Component*) { b_exclui_desconto->Click(); };
  DBGrid3->SetPopupMenu(PopupDesconto);
  PopupTitulos = new ui::PopupMenu(this, "PopupTitulos");
  // Menu, shortcut and double click go through the buttons and respect their state: generating is
  // closed as soon as the invoice has titles.
  AddMenuItem(*this, PopupTitulos, "GerarTitulos1", "Gerar Títulos", "Ctrl+G")->OnClick =
      [this](ui::Component*) { if (b_GerarTitulo->Enabled()) b_GerarTitulo->Click(); };
  AddMenuItem(*this, PopupTitulos, "AdicionarTitulos1", "Adicionar Títulos", "Ins")->OnClick =
      [this](ui::Component*) { if (b_adicionartitulo->Enabled()) b_adicionartitulo->Click(); };
  AddMenuItem(*this, PopupTitulos, "ModificarTitulos1", "Modificar Títulos", "Enter")->OnClick =
      [this](ui::Component*) { if (b_modificartitulo->Enabled()) b_modificartitulo->Click(); };
  DBGrid4->SetPopupMenu(PopupTitulos);
  DBGrid4->OnDblClick = [this](ui::Component*) { if (b_modificartitulo->Enabled()) b_modificartitulo->Click(); };
  // The tab shortcuts hang on invisible menu items, which exist only to carry the key and the
  // handler.
  const std::pair<const char*, ui::TabSheet*> abas[] = {
      {"Alt+I", TabItens}, {"Alt+P", TabTransporte}, {"Alt+V", TabValores}, {"Alt+U", TabTitulos}};
  for (const auto& [atalho, aba] : abas) {
    ui::MenuItem* m = AddMenuItem(*this, PopupMenu1, std::string("Aba") + atalho, aba->Caption(), atalho);
    m->Visible = false;
    // The init-capture copies the pointer. Before C++20 a lambda cannot capture a structured
    // binding by name, and a reference would point at an array that is gone once the constructor
    // returns.
    m->OnClick = [this, aba = aba](ui::Component*) { PageControl1->SetActivePage(aba); };
  }
  Adiciona1->OnClick = [this](ui::Component*) { if (B_Adiciona->Enabled()) B_Adiciona->Click(); };
  Modifica1->OnClick = [this](ui::Component*) { if (B_Modifica->Enabled()) B_Modifica->Click(); };
  Exclui1->OnClick = [this](ui::Component*) { if (B_Exclui->Enabled()) B_Exclui->Click(); };

  // --- data sets ---
  auto prepara = [&](db::Query& q, const char* nome, const char* sql) {
    // Only prepares the query. It is opened later, once the parameters are bound; AbreDetalhes may
    // replace the text first.
    q.SetDatabase(banco);
    q.Name = nome;
    q.SQL().SetText(sql);
  };
  prepara(Q_Item_Saida, "Q_Item_Saida", kSqlItemSaida);
  // Computed by the statements; typed here so that a whole first value does not make them integers.
  Q_Item_Saida.AddField("QUANTIDADE", db::FieldType::Float);
  Q_Item_Saida.AddField("VALOR_TOTAL", db::FieldType::Float);
  // Changes wait in the query's cache and are written through the statements below. The select
  // joins the product and computes columns, so it cannot serve as the target of an update by
  // itself.
  Q_Item_Saida.SetCachedUpdates(true);
  Q_Item_Saida.SetUpdateObject(&Upd_Item_Saida);
  // The :OLD_ prefix names the key as it was read, which finds the stored row. Total, product
  // description and unit description are left out because they are computed or joined.
  Upd_Item_Saida.ModifySQL.SetText(
      "UPDATE /*PRG#4493*/ TALVO_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO,"
      " TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA, DESCONTO = :DESCONTO, PESO = :PESO,"
      " VALOR_UNITARIO_PAUTA = :VALOR_UNITARIO_PAUTA, CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO,"
      " ALIQUOTA_ICMS = :ALIQUOTA_ICMS, ALIQUOTA_REDUCAO = :ALIQUOTA_REDUCAO"
      " WHERE ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO");
  Upd_Item_Saida.InsertSQL.SetText(
      "INSERT /*PRG#4493*/ INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
      " SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO, PESO, VALOR_UNITARIO_PAUTA,"
      " CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS, ALIQUOTA_REDUCAO)"
      " VALUES (:ID_ITEM_SAIDA_PRODUTO, :SEQUENCIAL_NOTA_SAIDA, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :VALOR_UNITARIO,"
      " :TIPO_UNIDADE_MEDIDA, :DESCONTO, :PESO, :VALOR_UNITARIO_PAUTA, :CODIGO_NATUREZA_OPERACAO, :ALIQUOTA_ICMS,"
      " :ALIQUOTA_REDUCAO)");
  // An item goes with its weighings.
  Upd_Item_Saida.DeleteSQL.SetText(
      "DELETE /*PRG#4493*/ FROM TALVO_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO");
  // Runs at every opening, so both item statements get the same formats. Each field is looked up
  // and tested first, so one missing from a statement is simply skipped.
  Q_Item_Saida.AfterOpen = [this](db::DataSet& d) {
    for (const char* c : {"VALOR_UNITARIO", "QUANTIDADE", "PESO"})
      if (db::Field* f = d.FindField(c)) f->DisplayFormat = ",0.000";
    if (db::Field* f = d.FindField("VALOR_TOTAL")) f->DisplayFormat = ",0.00";
    if (db::Field* f = d.FindField("DESCONTO")) f->DisplayFormat = "0.00";
    if (db::Field* f = d.FindField("VALOR_UNITARIO_PAUTA")) f->DisplayFormat = "0.000";
    // The product's columns come through an outer join: the post rules check the product.
    for (const char* c : {"CODIGO_PRODUTO", "DESCRICAO_PRODUTO"})
      if (db::Field* f = d.FindField(c)) f->Required = false;
  };
  Q_Item_Saida.AfterInsert = [this](db::DataSet& d) { Q_Item_SaidaAfterInsert(d); };
  Q_Item_Saida.BeforePost = [this](db::DataSet& d) { Q_Item_SaidaBeforePost(d); };
  Q_Item_Saida.AfterPost = [this](db::DataSet&) { Q_Item_SaidaAfterPost(); };
  Q_Item_Saida.AfterDelete = [this](db::DataSet&) { Q_Item_SaidaAfterDelete(); };

  prepara(Q_Desconto_Nota, "Q_Desconto_Nota", kSqlDesconto);
  Q_Desconto_Nota.SetCachedUpdates(true);
  Q_Desconto_Nota.SetUpdateObject(&Upd_Desconto_Nota);
  Upd_Desconto_Nota.ModifySQL.SetText(
      "UPDATE /*PRG#4493*/ TALVO_MAT.NOTA_SAIDA_DESCONTO SET TIPO_DESCONTO = :TIPO, VALOR = :VALOR"
      " WHERE ID_NOTA_SAIDA_DESCONTO = :OLD_ID_NOTA_SAIDA_DESCONTO");
  // The key is already known at this point, because AfterInsert took it from the sequence. The
  // description chosen in the grid is stored along with the kind.
  Upd_Desconto_Nota.InsertSQL.SetText(
      "INSERT /*PRG#4493*/ INTO TALVO_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA,"
      " TIPO_DESCONTO, DESCRICAO, VALOR) VALUES (:ID_NOTA_SAIDA_DESCONTO, :SEQUENCIAL_NOTA_SAIDA, :TIPO,"
      " :DESCRICAO_TIPO, :VALOR)");
  Upd_Desconto_Nota.DeleteSQL.SetText(
      "DELETE /*PRG#4493*/ FROM TALVO_MAT.NOTA_SAIDA_DESCONTO WHERE ID_NOTA_SAIDA_DESCONTO = :OLD_ID_NOTA_SAIDA_DESCONTO");
  Q_Desconto_Nota.AfterOpen = [](db::DataSet& d) {
    for (const char* c : {"VALOR", "VALOR_TOTAL"})
      if (db::Field* f = d.FindField(c)) f->DisplayFormat = ",0.00";
    if (db::Field* f = d.FindField("PERCENTUAL")) f->DisplayFormat = "0.00";
  };
  // Kind and description are set as a matching pair. The key is drawn when the row is created, not
  // when it is saved, so a cancelled row leaves a gap in the numbers.
  Q_Desconto_Nota.AfterInsert = [this](db::DataSet& d) {
    d.FieldByName("ID_NOTA_SAIDA_DESCONTO").SetAsFloat(ProximaSequencia("talvo_mat.sq_nota_saida_desconto"));
    d.FieldByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(Nota().FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat());
    d.FieldByName("TIPO").SetAsString("PR");
    d.FieldByName("DESCRICAO_TIPO").SetAsString("Promocional");
  };
  // The user edits the description only, so the kind is brought in line with it before the row is
  // accepted.
  Q_Desconto_Nota.BeforePost = [](db::DataSet& d) {
    d.FieldByName("TIPO").SetAsString(
        TipoDesconto(d.FieldByName("DESCRICAO_TIPO").AsString(), d.FieldByName("TIPO").AsString()));
  };
  // A posted discount goes to the database at once; the cache holds it only until GravaDescontos
  // has run.
  Q_Desconto_Nota.AfterPost = [this](db::DataSet&) { GravaDescontos(); };

  prepara(Q_Total_Desconto, "Q_Total_Desconto", kSqlTotalDesconto);
  prepara(Q_Tributacao_Saida, "Q_Tributacao_Saida", kSqlTributacao);
  Q_Tributacao_Saida.AfterOpen = [](db::DataSet& d) {
    for (const char* c : {"BASE_CALCULO", "IMPOSTO_DEBITADO"})
      if (db::Field* f = d.FindField(c)) f->DisplayFormat = "0.00";
    if (db::Field* f = d.FindField("ALIQUOTA")) f->DisplayFormat = "0.0000";
  };
  prepara(Q_Totais, "Q_Totais", kSqlTotais);
  prepara(Q_Titulos, "Q_Titulos", kSqlTitulos);
  Q_Titulos.AfterOpen = [this](db::DataSet& d) { Q_TitulosAfterOpen(d); };
  prepara(Q_ValidaPedido, "Q_ValidaPedido", kSqlValidaPedido);

  // --- handlers ---
  B_Adiciona->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida::B_AdicionaClick);
  B_Modifica->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida::B_ModificaClick);
  B_Exclui->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida::B_ExcluiClick);
  b_adiciona_desconto->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida::b_adiciona_descontoClick);
  b_modifica_desconto->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida::b_modifica_descontoClick);
  b_exclui_desconto->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida::b_exclui_descontoClick);
  b_gerar->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida::b_gerarClick);
  b_GerarTitulo->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida::b_GerarTituloClick);
  b_adicionartitulo->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida::b_adicionartituloClick);
  b_modificartitulo->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida::b_modificartituloClick);
  b_pedido->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida::b_pedidoClick);
  b_cliente->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida::b_clienteClick);
  b_categoria->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida::b_categoriaClick);
  b_transportadora->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida::b_transportadoraClick);
  b_especie_cobranca->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida::b_especie_cobrancaClick);
  b_agente->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida::b_agenteClick);
  b_condicao->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida::b_condicaoClick);
  DBEdit4->OnExit = ui::Handler(this, &TF_Faturamento_Nota_Saida::DBEdit4Exit);
  DBEdit5->OnExit = ui::Handler(this, &TF_Faturamento_Nota_Saida::DBEdit5Exit);
  DBEdit6->OnExit = ui::Handler(this, &TF_Faturamento_Nota_Saida::DBEdit6Exit);
  DBEditTransportadora->OnExit = ui::Handler(this, &TF_Faturamento_Nota_Saida::DBEditTransportadoraExit);
  DBEditFrete->OnExit = ui::Handler(this, &TF_Faturamento_Nota_Saida::DBEditFreteExit);
  DBEditAliquotaFrete->OnExit = ui::Handler(this, &TF_Faturamento_Nota_Saida::DBEditFreteExit);
  Edit1->OnExit = ui::Handler(this, &TF_Faturamento_Nota_Saida::Edit1Exit);
  Edit2->OnExit = ui::Handler(this, &TF_Faturamento_Nota_Saida::Edit2Exit);
  Edit3->OnExit = ui::Handler(this, &TF_Faturamento_Nota_Saida::Edit3Exit);
  PageControl1->OnChange = ui::Handler(this, &TF_Faturamento_Nota_Saida::PageControl1Change);
  // The handler installed by the base class is kept and passed on, so that FormShow can lock the
  // controls before the base step runs.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) { FormShow(s, mostraBase); };
  auto fechaBase = OnClose;
  // The base step comes first, since it can refuse the closing. When it sets the action to None
  // the window stays, and nothing may be saved yet.
  OnClose = [this, fechaBase](ui::Component* s, ui::CloseAction& a) {
    if (fechaBase) fechaBase(s, a);
    if (a != ui::CloseAction::None) FormClose(s, a);
  };

  // Owned by this window and created with it, so the item buttons have a dialog as long as the
  // window exists.
  F_Faturamento_Nota_Saida_Item = ui::Form::Create<TF_Faturamento_Nota_Saida_Item>(this);
}

// Cleared only when it points to this instance; another open window of the same class keeps its
// entry.
TF_Faturamento_Nota_Saida::~TF_Faturamento_Nota_Saida() {
  if (F_Faturamento_Nota_Saida == this) F_Faturamento_Nota_Saida = nullptr;
}

// The owner has precedence over the global list, so a window opened from a second list works on
// the right one. The result can be null, and callers test it.
TF_Nota_Faturada* TF_Faturamento_Nota_Saida::Lista() const {
  if (auto* l = dynamic_cast<TF_Nota_Faturada*>(Owner())) return l;
  return F_Nota_Faturada;
}

// MainTable has precedence, then the list's query. Without either it throws, so callers can use
// the reference without a test. The row under the cursor of that query is the invoice being
// edited, and moving the cursor changes the invoice for the whole window.
db::Query& TF_Faturamento_Nota_Saida::Nota() const {
  if (MainTable) return *MainTable;
  TF_Nota_Faturada* l = Lista();
  if (!l) throw std::runtime_error("A lista de notas faturadas não está aberta.");
  return l->Q_Nota_Fiscal;
}

// Keys travel as double, which holds whole numbers exactly up to 2 to the 53rd.
double TF_Faturamento_Nota_Saida::ChaveNota() const {
  return Nota().FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
}

// Taken from the company of the invoice, not from the user's current one, and put in capitals
// because FrigSoap compares exactly.
std::string TF_Faturamento_Nota_Saida::RamoAtual() const {
  return EmMaiusculas(RamoAtividadeEmpresa(Nota().FieldByName("CODIGO_EMPRESA").AsFloat()));
}

// The load list standing on the billing screen comes first. The invoice's own number is used when
// that screen is missing, its query is closed, or it has no row.
double TF_Faturamento_Nota_Saida::RomaneioTela() const {
  if (F_Faturamento && F_Faturamento->Q_Romaneio.Active() && !F_Faturamento->Q_Romaneio.IsEmpty())
    return F_Faturamento->Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
  return Nota().FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
}

bool TF_Faturamento_Nota_Saida::RomaneioMarchant() const {
  return RomaneioComMarchant(DataModule_Library->Database1, RomaneioTela());
}

// Writes the header so that statements run next in the database see what was typed, then goes back
// to edit so that the user can continue. A header that is not being edited is left alone, and if
// Grava throws the step that called this does not go on.
void TF_Faturamento_Nota_Saida::SalvaNotaEmEdicao() {
  if (!EmEdicao(Nota())) return;
  Grava();
  Nota().Edit();
}

// Appends user and date to the text and leaves the whole line in Log_Talvo as well as in the audit
// log.
void TF_Faturamento_Nota_Saida::Audita(const std::string& acao, const std::string& texto) {
  Log_Talvo = texto + " - Usuário: " + UsuarioAtual() + " - Data: " + Data(DataHoraServidor());
  GravaLogAuditoria(Log_Talvo, acao, "F_Faturamento_Nota_Saida");
}

// Describes the row under the cursor, so the item query must be open and standing on the item
// meant.
std::string TF_Faturamento_Nota_Saida::TextoItem() const {
  auto f = [this](const char* c) { return Q_Item_Saida.FieldByName(c).AsString(); };
  return "ID Item Saida Produto: " + f("ID_ITEM_SAIDA_PRODUTO") + " - Quantidade: " + f("QUANTIDADE") +
         " - Peso: " + f("PESO") + " - Total: " + f("VALOR_TOTAL");
}

// --- opening ------------------------------------------------------------------------------------

void TF_Faturamento_Nota_Saida::AbreDetalhes() {
  const double chave = ChaveNota();
  // "FRIG" and "SOAP" count every item by its own quantity and weight.
  const bool frig = FrigSoap(RamoAtual());
  // Both queries are closed before their text changes. The two variants of each statement take the
  // same parameters, so the binding below serves either one.
  Q_Item_Saida.Close();
  Q_Item_Saida.SQL().SetText(frig ? kSqlItemSaidaMetodoC : kSqlItemSaida);
  Q_Titulos.Close();
  Q_Titulos.SQL().SetText(frig ? kSqlTitulosMetodoC : kSqlTitulos);
  Q_Item_Saida.ParamByName("sequencial_nota_saida").SetAsFloat(chave);
  Q_Item_Saida.Open();
  Q_Tributacao_Saida.Close();
  Q_Tributacao_Saida.ParamByName("sequencial_nota_saida").SetAsFloat(chave);
  Q_Tributacao_Saida.Open();
  // The discounts also refresh the total labels. The titles come last, and their AfterOpen decides
  // which title controls stay open.
  AbreDescontos();
  AbreTitulos();
}

// Rows and sum are reopened together, so that the label agrees with the grid. A new parameter
// value takes effect only at the next opening, hence the Close before it.
void TF_Faturamento_Nota_Saida::AbreDescontos() {
  const double chave = ChaveNota();
  Q_Desconto_Nota.Close();
  Q_Desconto_Nota.ParamByName("sequencial_nota_saida").SetAsFloat(chave);
  Q_Desconto_Nota.Open();
  Q_Total_Desconto.Close();
  Q_Total_Desconto.ParamByName("sequencial_nota_saida").SetAsFloat(chave);
  Q_Total_Desconto.Open();
  MostraTotais();
}

// Only rebinds and reopens; which statement is used was settled by AbreDetalhes. Run it after any
// step that may have created or changed titles.
void TF_Faturamento_Nota_Saida::AbreTitulos() {
  Q_Titulos.Close();
  Q_Titulos.ParamByName("sequencial_nota_saida").SetAsFloat(ChaveNota());
  Q_Titulos.ParamByName("sequencial_pedido").SetAsFloat(Nota().FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
  Q_Titulos.Open();
}

// Products and total are read from the header row, including values not saved yet, while the
// discounts come from their own sum. That one shows as 0 while its query is closed.
void TF_Faturamento_Nota_Saida::MostraTotais() {
  db::Query& n = Nota();
  LabelTotalProdutos->SetCaption(db::FormatFloat(",0.00", n.FieldByName("TOTAL_PRODUTOS").AsFloat()));
  LabelTotalDescontos->SetCaption(
      db::FormatFloat(",0.00", Q_Total_Desconto.Active() ? Q_Total_Desconto.FieldByName("TOTAL_DESCONTO").AsFloat() : 0));
  LabelTotalNota->SetCaption(db::FormatFloat(",0.00", n.FieldByName("VALOR_TOTAL").AsFloat()));
}

// Only what a billed invoice may change stays open; merchant lists open the rest on showing.
void TF_Faturamento_Nota_Saida::DesabilitaAlteracoes() {
  // The panels are closed together with the buttons they hold, so both have to be enabled again
  // before a button works. The title buttons are not in the list, because Q_TitulosAfterOpen
  // governs them.
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           DBEditFrete, DBEditAliquotaFrete, B_Adiciona, B_Modifica, B_Exclui, Panel4, DBEdit1, DBDateEdit1,
           DBDateEdit2, DBEdit4, b_pedido, DBEdit5, b_cliente, DBEdit6, b_categoria, b_adiciona_desconto,
           b_modifica_desconto, b_exclui_desconto, Panel5})
    c->SetEnabled(false);
}

// The order matters: controls are locked first, the details opened next, and the merchant rule
// applied after both, since the last step to touch a control decides its state.
void TF_Faturamento_Nota_Saida::FormShow(ui::Component* sender, const ui::NotifyEvent& mostraBase) {
  FirstTabField = DBEdit1;
  DesabilitaAlteracoes();
  if (mostraBase) mostraBase(sender);

  // Here the setting only changes the heading of the column; the field behind it stays
  // CODIGO_EMPENHO.
  plano_contas_unificado = static_cast<int>(LeConfiguracao("plano_contas_unificado").AsInteger());
  if (ui::GridColumn* c = DBGrid4->ColumnByFieldName("CODIGO_EMPENHO"))
    c->SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");

  const bool frig = FrigSoap(RamoAtual());
  AbreDetalhes();
  DBEdit2->SetEnabled(!frig);
  DBEdit3->SetEnabled(!frig);

  db::Query& n = Nota();
  // The invoice stores the key of the payment condition, but the user sees and types its code. The
  // key is translated once here, and the exit handler is then called to fetch the description.
  if (n.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat() == 0) {
    Edit3->SetText("0");
    Label27->SetCaption("");
  } else {
    Edit3->SetText(BuscaCampo("TALVO_VEN.CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO",
                              "SEQUENCIAL_CONDICAO_PAGAMENTO", n.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value())
                       .AsString());
    Edit3Exit(Edit3);
  }
  // Remembers the order number the window started with, which DBEdit4Exit compares with the typed
  // one.
  numero_pedido = n.FieldByName("NUMERO_PEDIDO").AsString();
  PageControl1->SetActivePage(TabItens);

  if (RomaneioMarchant()) {
    TF_Nota_Faturada* l = Lista();
    // Without a list this count stays 0, which is treated like a load list with nothing
    // distributed.
    int distribuidos = 0;
    if (l) {
      l->Q_Distribuido.Close();
      l->Q_Distribuido.ParamByName("sequencial_romaneio").SetAsFloat(RomaneioTela());
      l->Q_Distribuido.Open();
      distribuidos = static_cast<int>(l->Q_Distribuido.Fields(0).AsInteger());
    }
    if (distribuidos == 0) {
      // Opens all controls at once, so the discounts grid has to be closed again: it should open
      // only through its buttons.
      HabilitaControles(this, true);
      DBGrid3->SetEnabled(false);
    } else {
      // Once something was distributed the locks stay, and only the exit button is made sure of.
      B_Sair->SetEnabled(true);
    }
  }
  const bool selo =
      BuscaCampo("TALVO_VEN.PARAMETROS", "UTILIZA_SELO_FISCAL", "CODIGO_EMPRESA", n.FieldByName("CODIGO_EMPRESA").Value())
          .AsInteger() == 1;
  for (ui::Control* c : std::initializer_list<ui::Control*>{LabelSelo, DBEditSeloNumero, DBEditSeloDigito,
                                                             LabelSeloSerie, DBEditSeloSerie})
    c->SetVisible(selo);
  MostraTotais();
}

void TF_Faturamento_Nota_Saida::FormClose(ui::Component*, ui::CloseAction& action) {
  TF_Nota_Faturada* l = Lista();
  try {
    // Must come before the header is tested: posting a discount runs GravaDescontos and through it
    // Atualiza_Totais, which puts new totals in the header row and leaves it in edit. The test
    // below then finds the row and saves it.
    if (EmEdicao(Q_Desconto_Nota)) Q_Desconto_Nota.Post();
    // What the base close step left (the user's "No" cancelled it) is saved.
    if (l && (EmEdicao(l->Q_Nota_Fiscal) || l->Q_Nota_Fiscal.UpdatesPending())) Grava();
  } catch (...) {
    // Not saved: the editor stays open with what was typed.
    action = ui::CloseAction::None;
    // Shown here and not thrown on, so that the new close action reaches the caller of this
    // handler.
    ui::HandleException(this, std::current_exception());
    return;
  }
  if (l) {
    // Reached only after a successful save. The list's total for the load list is summed again,
    // because this invoice's value may have changed.
    l->novo_registro = 0;
    l->Q_Total.Close();
    l->Q_Total.ParamByName("romaneio").SetAsFloat(RomaneioTela());
    l->Q_Total.Open();
    if (l->lblTotal)
      l->lblTotal->SetCaption("Total: " + db::FormatFloat("###,###,##0.00", l->Q_Total.FieldByName("VALOR_TOTAL").AsFloat()));
  }
}

void TF_Faturamento_Nota_Saida::PageControl1Change(ui::Component*) {
  // Before the first AbreDescontos the query has no invoice bound, so there is nothing to read
  // again. Later openings reuse the bound key.
  if (!Q_Total_Desconto.Active()) return;
  Q_Total_Desconto.Close();
  Q_Total_Desconto.Open();
  MostraTotais();
}

// --- totals ------------------------------------------------------------------------------------------

void TF_Faturamento_Nota_Saida::Atualiza_Totais() {
  // The sums are taken from the database, so item and discount changes must be written before this
  // is called. The results go to the header row only: nothing is saved here, and the row is left
  // in edit for SalvaNotaEmEdicao or FormClose.
  db::Query& n = Nota();
  const double chave = ChaveNota();
  // Adds up the tax debited for one tax type. A taxation kind of 0 means all kinds and leaves out
  // the extra condition, so its parameter is bound only when the text contains it. An invoice
  // without such rows gives 0.
  auto imposto = [&](int tipo, int tributacao) {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(std::string("SELECT /*PRG#4493*/ NVL(SUM(IMPOSTO_DEBITADO), 0) FROM TALVO_FIS.TRIBUTACAO_SAIDA"
                                " WHERE SEQUENCIAL_NOTA_SAIDA = :nota AND CODIGO_TIPO_IMPOSTO = :tipo") +
                    (tributacao ? " AND CODIGO_TIPO_TRIBUTACAO = :tributacao" : ""));
    q.ParamByName("nota").SetAsFloat(chave);
    q.ParamByName("tipo").SetAsInteger(tipo);
    if (tributacao) q.ParamByName("tributacao").SetAsInteger(tributacao);
    q.Open();
    return q.Fields(0).Value();
  };
  Q_Totais.Close();
  // The statement is chosen again at each call, because the two take different parameters: the
  // substitution ICMS exists only in this one.
  if (FrigSoap(RamoAtual())) {
    Q_Totais.SQL().SetText(kSqlTotaisMetodoC);
    Q_Totais.ParamByName("Valor_IPI").SetValue(imposto(2, 0));
    Q_Totais.ParamByName("ICMS_Substituicao").SetValue(imposto(1, 5));
    // Freight enters the total only when the order category marks it as a fixed value. With a
    // freight of 80.00 the total rises by 80.00 for such a category and by nothing for others.
    const bool fixo = BuscaCampo("TALVO_VEN.CATEGORIA_PEDIDO", "FRETE_VALOR_FIXO", "SEQUENCIAL_CATEGORIA_PEDIDO",
                                 n.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value())
                          .AsInteger() == 1;
    Q_Totais.ParamByName("valor_frete").SetValue(fixo ? db::Value(n.FieldByName("FRETE").AsFloat()) : db::Value(0.0));
  } else {
    Q_Totais.SQL().SetText(kSqlTotais);
    // METODO_D adds the IPI and leaves the freight out; the other methods do the reverse. The
    // parameter that does not apply is bound to 0, because a null in the addition would make the
    // whole total null.
    if (CalculoFaturamento() == "METODO_D") {
      Q_Totais.ParamByName("valor_frete").SetAsFloat(0);
      Q_Totais.ParamByName("Valor_IPI").SetValue(imposto(2, 0));
    } else {
      Q_Totais.ParamByName("valor_frete").SetAsFloat(n.FieldByName("FRETE").AsFloat());
      Q_Totais.ParamByName("Valor_IPI").SetAsFloat(0);
    }
  }
  Q_Totais.ParamByName("sequencial_nota_saida").SetAsFloat(chave);
  Q_Totais.Open();

  double quantidade = 0;
  if (Q_Item_Saida.Active()) {
    // The controls are detached so that the grid does not follow the loop row by row. Afterwards
    // the cursor stands on the first item, not on the one the user had selected.
    Q_Item_Saida.DisableControls();
    for (Q_Item_Saida.First(); !Q_Item_Saida.Eof(); Q_Item_Saida.Next())
      quantidade += Q_Item_Saida.FieldByName("QUANTIDADE").AsFloat();
    Q_Item_Saida.First();
    Q_Item_Saida.EnableControls();
  }
  // Refreshes the discount figure. The labels it draws still show the old header values, which is
  // why MostraTotais is called again at the end.
  AbreDescontos();
  if (!EmEdicao(n)) n.Edit();
  n.FieldByName("VALOR_TOTAL").SetValue(Q_Totais.FieldByName("TOTAL_NOTA").Value());
  n.FieldByName("TOTAL_PRODUTOS").SetValue(Q_Totais.FieldByName("TOTAL_PRODUTOS").Value());
  // The number of volumes is the sum of the quantities shown in the grid, rounded to a whole
  // number: 2.4 and 3.2 give 5.6 and are stored as 6.
  n.FieldByName("QUANTIDADE_VOLUMES").SetAsFloat(std::round(quantidade));
  MostraTotais();
}

// --- items ----------------------------------------------------------------------------------------------

void TF_Faturamento_Nota_Saida::BlocoPesoB() {
  // The flag is cleared before the method is tested, so a request made under another method does
  // not stay pending.
  peso_pendente_ = false;
  if (CalculoFaturamento() != "METODO_B") return;
  db::Query& n = Nota();
  const double chave = ChaveNota();
  db::Database& banco = DataModule_Library->Database1;
  EmTransacao(banco, [&] {
    db::Query q(&banco);
    // The block commits inside the database, so the computed weights are final before EmTransacao
    // reaches its own commit.
    q.SQL().SetText("Begin TALVO_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B(:SEQUENCIAL); Commit; End;");
    q.ParamByName("SEQUENCIAL").SetAsFloat(chave);
    q.ExecSQL();
  });
  // The item buttons arrive here after Atualiza_Totais, which leaves the header in edit. Reopening
  // the query at that point would lose the totals not yet saved.
  if (EmEdicao(n)) {
    // The totals waiting in the row stay; only the weights come from the package.
    db::Query q(&banco);
    q.SQL().SetText("SELECT PESO_LIQUIDO, PESO_BRUTO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :nota");
    q.ParamByName("nota").SetAsFloat(chave);
    q.Open();
    n.FieldByName("PESO_LIQUIDO").SetValue(q.Fields(0).Value());
    n.FieldByName("PESO_BRUTO").SetValue(q.Fields(1).Value());
    return;
  }
  // With nothing pending the whole list is read again. Reopening loses the position, so the
  // invoice is located again by its key.
  n.Close();
  n.Open();
  n.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(chave));
}

// The header is saved before the dialog opens, so that the invoice is stored when an item refers
// to it. The audit line is written first and therefore records the total before the change. Totals
// and weights are recomputed in that order, whatever the outcome of the dialog.
void TF_Faturamento_Nota_Saida::B_AdicionaClick(ui::Component*) {
  db::Query& n = Nota();
  Audita("insert", "(Inclusão - Itens NF) - Nota Saída: " + n.FieldByName("NOTA_SAIDA").AsString() +
                       " - Valor Total: " + n.FieldByName("VALOR_TOTAL").AsString());
  SalvaNotaEmEdicao();
  F_Faturamento_Nota_Saida_Item->NovoRegistro(Q_Item_Saida);
  Atualiza_Totais();
  BlocoPesoB();
}

void TF_Faturamento_Nota_Saida::B_ModificaClick(ui::Component*) {
  if (!Q_Item_Saida.Active() || Q_Item_Saida.IsEmpty()) return;
  // Logged before the dialog opens, with the old values; Q_Item_SaidaAfterPost logs the new ones
  // if the change is posted.
  Audita("update", "(Alteração - Itens NF) - " + TextoItem());
  F_Faturamento_Nota_Saida_Item->AlteraRegistro(Q_Item_Saida);
  Atualiza_Totais();
  // Set by the post, so a cancelled dialog does not make the package recompute the weights.
  if (peso_pendente_) BlocoPesoB();
}

void TF_Faturamento_Nota_Saida::B_ExcluiClick(ui::Component*) {
  if (!Q_Item_Saida.Active() || Q_Item_Saida.IsEmpty()) return;
  Audita("delete", "(Exclusão - Itens NF [Antes]) - " + TextoItem());
  // Must be kept before the deletion. When Q_Item_SaidaAfterDelete runs, the row is gone and only
  // this copy still names the item.
  item_saida = Q_Item_Saida.FieldByName("ID_ITEM_SAIDA_PRODUTO").AsFloat();
  F_Faturamento_Nota_Saida_Item->ExcluiRegistro(Q_Item_Saida);
  Atualiza_Totais();
  BlocoPesoB();
}

// Draws the key and links the row to the invoice at once, before the user has typed anything.
// Numbers start at 0 so that the totals never meet a null. Under METODO_B an item starts as a unit
// item; its description is set again from the type before the post.
void TF_Faturamento_Nota_Saida::Q_Item_SaidaAfterInsert(db::DataSet& d) {
  d.FieldByName("ID_ITEM_SAIDA_PRODUTO").SetAsFloat(ProximaSequencia("talvo_ven.sq_item_saida_produto"));
  d.FieldByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(ChaveNota());
  d.FieldByName("VALOR_UNITARIO").SetAsFloat(0);
  d.FieldByName("QUANTIDADE").SetAsFloat(0);
  d.FieldByName("DESCONTO").SetAsFloat(0);
  d.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("P");
  d.FieldByName("DESCRICAO_TIPO_UNIDADE").SetAsString("Peso");
  if (CalculoFaturamento() == "METODO_B") {
    d.FieldByName("PESO").SetAsFloat(0);
    d.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("U");
  }
}

// Completes the row and refuses it when it cannot be billed. Only missing values are filled in, so
// what the user typed survives. ui::Abort leaves by an exception, which stops the post and keeps
// the dialog's row in edit; the lines after each refusal rely on not being reached.
void TF_Faturamento_Nota_Saida::Q_Item_SaidaBeforePost(db::DataSet& d) {
  db::Database* banco = &DataModule_Library->Database1;
  const db::Value produto =
      BuscaCampo("TALVO_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", d.FieldByName("CODIGO_PRODUTO").Value());
  if (produto.IsNull()) {
    // An item must name a product the invoice can carry.
    ui::MessageDlg("Produto não cadastrado!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  // The user types the product code, while the tables are linked by the key found from it.
  d.FieldByName("SEQUENCIAL_PRODUTO").SetValue(produto);
  d.FieldByName("DESCRICAO_TIPO_UNIDADE")
      .SetAsString(d.FieldByName("TIPO_UNIDADE_MEDIDA").AsString() == "U" ? "Unidade" : "Peso");
  // The reference price comes from the price table that the configuration names. A product without
  // a positive price there gets 0, which also keeps this look-up from running again at the next
  // post.
  if (d.FieldByName("VALOR_UNITARIO_PAUTA").IsNull()) {
    db::Query q(banco);
    q.SQL().SetText(
        "SELECT I.preco"
        "  FROM talvo_ven.item_preco I,"
        "       talvo.config_talvo C"
        " WHERE I.sequencial_tabela_preco = C.tabela_pauta"
        "   AND I.sequencial_produto      = :produto"
        "   AND I.preco                   > 0");
    q.ParamByName("produto").SetValue(produto);
    q.Open();
    d.FieldByName("VALOR_UNITARIO_PAUTA").SetAsFloat(q.IsEmpty() ? 0 : q.Fields(0).AsFloat());
  }
  // One missing value of the three is enough to replace them all, so that operation code, rate and
  // reduction come from the same row of the tax table.
  if (d.FieldByName("CODIGO_NATUREZA_OPERACAO").IsNull() || d.FieldByName("ALIQUOTA_ICMS").IsNull() ||
      d.FieldByName("ALIQUOTA_REDUCAO").IsNull()) {
    db::Query q(banco);
    // Example for category 5 and region 3: a row for category 5 and region 3 wins over one for
    // category 5 without region, which wins over one without category for region 3, and a row with
    // neither comes last. The key settles ties. A customer without a known state matches only the
    // rows without region.
    q.SQL().SetText(
        "SELECT /*PRG#4493*/ G.CODIGO_NATUREZA_OPERACAO, NVL(G.ALIQUOTA_ICMS, 0) ALIQUOTA_ICMS,"
        "       NVL(G.PERCENTUAL_REDUCAO_BASE, 0) ALIQUOTA_REDUCAO"
        "  FROM TALVO_VEN.ITEM_GRUPO_ICMS G"
        "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_GRUPO_ICMS = G.SEQUENCIAL_GRUPO_ICMS"
        "  LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = :cliente"
        "  LEFT JOIN TALVO_MAT.ESTADO E ON E.UF = CL.UF"
        " WHERE P.SEQUENCIAL_PRODUTO = :produto"
        "   AND (G.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria OR G.SEQUENCIAL_CATEGORIA_PEDIDO IS NULL)"
        "   AND (G.CODIGO_REGIAO_UF = E.CODIGO_REGIAO_UF OR G.CODIGO_REGIAO_UF IS NULL)"
        // As the billing run reads the table: a row without category or region serves any, the most specific first.
        " ORDER BY CASE WHEN G.SEQUENCIAL_CATEGORIA_PEDIDO IS NULL THEN 1 ELSE 0 END,"
        "          CASE WHEN G.CODIGO_REGIAO_UF IS NULL THEN 1 ELSE 0 END, G.ID_ITEM_GRUPO_ICMS");
    q.ParamByName("produto").SetValue(produto);
    q.ParamByName("categoria").SetAsFloat(Nota().FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsFloat());
    q.ParamByName("cliente").SetAsFloat(Nota().FieldByName("CODIGO_CLIENTE").AsFloat());
    // Only the first row is used, so the ORDER BY above is part of the rule and not just
    // presentation.
    q.Open();
    if (q.IsEmpty()) {
      ui::MessageDlg("Grupo Icms não encontrado para o produto!", ui::mtInformation, ui::mbOK);
      ui::Abort();
    }
    d.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(q.FieldByName("CODIGO_NATUREZA_OPERACAO").Value());
    d.FieldByName("ALIQUOTA_ICMS").SetValue(q.FieldByName("ALIQUOTA_ICMS").Value());
    d.FieldByName("ALIQUOTA_REDUCAO").SetValue(q.FieldByName("ALIQUOTA_REDUCAO").Value());
  }
}

void TF_Faturamento_Nota_Saida::Q_Item_SaidaAfterPost() {
  // Records the values as posted, the counterpart of the line logged before the dialog.
  Audita("update", "(Alteração - Itens NF [Gravação]) - " + TextoItem());
  // The weights are recomputed once the item is written (after the dialog).
  peso_pendente_ = true;
}

void TF_Faturamento_Nota_Saida::Q_Item_SaidaAfterDelete() {
  // Weighings of the deleted item go with it; freed lots return to the distribution.
  db::Database& banco = DataModule_Library->Database1;
  // Works with the id saved by B_ExcluiClick, because the query now stands on another item or on
  // none.
  db::Query q(&banco);
  q.SQL().SetText("DELETE /*PRG#4493*/ FROM TALVO_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = :item");
  q.ParamByName("item").SetAsFloat(item_saida);
  q.ExecSQL();
  // Only these two branches tie lots of an order to invoice items, and only for merchant load
  // lists. Clearing both the mark and the item id makes the lot available to be distributed again.
  if (FrigSoap(RamoAtual()) && RomaneioMarchant()) {
    db::Query l(&banco);
    l.SQL().SetText(
        " UPDATE TALVO_VEN.ITEM_PEDIDO_LOTE "
        "    SET DISTRIBUIDO = 0, "
        "        ID_ITEM_SAIDA_PRODUTO = NULL "
        "  WHERE ID_ITEM_SAIDA_PRODUTO = :ID_ITEM_SAIDA_PRODUTO "
        "    AND DISTRIBUIDO = 1  ");
    l.ParamByName("ID_ITEM_SAIDA_PRODUTO").SetAsFloat(item_saida);
    l.ExecSQL();
  }
}

// --- discounts ------------------------------------------------------------------------------------------

void TF_Faturamento_Nota_Saida::GravaDescontos() {
  db::Database& banco = DataModule_Library->Database1;
  // The cache is cleared only after the commit. If the writing fails, the exception passes over
  // CommitUpdates and the change remains in the cache as pending.
  EmTransacao(banco, [&] { Q_Desconto_Nota.ApplyUpdates(); });
  Q_Desconto_Nota.CommitUpdates();
  Atualiza_Totais();
}

// The grid is opened before it gets the focus, which a closed control cannot take. The header is
// saved before the row is added, so that the discount refers to a stored invoice.
void TF_Faturamento_Nota_Saida::b_adiciona_descontoClick(ui::Component*) {
  DBGrid3->SetEnabled(true);
  DBGrid3->SetFocus();
  SalvaNotaEmEdicao();
  Q_Desconto_Nota.Append();
}

// Takes no save of the header, because the discount row and its invoice already exist.
void TF_Faturamento_Nota_Saida::b_modifica_descontoClick(ui::Component*) {
  if (Q_Desconto_Nota.IsEmpty()) return;
  DBGrid3->SetEnabled(true);
  DBGrid3->SetFocus();
  Q_Desconto_Nota.Edit();
}

void TF_Faturamento_Nota_Saida::b_exclui_descontoClick(ui::Component*) {
  if (Q_Desconto_Nota.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  // The error is held back so that the totals and rows are read again in either case, and is
  // raised only afterwards. Thrown at once, it would leave the window showing figures from before
  // the attempt.
  std::exception_ptr erro;
  try {
    Q_Desconto_Nota.Delete();
    db::Database& banco = DataModule_Library->Database1;
    EmTransacao(banco, [&] { Q_Desconto_Nota.ApplyUpdates(); });
    Q_Desconto_Nota.CommitUpdates();
  } catch (...) {
    // The discount stays; the user is told why.
    Q_Desconto_Nota.CancelUpdates();
    erro = std::current_exception();
  }
  // Also reopens the discounts through AbreDescontos, so the grid shows what the database really
  // holds.
  Atualiza_Totais();
  if (erro) std::rethrow_exception(erro);
}

// --- taxes ------------------------------------------------------------------------------------------------

void TF_Faturamento_Nota_Saida::b_gerarClick(ui::Component*) {
  // Taking the focus away from an edit box lets its text reach the row before the header is saved
  // in the next step.
  DBGrid2->SetFocus();
  // The taxation routine works on the stored invoice, so changes still waiting in the header must
  // be written first.
  SalvaNotaEmEdicao();
  const double chave = ChaveNota();
  db::Database& banco = DataModule_Library->Database1;
  // Item values and taxes are written in one transaction: if the routine fails, the new item
  // values are undone with it.
  EmTransacao(banco, [&] { GeraTributacao(banco, chave); });
  Q_Tributacao_Saida.Close();
  Q_Tributacao_Saida.Open();
  db::Query q(&banco);
  // The routine may settle on another operation code, so code and description are read back and
  // shown in the header. The row stays in edit and is saved later.
  q.SQL().SetText(
      "Select Talvo_ven.codigo_natureza(:sequencial_nota_saida) codigo_natureza, "
      "       Talvo_ven.descricao_natureza(:sequencial_nota_saida) descricao_natureza "
      "  from dual ");
  q.ParamByName("sequencial_nota_saida").SetAsFloat(chave);
  q.Open();
  db::Query& n = Nota();
  if (!EmEdicao(n)) n.Edit();
  n.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(q.FieldByName("codigo_natureza").Value());
  n.FieldByName("DESCRICAO_NATUREZA_OPERACAO").SetValue(q.FieldByName("descricao_natureza").Value());
}

// Each item valued by the line rule, then the invoice's taxation routine:
// its items' ICMS and its ICMS rows (the other taxes' rows stay).
void TF_Faturamento_Nota_Saida::GeraTributacao(db::Database& banco, double chave) {
  // Uses the connection and transaction of its caller and commits nothing itself, unlike the
  // blocks that compute weights or generate titles.
  db::Query exec(&banco);
  // Unit items count by quantity; others by weight, or by quantity when no weight is stored.
  // Example with quantity 3, weight 20 and a net price of 9.50: type 'U' gives 28.50 and type 'P'
  // gives 190.00. This has to be stored before the routine below is called.
  exec.SQL().SetText(
      "UPDATE TALVO_VEN.ITEM_SAIDA_PRODUTO I SET TOTAL_ITEM ="
      " ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', NVL(I.QUANTIDADE, 0), NVL(I.PESO, NVL(I.QUANTIDADE, 0))) * " LIQUIDO
      ", 2) WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota");
  exec.ParamByName("nota").SetAsFloat(chave);
  exec.ExecSQL();
  db::Query t(&banco);
  t.SQL().SetText("BEGIN talvo_ven.pkg_nota_saida.TRIBUTACAO(:sequencial_nota_saida); END;");
  t.ParamByName("sequencial_nota_saida").SetAsFloat(chave);
  t.ExecSQL();
}

// --- titles -----------------------------------------------------------------------------------------------

void TF_Faturamento_Nota_Saida::Q_TitulosAfterOpen(db::DataSet& d) {
  if (db::Field* f = d.FindField("VALOR_RECEBIDO")) f->DisplayFormat = "0.00";
  if (db::Field* f = d.FindField("VALOR")) {
    // A grid column has one format for all its rows, so the mask of the first title's index serves
    // for the whole column. Without titles or without a mask, two decimals are used.
    const std::string mascara = d.IsEmpty() ? std::string() : d.FieldByName("MASCARA").AsString();
    f->DisplayFormat = mascara.empty() ? ",0.00" : mascara;
  }
  // An invoice that already has titles shows the collection type and agent of the first one, and
  // the controls for generating are closed, so a second set cannot be generated on top. Without
  // titles the boxes keep what was typed and are opened.
  const bool tem = !d.IsEmpty();
  if (tem) {
    Edit1->SetText(d.FieldByName("ID_ESPECIE_COBRANCA").AsString());
    Edit2->SetText(d.FieldByName("CODIGO_REPRESENTANTE").AsString());
    Label24->SetCaption(d.FieldByName("DESCRICAO_ESPECIE_COBRANCA").AsString());
    Label25->SetCaption(d.FieldByName("RAZAO_SOCIAL_REPRESENTANTE").AsString());
  }
  for (ui::Control* c : std::initializer_list<ui::Control*>{b_GerarTitulo, Edit1, Edit2, Edit3, b_especie_cobranca,
                                                             b_agente, b_condicao})
    c->SetEnabled(!tem);
}

namespace {
// A code typed in an edit: 0 (not informed) when blank; text that is no number
// is refused naming the field, with the focus back on it.
double Numero(ui::Edit* e, const char* campo) {
  if (QString::fromStdString(e->Text()).trimmed().isEmpty()) return 0;
  // A disabled box is not passed on, because it could not take the focus.
  return NumeroCampo(e->Text(), campo, db::NumberGrouping::None, e->Enabled() ? e : nullptr);
}
// Does not return: ui::Abort leaves by an exception. Callers depend on that, for example
// b_GerarTituloClick, which uses the condition's key right after testing it for null. The message
// comes first, then the focus, because nothing after the abort would run.
void Aviso(const std::string& texto, ui::Edit* campo) {
  ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
  if (campo->Enabled() && campo->CanFocus()) campo->SetFocus();
  ui::Abort();
}
}  // namespace

// A blank box and a typed 0 are refused alike, since Numero returns 0 for both. Text that is no
// number is already stopped inside Numero.
void TF_Faturamento_Nota_Saida::VerificaAgenteEspecie() {
  if (Numero(Edit2, "Agente Venda") == 0) Aviso("Agente de Vendas deve ser informado!", Edit2);
  if (Numero(Edit1, "Espécie Cobrança") == 0) Aviso("Espécie de cobrança deve ser informada!", Edit1);
}

// Checks all inputs before anything is written, then lets the package create the titles. Reopening
// them at the end triggers Q_TitulosAfterOpen, which closes the generating controls.
void TF_Faturamento_Nota_Saida::b_GerarTituloClick(ui::Component*) {
  VerificaAgenteEspecie();
  const std::string condicao = Edit3->Text();
  if (condicao.empty() || condicao == "0") Aviso("Condição de Pagamento deve ser informada!", Edit3);
  // The user types the code and the package takes the key, so the code is translated here; a null
  // key means the code does not exist.
  const db::Value chaveCondicao = BuscaCampo("TALVO_VEN.condicao_pagamento", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                             "codigo_condicao_pagamento", db::Value(condicao));
  if (chaveCondicao.IsNull()) Aviso("Condição de Pagamento não cadastrada!", Edit3);
  db::Database& banco = DataModule_Library->Database1;
  EmTransacao(banco, [&] {
    db::Query q(&banco);
    // The parameters are positional in the package call: invoice, agent, collection type,
    // condition. The block commits inside the database, so the titles are final once it has run.
    q.SQL().SetText(
        "Begin "
        "TALVO_VEN.PKG_NOTA_SAIDA.GERA_TITULO(:sequencial_nota_saida,:agente,:especie,:condicao);"
        "Commit; "
        "End; ");
    q.ParamByName("sequencial_nota_saida").SetAsFloat(ChaveNota());
    q.ParamByName("agente").SetAsFloat(Numero(Edit2, "Agente Venda"));
    q.ParamByName("especie").SetAsFloat(Numero(Edit1, "Espécie Cobrança"));
    q.ParamByName("condicao").SetValue(chaveCondicao);
    q.ExecSQL();
  });
  AbreTitulos();
}

void TF_Faturamento_Nota_Saida::b_adicionartituloClick(ui::Component*) {
  db::Query& n = Nota();
  // A new invoice must be stored before a title can refer to it, so an inserted header is saved
  // and put back in edit.
  if (n.State() == db::DataSetState::Insert) {
    Grava();
    n.Edit();
  }
  VerificaAgenteEspecie();
  if (!CriaTitulosNotaSaida()) {
    FuncaoNaoDisponivel("Adiciona&r Títulos");
    return;
  }
  // Fills a proposal from the invoice for the titles window. The collection type leads to the
  // title species and that in turn to its code, so the first look-up must come before the second.
  TTituloNotaSaida t;
  const db::Value especie(Numero(Edit1, "Espécie Cobrança"));
  t.codigo_cliente = n.FieldByName("CODIGO_CLIENTE").Value();
  t.sequencial_especie_titulo =
      BuscaCampo("talvo_fin.especie_cobranca", "SEQUENCIAL_ESPECIE_TITULO", "ID_ESPECIE_COBRANCA", especie);
  t.codigo_especie = BuscaCampo("talvo_fin.especie_titulo", "CODIGO_ESPECIE", "SEQUENCIAL_ESPECIE_TITULO",
                                t.sequencial_especie_titulo);
  t.codigo_empresa = n.FieldByName("CODIGO_EMPRESA").Value();
  t.codigo_representante = db::Value(Numero(Edit2, "Agente Venda"));
  t.codigo_empenho = BuscaCampo("talvo_fin.especie_cobranca", "CODIGO_EMPENHO", "ID_ESPECIE_COBRANCA", especie);
  t.id_especie_cobranca = especie;
  t.data_emissao = n.FieldByName("DATA_EMISSAO").Value();
  if (FrigSoap(RamoAtual())) {
    t.valor = n.FieldByName("VALOR_TOTAL").Value();
    // Numbers the title after those already listed: invoice 1234 with two titles proposes
    // "1234-3". For these branches the whole invoice total is proposed as the value; for the
    // others both fields keep their defaults.
    const int quantos = Q_Titulos.Active() ? Q_Titulos.RecordCount() : 0;
    t.numero_titulo = db::Value(n.FieldByName("NOTA_SAIDA").AsString() + "-" + std::to_string(quantos + 1));
  }
  {
    // The block limits the life of the window object, so it is destroyed before the titles are
    // read again.
    std::unique_ptr<ITitulosNotaSaida> titulos = CriaTitulosNotaSaida()(this);
    titulos->Adiciona(t);
  }
  // Puts MainTable back on the list's invoice query, because AbreTitulos takes invoice and order
  // from the row that Nota() finds there.
  if (TF_Nota_Faturada* l = Lista()) MainTable = &l->Q_Nota_Fiscal;
  AbreTitulos();
}

// Opens the title under the cursor by its company and key; the title is read again by the titles
// window, not passed from the grid.
void TF_Faturamento_Nota_Saida::b_modificartituloClick(ui::Component*) {
  if (!Q_Titulos.Active() || Q_Titulos.IsEmpty()) return;
  if (!CriaTitulosNotaSaida()) {
    FuncaoNaoDisponivel("&Modificar Títu&los");
    return;
  }
  {
    std::unique_ptr<ITitulosNotaSaida> titulos = CriaTitulosNotaSaida()(this);
    titulos->Modifica(Q_Titulos.FieldByName("CODIGO_EMPRESA").AsFloat(),
                      Q_Titulos.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
  }
  if (TF_Nota_Faturada* l = Lista()) MainTable = &l->Q_Nota_Fiscal;
  AbreTitulos();
}

// --- look-ups and exits ---------------------------------------------------------------------------------------

void TF_Faturamento_Nota_Saida::DBEdit4Exit(ui::Component*) {
  db::Query& n = Nota();
  const std::string numero = DBEdit4->Text();
  // An order found brings its own category, so the box is closed; without one the user chooses the
  // category.
  auto liberaCategoria = [&](bool livre) {
    DBEdit6->SetEnabled(livre);
    b_categoria->SetEnabled(livre);
  };
  if (!numero.empty()) {
    // In these two branches the order must belong to the load list being billed. The focus goes
    // back to the box and the abort stops whatever step followed the exit.
    if (FrigSoap(RamoAtual())) {
      Q_ValidaPedido.Close();
      Q_ValidaPedido.ParamByName("PEDIDO").SetAsString(numero);
      Q_ValidaPedido.ParamByName("ROMANEIO").SetAsFloat(RomaneioTela());
      Q_ValidaPedido.Open();
      if (Q_ValidaPedido.IsEmpty()) {
        ui::ShowMessage("O Pedido digitado não consta no Romaneio a ser Faturado !!!");
        if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
        ui::Abort();
      }
    }
    if (numero != numero_pedido) {
      db::Query q(&DataModule_Library->Database1);
      // The number is looked up within the invoice's company, so an equal number of another
      // company is not taken. The inner join also requires the order to have a known category.
      q.SQL().SetText(
          "SELECT P.sequencial_pedido, P.Sequencial_Categoria_Pedido, C.Descricao "
          "  FROM TALVO_VEN.Pedido P, TALVO_VEN.Categoria_Pedido C "
          " WHERE P.Sequencial_Categoria_Pedido = C.Sequencial_Categoria_Pedido "
          "   AND P.Numero_Pedido = :numero "
          "   AND P.Codigo_Empresa = :empresa ");
      q.ParamByName("numero").SetAsString(numero);
      q.ParamByName("empresa").SetAsFloat(n.FieldByName("CODIGO_EMPRESA").AsFloat());
      q.Open();
      if (!EmEdicao(n)) n.Edit();
      if (!q.IsEmpty()) {
        n.FieldByName("SEQUENCIAL_PEDIDO").SetValue(q.Fields(0).Value());
        n.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetValue(q.Fields(1).Value());
        n.FieldByName("DESCRICAO_CATEGORIA").SetValue(q.Fields(2).Value());
        liberaCategoria(false);
      } else {
        // An unknown number is accepted in this branch: the invoice is detached from any order
        // with key 0, and the category is cleared and left open to be chosen by hand.
        n.FieldByName("SEQUENCIAL_PEDIDO").SetAsFloat(0);
        n.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsFloat(0);
        n.FieldByName("DESCRICAO_CATEGORIA").SetAsString("");
        liberaCategoria(true);
      }
    }
  } else {
    // A blank number also clears the category and opens it for a free choice.
    if (!EmEdicao(n)) n.Edit();
    n.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsFloat(0);
    n.FieldByName("DESCRICAO_CATEGORIA").SetAsString("");
    liberaCategoria(true);
  }
}

// Refuses a blocked customer and fills in the name. The latest entry of the block history decides,
// and on equal dates the highest id: entry 10 with 'B' and entry 11 of the same day with another
// kind leave the customer free. A customer without history passes.
void TF_Faturamento_Nota_Saida::DBEdit5Exit(ui::Component*) {
  db::Query& n = Nota();
  if (n.FieldByName("CODIGO_CLIENTE").IsNull()) return;
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT /*PRG#4493*/ H.TIPO FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE H"
      " WHERE H.CODIGO_CLIENTE = :cliente"
      "   AND H.DATA = (SELECT MAX(X.DATA) FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE X WHERE X.CODIGO_CLIENTE = :cliente)"
      " ORDER BY H.ID_HISTORICO_BLOQUEIO DESC");
  q.ParamByName("cliente").SetAsFloat(n.FieldByName("CODIGO_CLIENTE").AsFloat());
  q.Open();
  if (!q.IsEmpty() && q.Fields(0).AsString() == "B") {
    ui::MessageDlg("Não é possível realizar esta operação com um cliente bloqueado !", ui::mtError, ui::mbOK);
    if (DBEdit5->CanFocus()) DBEdit5->SetFocus();
    ui::Abort();
  }
  if (!EmEdicao(n)) n.Edit();
  n.FieldByName("RAZAO_SOCIAL")
      .SetValue(BuscaCampo("TALVO_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", n.FieldByName("CODIGO_CLIENTE").Value()));
}

// The description in the row does not follow the key by itself, so it is looked up and written
// next to it. The carrier's exit handler works the same way.
void TF_Faturamento_Nota_Saida::DBEdit6Exit(ui::Component*) {
  db::Query& n = Nota();
  if (!EmEdicao(n)) n.Edit();
  n.FieldByName("DESCRICAO_CATEGORIA")
      .SetValue(BuscaCampo("TALVO_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO",
                           n.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value()));
}

void TF_Faturamento_Nota_Saida::DBEditTransportadoraExit(ui::Component*) {
  db::Query& n = Nota();
  if (!EmEdicao(n)) n.Edit();
  n.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA")
      .SetValue(BuscaCampo("TALVO_VEN.TRANSPORTADORA", "RAZAO_SOCIAL", "SEQUENCIAL_TRANSPORTADORA",
                           n.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value()));
}

// Serves both freight boxes. Of the two, Atualiza_Totais reads only FRETE.
void TF_Faturamento_Nota_Saida::DBEditFreteExit(ui::Component*) { Atualiza_Totais(); }

// Text that is no number is refused inside Numero, so the look-up runs only with a real code.
// Blank or 0 looks nothing up.
void TF_Faturamento_Nota_Saida::Edit1Exit(ui::Component*) {
  if (Numero(Edit1, "Espécie Cobrança") == 0) return;
  Label24->SetCaption(
      BuscaCampo("TALVO_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", db::Value(Numero(Edit1, "Espécie Cobrança"))).AsString());
}

void TF_Faturamento_Nota_Saida::Edit2Exit(ui::Component*) {
  if (Numero(Edit2, "Agente Venda") == 0) return;
  Label25->SetCaption(
      BuscaCampo("TALVO_FIN.REPRESENTANTE", "RAZAO_SOCIAL", "CODIGO_REPRESENTANTE", db::Value(Numero(Edit2, "Agente Venda"))).AsString());
}

// The condition's code is compared as text, as typed, and so does not pass through Numero like the
// two codes above it.
void TF_Faturamento_Nota_Saida::Edit3Exit(ui::Component*) {
  if (Edit3->Text() == "0" || Edit3->Text().empty()) return;
  Label27->SetCaption(BuscaCampo("TALVO_VEN.CONDICAO_PAGAMENTO", "DESCRICAO", "CODIGO_CONDICAO_PAGAMENTO",
                                 db::Value(Edit3->Text()))
                          .AsString());
}

// Offers only the orders of the current load list. The number is joined into the text and so goes
// through int64 first: to_string of the double 123 would give "123.000000". Result column 1 is the
// order number.
void TF_Faturamento_Nota_Saida::b_pedidoClick(ui::Component*) {
  const db::Value v = PesquisaPalavra(
      "SELECT P.NUMERO_PEDIDO \"Número\", P.DATA_EMISSAO \"Data Emissão\", P.CODIGO_CLIENTE \"Cliente\","
      " C.RAZAO_SOCIAL \"Razão Social\" FROM TALVO_VEN.PEDIDO P LEFT JOIN TALVO_FIN.CLIENTE C"
      " ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE WHERE P.SEQUENCIAL_ROMANEIO = " +
          std::to_string(static_cast<int64_t>(RomaneioTela())) +
          " AND UPPER(C.RAZAO_SOCIAL) LIKE :WordSearch ORDER BY P.NUMERO_PEDIDO",
      1);
  if (v.IsNull()) return;
  db::Query& n = Nota();
  if (!EmEdicao(n)) n.Edit();
  // The value goes into the row, and the bound box shows it. The exit handler reads the box's
  // text, so the field has to be set before the call.
  n.FieldByName("NUMERO_PEDIDO").SetValue(v);
  DBEdit4Exit(DBEdit4);
}

void TF_Faturamento_Nota_Saida::b_clienteClick(ui::Component*) {
  db::Query& n = Nota();
  std::string filtro;
  // An invoice with an order offers only customers of that order's representative, except under
  // METODO_C. Without an order, or under that method, the search covers all customers that are not
  // blocked.
  if (CalculoFaturamento() != "METODO_C" && n.FieldByName("SEQUENCIAL_PEDIDO").AsFloat() > 0)
    filtro = " AND C.CODIGO_CLIENTE IN (SELECT CR.CODIGO_CLIENTE FROM TALVO_FIN.CLIENTE_REPRESENTANTE CR,"
             " TALVO_VEN.PEDIDO P WHERE CR.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE AND P.SEQUENCIAL_PEDIDO = " +
             std::to_string(static_cast<int64_t>(n.FieldByName("SEQUENCIAL_PEDIDO").AsFloat())) + ")";
  // Leaves out customers whose latest history entry is a block, by the same rule of date and then
  // id that DBEdit5Exit applies to a typed code. The code is the third column, which the last
  // argument names.
  const db::Value v = PesquisaPalavra(
      "SELECT C.NOME_FANTAZIA \"Fantasia\", C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\""
      "  FROM TALVO_FIN.CLIENTE C WHERE UPPER(C.RAZAO_SOCIAL) LIKE :WordSearch"
      "   AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE H WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
      "        AND H.TIPO = 'B' AND H.ID_HISTORICO_BLOQUEIO = (SELECT MAX(X.ID_HISTORICO_BLOQUEIO)"
      "            FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE X WHERE X.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
      "             AND X.DATA = (SELECT MAX(Y.DATA) FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE Y"
      "                            WHERE Y.CODIGO_CLIENTE = C.CODIGO_CLIENTE)))" +
          filtro + " ORDER BY 2",
      3);
  if (v.IsNull()) return;
  if (!EmEdicao(n)) n.Edit();
  n.FieldByName("CODIGO_CLIENTE").SetValue(v);
  // Called by hand because setting the field from code is not leaving the box. It checks the
  // customer again and fills in the name.
  DBEdit5Exit(DBEdit5);
}

void TF_Faturamento_Nota_Saida::b_categoriaClick(ui::Component*) {
  const db::Value v = PesquisaPalavra(
      "SELECT DESCRICAO \"Descrição\", SEQUENCIAL_CATEGORIA_PEDIDO \"Código\" FROM TALVO_VEN.CATEGORIA_PEDIDO"
      " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY 1");
  if (v.IsNull()) return;
  db::Query& n = Nota();
  if (!EmEdicao(n)) n.Edit();
  n.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetValue(v);
  // The category has to be in the row before the item dialog opens, since the tax look-up of a
  // posted item depends on it. Choosing a category therefore goes straight on to adding an item.
  DBEdit6Exit(DBEdit6);
  B_Adiciona->Click();
}

// Result column 2, the default, is the carrier's key. The exit handler then adds the name.
void TF_Faturamento_Nota_Saida::b_transportadoraClick(ui::Component*) {
  const db::Value v = PesquisaPalavra(
      "SELECT RAZAO_SOCIAL \"Razão Social\", SEQUENCIAL_TRANSPORTADORA \"Código\" FROM TALVO_VEN.TRANSPORTADORA"
      " WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch ORDER BY 1");
  if (v.IsNull()) return;
  db::Query& n = Nota();
  if (!EmEdicao(n)) n.Edit();
  n.FieldByName("SEQUENCIAL_TRANSPORTADORA").SetValue(v);
  DBEditTransportadoraExit(DBEditTransportadora);
}

// Fills an unbound box, so nothing of the invoice changes. The code is used only when titles are
// generated or added.
void TF_Faturamento_Nota_Saida::b_especie_cobrancaClick(ui::Component*) {
  const db::Value v = PesquisaPalavra(
      "SELECT DESCRICAO \"Descrição\", ID_ESPECIE_COBRANCA \"Código\" FROM TALVO_FIN.ESPECIE_COBRANCA"
      " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY 1");
  if (v.IsNull()) return;
  Edit1->SetText(v.AsString());
  Edit1Exit(Edit1);
}

// Works like the search for the collection type: the code goes into the box and the exit handler
// shows the name beside it.
void TF_Faturamento_Nota_Saida::b_agenteClick(ui::Component*) {
  const db::Value v = PesquisaPalavra(
      "SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_REPRESENTANTE \"Código\" FROM TALVO_FIN.REPRESENTANTE"
      " WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch ORDER BY 1");
  if (v.IsNull()) return;
  Edit2->SetText(v.AsString());
  Edit2Exit(Edit2);
}

// Lists only the payment conditions allowed for the customer's situation. Both links are inner
// joins, so a customer without a situation gets an empty list. The customer's code is joined into
// the text and is made a whole number first.
void TF_Faturamento_Nota_Saida::b_condicaoClick(ui::Component*) {
  const std::string cliente =
      std::to_string(static_cast<int64_t>(Nota().FieldByName("CODIGO_CLIENTE").AsFloat()));
  const db::Value v = PesquisaPalavra(
      "SELECT CP.DESCRICAO \"Descrição\", CP.CODIGO_CONDICAO_PAGAMENTO \"Código\""
      "  FROM TALVO_VEN.CONDICAO_PAGAMENTO CP, TALVO_FIN.CONDICAO_SITUACAO CS, TALVO_FIN.CLIENTE C"
      " WHERE CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO"
      "   AND CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE"
      "   AND C.CODIGO_CLIENTE = " + cliente + " AND UPPER(CP.DESCRICAO) LIKE :WordSearch ORDER BY 1");
  if (v.IsNull()) return;
  Edit3->SetText(v.AsString());
  Edit3Exit(Edit3);
}
