/*
 * Lists a company's price releases and applies the rules under which a price may be lowered. The
 * namespace functions work out a product's table price and test a reduction against the bands of
 * the session user. The list form shares its dataset MainTable with the detail form, and
 * MainTableBeforePost decides whether a record may be stored, calling those functions on the way.
 * The order screen's entry is LiberacaoPrecoPedido, which keeps a list form of its own and points
 * the global form pointers at it before driving its handlers.
 */
#include "orders/U_LiberacaoPreco.h"

#include <QColor>
#include <cctype>
#include <cmath>
#include <map>

#include "foundation/BaseFormParts.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_Utilitarios.h"
#include "orders/RotinasPedido.h"
#include "orders/U_LiberacaoPrecoDetalhe.h"
#include "orders/U_LiberacaoPrecoProduto.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

// The list in use: the constructor of the form and AbreLiberacao set it, so with two lists alive
// it names the one that was created or used last.
TF_LiberacaoPreco* F_LiberacaoPreco = nullptr;

using pedido::Numero;
using pedido::Texto;

namespace liberacao_preco {

namespace {

using Linha = std::map<std::string, db::Value>;

// Upper-cases byte by byte. The cast to unsigned char is needed because bytes of accented letters
// may be negative as char, which toupper does not accept.
std::string Maiusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The rows of a statement on the library's session, columns by their upper-case names.
std::vector<Linha> Linhas(const std::string& sql, const db::Params& params) {
  db::Statement st = DataModule_Library->Database1.Session().Prepare(sql);
  st.BindAll(params);
  std::vector<Linha> linhas;
  while (st.Step()) {
    // The map keeps one value per name: if a statement returns two columns whose upper-case names
    // are equal, the later one wins.
    Linha l;
    for (int i = 0; i < st.ColumnCount(); ++i) l[Maiusculas(st.ColumnName(i))] = st.Column(i);
    linhas.push_back(std::move(l));
  }
  return linhas;
}

// Reads a column as a number. A name the statement does not return gives 0 instead of an error, so
// a misspelt or lower-case name passes unnoticed.
double N(const Linha& l, const char* c) {
  const auto it = l.find(c);
  return it == l.end() ? 0.0 : Numero(it->second);
}
// Tells an empty column from one that holds 0, which PrecoTabelaProduto needs to find where the
// filled quantity bands end.
bool Vazio(const Linha& l, const char* c) {
  const auto it = l.find(c);
  return it == l.end() || it->second.IsNull();
}

// The order puts the row of the requested payment condition first and then the lowest
// ID_ITEM_PRECO; PrecoTabelaProduto reads just the first row. When no row has that condition, the
// price comes from another row of the same table and product. The LEFT JOIN keeps the price when
// the table has no terms for the condition; the increase, the limit and the precision are then 0.
const char* const kPrecoTabela =
    "SELECT /*PRG# 295*/ V.PRECO, V.DESCONTO, V.PERMITE_DESCONTO, V.VARIACAO_UNIDADE_VENDIDA, V.PRECO_CUSTO,\n"
    "       V.VENDA_LIBERADA, V.FAIXA1, V.FAIXA2, V.FAIXA3, V.FAIXA4, V.FAIXA5, V.FAIXA6,\n"
    "       V.VLR_DESCONTO_FAIXA, V.VLR_DESCONTO_FAIXA2, V.VLR_DESCONTO_FAIXA3, V.VLR_DESCONTO_FAIXA4,\n"
    "       V.VLR_DESCONTO_FAIXA5, V.VLR_DESCONTO_FAIXA6,\n"
    "       NVL(C.ACRESCIMO, 0) ACRESCIMO, NVL(C.PRECISAO, 0) PRECISAO, NVL(C.LIMITE_DESCONTO, 0) LIMITE_DESCONTO\n"
    "  FROM TALVO_VEN.V_TABELA_PRECO_VARIACAO V\n"
    "  LEFT JOIN TALVO_VEN.TABELA_PRECO_CONDICAO C ON C.SEQUENCIAL_TABELA_PRECO = V.SEQUENCIAL_TABELA_PRECO\n"
    "       AND C.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO\n"
    " WHERE V.SEQUENCIAL_TABELA_PRECO = :TABELA AND V.SEQUENCIAL_PRODUTO = :PRODUTO\n"
    " ORDER BY CASE WHEN V.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO THEN 0 ELSE 1 END, V.ID_ITEM_PRECO";

// The session user's bands, by lowest minimum.
const char* const kFaixas =
    "SELECT /*PRG# 295*/ F.PERCENTUAL_MINIMO, F.PERCENTUAL_MAXIMO, F.TIPO_FAIXA\n"
    "  FROM TALVO_VEN.FAIXA_LIBERACAO_PRECO F\n"
    "  JOIN TALVO_VEN.FAIXA_LIBERACAO_PRECO_USER U ON U.ID_FAIXA_LIBERACAO_PRECO = F.ID_FAIXA_LIBERACAO_PRECO\n"
    " WHERE TRIM(U.USUARIO) = TRIM(USER)\n"
    " ORDER BY F.PERCENTUAL_MINIMO, F.ID_FAIXA_LIBERACAO_PRECO";

// The same grouped by kind: the lowest minimum and the highest maximum of each.
const char* const kFaixasAgrupadas =
    "SELECT /*PRG# 6575*/ F.TIPO_FAIXA, MIN(F.PERCENTUAL_MINIMO) PERCENTUAL_MINIMO,\n"
    "       MAX(F.PERCENTUAL_MAXIMO) PERCENTUAL_MAXIMO\n"
    "  FROM TALVO_VEN.FAIXA_LIBERACAO_PRECO F\n"
    "  JOIN TALVO_VEN.FAIXA_LIBERACAO_PRECO_USER U ON U.ID_FAIXA_LIBERACAO_PRECO = F.ID_FAIXA_LIBERACAO_PRECO\n"
    " WHERE TRIM(U.USUARIO) = TRIM(USER)\n"
    " GROUP BY F.TIPO_FAIXA\n"
    " ORDER BY MIN(F.PERCENTUAL_MINIMO)";

// One price cut in both measures, because a band may limit either the percentage or the amount.
struct Reducao {
  double percentual = 0, valor = 0;
};
// The percentage is taken over the previous price: from 50.00 to 46.25 the cut is 3.75, or 7.5%.
// Verifica calls this after testing that the previous price is the higher one, so with a released
// price of zero or more the divisor is above zero.
Reducao CalculaReducao(double anterior, double liberado) {
  return {ArredondaDecimais(2, (anterior - liberado) / anterior * 100), ArredondaDecimais(2, anterior - liberado)};
}

// Both ends of the band are included. A "V" band is compared with the amount, other kinds with the
// percentage: for the cut from 50.00 to 46.25, a percentage band of 5 to 10 holds 7.5, but a "V"
// band of 5 to 10 does not hold 3.75. The values arrive rounded to two decimals, so 10.004% counts
// as 10%.
bool Segura(const Linha& faixa, const Reducao& r) {
  const double v = Texto(faixa.at("TIPO_FAIXA")) == "V" ? r.valor : r.percentual;
  return N(faixa, "PERCENTUAL_MINIMO") <= v && v <= N(faixa, "PERCENTUAL_MAXIMO");
}

// The text follows the kind of the band: for "V" it quotes the released price, for other kinds the
// percentage of the reduction.
std::string MensagemFora(const Linha& faixa, const Reducao& r, double liberado) {
  return "Usuário não tem permissão de liberação de preço de " +
         (Texto(faixa.at("TIPO_FAIXA")) == "V" ? db::FormatFloat("R$ ##,###,##0.0000", liberado)
                                                : db::FloatToStr(r.percentual) + "%");
}

// Common to both checks, which differ in the statement that supplies the bands. An equal or higher
// price returns at once, without reading the bands. The permission to go beyond the bands is
// looked up only when none of them holds the reduction, so a covered one is reported as covered
// even for a user who has that permission.
ResultadoAlcada Verifica(const char* sql, double anterior, double liberado) {
  if (!(anterior > liberado)) return {};
  const Reducao r = CalculaReducao(anterior, liberado);
  const std::vector<Linha> faixas = Linhas(sql, {});
  if (faixas.empty()) {
    if (PermiteForaAlcada()) return {Alcada::ForaComPermissao, ""};
    return {Alcada::Recusada, "Usuário não tem permissão para liberação de preço."};
  }
  // One band that holds the reduction is enough, so gaps or overlaps between the others do not
  // matter.
  for (const Linha& f : faixas)
    if (Segura(f, r)) return {Alcada::Coberta, ""};
  // No band (group) holds it: the last one names the refusal.
  if (PermiteForaAlcada()) return {Alcada::ForaComPermissao, ""};
  // The statements sort by minimum, so the last band is the one with the highest minimum; its kind
  // decides the wording. back() needs a filled list, which the test for an empty one above
  // ensures.
  return {Alcada::Recusada, MensagemFora(faixas.back(), r, liberado)};
}

}  // namespace

// The client's situation gives the candidate conditions and the table's TIPO_PRECO narrows them:
// 'UN' takes them as they are, 'CA' keeps those listed for the table in TABELA_PRECO_CONDICAO, and
// 'CO' keeps those that have an item price in it. A table of another type admits none.
const char* const kCondicoesAdmissiveis =
    "SELECT /*PRG# 295*/ P.DESCRICAO \"Descrição\", P.CODIGO_CONDICAO_PAGAMENTO \"Código\",\n"
    "       P.SEQUENCIAL_CONDICAO_PAGAMENTO, NVL(S.PRINCIPAL, 0) PRINCIPAL\n"
    "  FROM TALVO_VEN.CONDICAO_PAGAMENTO P\n"
    "  JOIN TALVO_FIN.CONDICAO_SITUACAO S ON S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    "  JOIN TALVO_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE\n"
    "  JOIN TALVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO\n"
    " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
    "   AND (T.TIPO_PRECO = 'UN'\n"
    "        OR (T.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1 FROM TALVO_VEN.TABELA_PRECO_CONDICAO TC\n"
    "             WHERE TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
    "               AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO))\n"
    "        OR (T.TIPO_PRECO = 'CO' AND EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PRECO I\n"
    "             WHERE I.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
    "               AND I.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO)))";

// Works out what the table charges for a product under a payment condition and quantity. It picks
// the base price, by quantity band where the table varies, and then applies the increase and the
// limit of the condition. Without a price row the result comes back as constructed, so the caller
// has to test `encontrado` before using the price.
PrecoTabela PrecoTabelaProduto(const db::Value& tabela, const db::Value& produto, const db::Value& condicao,
                               double quantidade) {
  PrecoTabela p;
  const std::vector<Linha> linhas = Linhas(
      kPrecoTabela, {{"TABELA", tabela}, {"PRODUTO", produto}, {"CONDICAO", db::Value(Numero(condicao))}});
  if (linhas.empty()) return p;
  const Linha& l = linhas.front();
  p.encontrado = true;
  const double preco = N(l, "PRECO");
  // This value serves the varying tables alone; otherwise the base stays at PRECO. With a price of
  // 100 and a permitted discount of 10 it is 90.
  const double descontado = N(l, "PERMITE_DESCONTO") == 1 ? preco - preco * N(l, "DESCONTO") / 100 : preco;
  double base = preco;
  if (N(l, "VARIACAO_UNIDADE_VENDIDA") == 1) {
    static const char* const faixas[] = {"FAIXA1", "FAIXA2", "FAIXA3", "FAIXA4", "FAIXA5", "FAIXA6"};
    static const char* const valores[] = {"VLR_DESCONTO_FAIXA",  "VLR_DESCONTO_FAIXA2", "VLR_DESCONTO_FAIXA3",
                                          "VLR_DESCONTO_FAIXA4", "VLR_DESCONTO_FAIXA5", "VLR_DESCONTO_FAIXA6"};
    // Step 5, the sixth band, is what remains when the loop finds no earlier one; it has no upper
    // limit to test.
    int passo = 5;
    // Takes the first band whose limit reaches the quantity, or the last filled band when the next
    // is empty. With FAIXA1 = 10, FAIXA2 = 50 and FAIXA3 empty, a quantity of 80 passes the first
    // band and stops at the second, whose value then applies to everything above 10. The test of
    // the following band is why the loop ends at index 4.
    for (int k = 0; k < 5; ++k)
      if (quantidade <= N(l, faixas[k]) || Vazio(l, faixas[k + 1])) {
        passo = k;
        break;
      }
    // The band's value is added as stored, sign included, to the discounted price and not to
    // PRECO.
    base = descontado + N(l, valores[passo]);
  }
  const int precisao = static_cast<int>(N(l, "PRECISAO"));
  const double acrescimo = N(l, "ACRESCIMO"), limite = N(l, "LIMITE_DESCONTO");
  // Both percentages are taken over the same base and rounded separately, not applied one upon the
  // other. With a base of 12.34, an increase of 5, a limit of 10 and a precision of 2, the price
  // is 12.34 + 0.62 - 1.23 = 11.73.
  p.preco = base + (acrescimo != 0 ? ArredondaDecimais(precisao, base * acrescimo / 100) : 0) -
            (limite != 0 ? ArredondaDecimais(precisao, base * limite / 100) : 0);
  p.custo = N(l, "PRECO_CUSTO");
  // Handed over as the raw value, so the caller can still tell null from 0. at() throws when the
  // column is missing, so the name must stay in kPrecoTabela.
  p.vendaLiberada = l.at("VENDA_LIBERADA");
  return p;
}

// Wraps kCondicoesAdmissiveis instead of repeating its rule, so a change to that statement reaches
// this test too. The outer filter uses the column name SEQUENCIAL_CONDICAO_PAGAMENTO, which the
// inner select must keep.
bool CondicaoAdmissivel(const db::Value& cliente, const db::Value& tabela, const db::Value& condicao) {
  return Numero(pedido::Escalar("SELECT COUNT(*) FROM (" + std::string(kCondicoesAdmissiveis) +
                                    ") X WHERE X.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO",
                                {{"CODIGO_CLIENTE", cliente},
                                 {"SEQUENCIAL_TABELA_PRECO", tabela},
                                 {"CONDICAO", db::Value(Numero(condicao))}})) > 0;
}

// MAX makes the statement return one row even when no employee matches the session user, and lets
// one permission suffice if several match.
bool PermiteForaAlcada() {
  return Numero(pedido::Escalar("SELECT /*PRG# 295*/ MAX(NVL(PERMITE_PREC_FORA_FX_LIBERACAO, 0))\n"
                                "  FROM TALVO_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)",
                                {})) != 0;
}

// Tests the reduction against the user's bands one by one, so a gap between two bands stays a gap.
// MainTableBeforePost uses this form of the check.
ResultadoAlcada VerificaAlcada(double anterior, double liberado) { return Verifica(kFaixas, anterior, liberado); }

// Joins the bands of a kind into one span before testing, which closes the gaps between them. With
// percentage bands of 0 to 5 and 10 to 15, a cut of 7% falls in the span 0 to 15 and is covered
// here, while VerificaAlcada finds no band for it.
ResultadoAlcada VerificaAlcadaAgrupada(double anterior, double liberado) {
  return Verifica(kFaixasAgrupadas, anterior, liberado);
}

}  // namespace liberacao_preco

namespace {

// The releases of a company (program 295).
const char* const kLiberacoes =
    "SELECT * FROM (\n"
    "SELECT /*PRG# 295*/ L.CODIGO_CLIENTE, EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE, EC.CPF_CNPJ CGC_CLIENTE,\n"
    "       EC.FANTASIA \"Cliente\", EC.NOME RAZAO_SOCIAL_CLIENTE, L.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO,\n"
    "       P.DESCRICAO \"Produto\", L.CODIGO_REPRESENTANTE, ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE,\n"
    "       ER.NOME RAZAO_SOCIAL_REPRESENTANTE, ER.FANTASIA \"Representante\", L.DATA_VENCIMENTO \"Data\",\n"
    "       L.PRECO_ANTERIOR \"Preço Anterior\", L.PRECO_LIBERADO \"Preço Liberado\", L.ID_LIBERACAO_PRECO,\n"
    "       L.CODIGO_EMPRESA, L.SEQUENCIAL_TABELA_PRECO, L.ALTERA_COMISSAO, T.NUMERO_TABELA \"Número Tabela\",\n"
    "       T.DESCRICAO \"Tabela Preço\", L.SEQUENCIAL_CONDICAO_PAGAMENTO, L.COMISSAO, CP.CODIGO_CONDICAO_PAGAMENTO,\n"
    "       CP.DESCRICAO \"Condição Pagamento\", L.USUARIO \"Usuário Liberação\", L.PRECO_CUSTO_ANTERIOR,\n"
    "       L.PRECO_CUSTO_LIBERADO, L.ALTERA_PRECO_CUSTO, NVL(L.VENDA_LIBERADA, 1) VENDA_LIBERADA,\n"
    "       L.LIBERADO_PRECO_FORA_ALCADA, L.PESO_MINIMO_LIBERACAO,\n"
    "       NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA, L.REDE, L.SEQUENCIAL_ITEM_PEDIDO,\n"
    "       L.PRECO_ANTERIOR, L.PRECO_LIBERADO, L.DATA_VENCIMENTO, L.USUARIO\n"
    "  FROM TALVO_VEN.LIBERACAO_PRECO L\n"
    "  JOIN TALVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = L.SEQUENCIAL_TABELA_PRECO\n"
    "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = L.CODIGO_CLIENTE\n"
    "  JOIN TALVO_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE\n"
    "  JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = L.CODIGO_REPRESENTANTE\n"
    "  JOIN TALVO_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE\n"
    "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN TALVO_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = L.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    " WHERE L.CODIGO_EMPRESA = :CODIGO_EMPRESA) X\n"
    " ORDER BY \"Data\" DESC, ID_LIBERACAO_PRECO DESC";

// The latest release of the company whose table is not cancelled (a new release copies it under METODO_C).
const char* const kUltimaLiberacao =
    "SELECT /*PRG# 295*/ L.CODIGO_REPRESENTANTE, L.CODIGO_CLIENTE, L.SEQUENCIAL_TABELA_PRECO,\n"
    "       L.SEQUENCIAL_CONDICAO_PAGAMENTO, ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE,\n"
    "       ER.FANTASIA REPRESENTANTE, EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE, EC.FANTASIA CLIENTE,\n"
    "       T.NUMERO_TABELA, T.DESCRICAO TABELA_PRECO, CP.DESCRICAO CONDICAO_PAGAMENTO, CP.CODIGO_CONDICAO_PAGAMENTO\n"
    "  FROM TALVO_VEN.LIBERACAO_PRECO L\n"
    "  JOIN TALVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = L.SEQUENCIAL_TABELA_PRECO\n"
    "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = L.CODIGO_CLIENTE\n"
    "  LEFT JOIN TALVO_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE\n"
    "  LEFT JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = L.CODIGO_REPRESENTANTE\n"
    "  LEFT JOIN TALVO_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE\n"
    "  LEFT JOIN TALVO_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = L.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    " WHERE L.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NVL(T.CANCELADO, 0) <> 1\n"
    " ORDER BY L.DATA_VENCIMENTO DESC, L.ID_LIBERACAO_PRECO DESC";

// The list is sorted by the text shown. The two-digit mask makes that follow the company number:
// 05 comes before 10, where an unpadded 5 would come after it.
const char* const kEmpresas =
    "SELECT /*PRG# 295*/ CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL\n"
    "  FROM TALVO_FIS.EMPRESA WHERE TALVO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
    " ORDER BY 2";

// Shows the reason, moves the focus to the field concerned when it can take it, and aborts. It
// does not return, so the code after a call may rely on the tested condition.
[[noreturn]] void Recusa(const std::string& mensagem, ui::MsgDlgType tipo, ui::Control* foco = nullptr) {
  ui::MessageDlg(mensagem, tipo, ui::mbOK);
  if (foco && foco->CanFocus()) foco->SetFocus();
  ui::Abort();
}

}  // namespace

// The order of the blocks matters: MainTable gets its statement, fields and events before the
// detail form is linked to it, and the company list is filled and a company selected before
// AbreParametros reads the selection.
TF_LiberacaoPreco::TF_LiberacaoPreco(ui::Component* owner) : TF_EntryGrid5(owner, "F_LiberacaoPreco") {
  F_LiberacaoPreco = this;
  SetCaption("Liberação de Preço");
  SetClientSize(820, 460);
  Localiza1 = AddMenuItem(*this, PopupMenu1, "Localiza1", "&Localiza", "F9");

  Panel1 = new ui::Panel(this, "Panel1", this);
  Panel1->SetAlign(ui::Align::Top);
  Panel1->SetHeight(34);
  Label1 = new ui::Label(this, "Label1", Panel1, "Empresa", QRect(8, 10, 50, 14));
  DBLookupComboBox1 = new ui::DBLookupComboBox(this, "DBLookupComboBox1", Panel1);
  DBLookupComboBox1->SetBounds(60, 6, 340, 22);

  Panel2 = new ui::Panel(this, "Panel2", this);
  Panel2->SetAlign(ui::Align::Bottom);
  Panel2->SetHeight(32);
  SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", Panel2);
  SpeedButton1->SetCaption("Planilha de Liberação");
  SpeedButton1->SetBounds(8, 4, 160, 24);

  DBGrid1 = new ui::DBGrid(this, "DBGrid1", this);
  DBGrid1->SetAlign(ui::Align::Client);
  DBGrid1->SetDataSource(&DS_MainTable);
  DBGrid1->SetReadOnly(true);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"Data", "Data", 80},         {"Cliente", "Cliente", 180},      {"Produto", "Produto", 200},
                 {"Preço Anterior", "Anterior", 90}, {"Preço Liberado", "Liberado", 90}, {"Representante", "Representante", 160}};
  int n = 0;
  for (const auto& c : colunas) {
    auto* col = new ui::GridColumn(this, "DBGrid1Coluna" + std::to_string(n++), DBGrid1, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
  }
  DBGrid1->OnTitleClick = [this](ui::GridView*, ui::GridColumn* c) { CliqueTitulo(c); };
  // Passing the grid as sender makes B_NovoClick treat a double click as an edit of the current
  // row.
  DBGrid1->OnDblClick = [this](ui::Component*) { B_NovoClick(DBGrid1); };

  MainTable.Name = "MainTable";
  MainTable.SQL().SetText(kLiberacoes);
  // An empty list types nothing by its values: the record keeps numbers and the day as such.
  for (const char* c : {"CODIGO_CLIENTE", "CODIGO_ENTIDADE_CLIENTE", "SEQUENCIAL_PRODUTO", "CODIGO_REPRESENTANTE",
                        "CODIGO_ENTIDADE_REPRESENTANTE", "Preço Anterior", "Preço Liberado", "ID_LIBERACAO_PRECO",
                        "CODIGO_EMPRESA", "SEQUENCIAL_TABELA_PRECO", "ALTERA_COMISSAO", "Número Tabela",
                        "SEQUENCIAL_CONDICAO_PAGAMENTO", "COMISSAO", "PRECO_CUSTO_ANTERIOR", "PRECO_CUSTO_LIBERADO",
                        "ALTERA_PRECO_CUSTO", "VENDA_LIBERADA", "LIBERADO_PRECO_FORA_ALCADA", "PESO_MINIMO_LIBERACAO",
                        "VARIACAO_UNIDADE_VENDIDA", "REDE", "SEQUENCIAL_ITEM_PEDIDO"})
    MainTable.AddField(c, db::FieldType::Float);
  // The two prices exist twice in the record: under their captions, which the form works with, and
  // under their column names, which the insert and update statements bind. MainTableBeforePost
  // copies the former to the latter.
  for (const char* c : {"PRECO_ANTERIOR", "PRECO_LIBERADO"}) MainTable.AddField(c, db::FieldType::Float);
  MainTable.AddField("Data", db::FieldType::DateTime);
  MainTable.AddField("DATA_VENCIMENTO", db::FieldType::DateTime);
  UPD_MainTable.InsertSQL.SetText(
      "INSERT INTO TALVO_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_EMPRESA, CODIGO_REPRESENTANTE,\n"
      "  SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO,\n"
      "  DATA_VENCIMENTO, COMISSAO, ALTERA_COMISSAO, PRECO_CUSTO_ANTERIOR, PRECO_CUSTO_LIBERADO, ALTERA_PRECO_CUSTO,\n"
      "  VENDA_LIBERADA, LIBERADO_PRECO_FORA_ALCADA, PESO_MINIMO_LIBERACAO, REDE, SEQUENCIAL_ITEM_PEDIDO, USUARIO)\n"
      "VALUES (:ID_LIBERACAO_PRECO, :CODIGO_CLIENTE, :CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, :SEQUENCIAL_TABELA_PRECO,\n"
      "  :SEQUENCIAL_CONDICAO_PAGAMENTO, :SEQUENCIAL_PRODUTO, :PRECO_ANTERIOR, :PRECO_LIBERADO, :DATA_VENCIMENTO,\n"
      "  :COMISSAO, :ALTERA_COMISSAO, :PRECO_CUSTO_ANTERIOR, :PRECO_CUSTO_LIBERADO, :ALTERA_PRECO_CUSTO,\n"
      "  :VENDA_LIBERADA, :LIBERADO_PRECO_FORA_ALCADA, :PESO_MINIMO_LIBERACAO, :REDE, :SEQUENCIAL_ITEM_PEDIDO,\n"
      "  :USUARIO)");
  // The OLD_ parameter finds the row by the key it had when it was read.
  UPD_MainTable.ModifySQL.SetText(
      "UPDATE TALVO_VEN.LIBERACAO_PRECO SET PRECO_LIBERADO = :PRECO_LIBERADO,\n"
      "  PRECO_CUSTO_LIBERADO = :PRECO_CUSTO_LIBERADO, ALTERA_PRECO_CUSTO = :ALTERA_PRECO_CUSTO,\n"
      "  ALTERA_COMISSAO = :ALTERA_COMISSAO, COMISSAO = :COMISSAO, VENDA_LIBERADA = :VENDA_LIBERADA,\n"
      "  LIBERADO_PRECO_FORA_ALCADA = :LIBERADO_PRECO_FORA_ALCADA, PESO_MINIMO_LIBERACAO = :PESO_MINIMO_LIBERACAO,\n"
      "  REDE = :REDE, USUARIO = :USUARIO\n"
      " WHERE ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO");
  UPD_MainTable.DeleteSQL.SetText(
      "DELETE FROM TALVO_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO");
  MainTable.AfterOpen = [this](db::DataSet& d) { MainTableAfterOpen(d); };
  MainTable.AfterInsert = [this](db::DataSet& d) { MainTableAfterInsert(d); };
  MainTable.BeforePost = [this](db::DataSet& d) { MainTableBeforePost(d); };

  Q_Empresa.SetDatabase(&DataModule_Library->Database1);
  Q_Empresa.Name = "Q_Empresa";
  Q_Empresa.SQL().SetText(kEmpresas);
  Q_Parametros.SetDatabase(&DataModule_Library->Database1);
  Q_Parametros.Name = "Q_Parametros";
  Q_Parametros.SQL().SetText(
      "SELECT /*PRG# 295*/ NVL(TABELA_PRECO_DESCENTRALIZADA, 0) TABELA_PRECO_DESCENTRALIZADA\n"
      "  FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
  Q_PermissaoUsuario.SetDatabase(&DataModule_Library->Database1);
  Q_PermissaoUsuario.Name = "Q_PermissaoUsuario";
  Q_PermissaoUsuario.SQL().SetText(
      "SELECT /*PRG# 295*/ NVL(PERMITE_PREC_FORA_FX_LIBERACAO, 0) PERMITE_PREC_FORA_FX_LIBERACAO\n"
      "  FROM TALVO_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)");

  OnShow = ui::Handler(this, &TF_LiberacaoPreco::FormShow);
  B_Localiza->OnClick = ui::Handler(this, &TF_LiberacaoPreco::B_LocalizaClick);
  Localiza1->OnClick = [this](ui::Component*) { B_Localiza->Click(); };
  // One handler serves the three buttons and tells them apart by the sender.
  for (ui::SpeedButton* b : {B_Novo, B_Altera, B_Exclui}) b->OnClick = ui::Handler(this, &TF_LiberacaoPreco::B_NovoClick);
  B_Print->OnClick = ui::Handler(this, &TF_LiberacaoPreco::B_PrintClick);
  SpeedButton1->OnClick = ui::Handler(this, &TF_LiberacaoPreco::SpeedButton1Click);
  DBLookupComboBox1->OnSelect = ui::Handler(this, &TF_LiberacaoPreco::DBLookupComboBox1CloseUp);

  // The detail form belongs to this list, and the global of the same name is pointed at it as
  // well. The methods of this class use the member, so they reach their own detail form even when
  // the global has moved to that of another list.
  F_LiberacaoPrecoDetalhe = ui::Form::Create<TF_LiberacaoPrecoDetalhe>(this);
  ::F_LiberacaoPrecoDetalhe = F_LiberacaoPrecoDetalhe;
  F_LiberacaoPrecoDetalhe->Liga(MainTable);

  Q_Empresa.Open();
  std::vector<ui::DBLookupComboBox::Entry> empresas;
  for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next())
    empresas.push_back({Q_Empresa.FieldByName("CODIGO_EMPRESA").AsString(), Q_Empresa.FieldByName("RAZAO_SOCIAL").AsString()});
  DBLookupComboBox1->SetList(empresas);
  // Gives the form a company before it is shown; FormShow replaces it with the current one if that
  // is in the list.
  if (!empresas.empty()) DBLookupComboBox1->SetItemIndex(0);
  AbreParametros();
}

// Each global is cleared only while it still points to this list or its detail form, because a
// list created later may have taken it over.
TF_LiberacaoPreco::~TF_LiberacaoPreco() {
  if (::F_LiberacaoPrecoDetalhe == F_LiberacaoPrecoDetalhe) ::F_LiberacaoPrecoDetalhe = nullptr;
  if (F_LiberacaoPreco == this) F_LiberacaoPreco = nullptr;
}

// Returns 0 when no company is selected or the key is not a number; the queries then run for
// company 0.
double TF_LiberacaoPreco::EmpresaSelecionada() const {
  const std::string k = DBLookupComboBox1->KeyValue();
  double v = 0;
  return !k.empty() && db::TryStrToFloat(k, v) ? v : 0;
}

// Keys are compared as numbers, so "01" matches 1. A code that is not in the list, such as that of
// a company the user has no permission for, leaves the selection as it was.
void TF_LiberacaoPreco::SelecionaEmpresa(double codigo) {
  const auto& l = DBLookupComboBox1->List();
  for (size_t i = 0; i < l.size(); ++i) {
    double v = 0;
    if (db::TryStrToFloat(l[i].key, v) && v == codigo) DBLookupComboBox1->SetItemIndex(static_cast<int>(i));
  }
  // The parameters follow the company however it was chosen.
  AbreParametros();
}

// The query is closed and reopened because the new company takes effect at the next Open.
void TF_LiberacaoPreco::AbreParametros() {
  Q_Parametros.Close();
  Q_Parametros.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaSelecionada());
  Q_Parametros.Open();
}

// Opens the parameters on first need. A company without a parameter row counts as not having
// tables of its own.
bool TF_LiberacaoPreco::TabelaDescentralizada() {
  if (!Q_Parametros.Active()) AbreParametros();
  return !Q_Parametros.IsEmpty() && Q_Parametros.FieldByName("TABELA_PRECO_DESCENTRALIZADA").AsFloat() == 1;
}

// The company has to be selected before the search, which reads it from the combo box.
// AbreLiberacao keeps the same order when it uses the list without going through here.
void TF_LiberacaoPreco::FormShow(ui::Component* sender) {
  TF_EntryGrid5::FormShow(sender);
  SelecionaEmpresa(static_cast<double>(EmpresaAtual()));
  B_Localiza->Click();
}

// Reads the releases of the selected company again from the database. MainTableAfterOpen then sets
// the formats of the reopened fields.
void TF_LiberacaoPreco::B_LocalizaClick(ui::Component* sender) {
  TF_EntryGrid5::B_LocalizaClick(sender);
  MainTable.Close();
  MainTable.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaSelecionada());
  MainTable.Open();
}

// Runs on the combo box's OnSelect. Without the second call, TabelaDescentralizada would go on
// answering for the company chosen before.
void TF_LiberacaoPreco::DBLookupComboBox1CloseUp(ui::Component*) {
  B_LocalizaClick(B_Localiza);
  AbreParametros();
}

// The sender chooses the action, so code may call this directly with the button it means, as
// AbreLiberacao does. Changing and deleting need a current row and do nothing on a closed or empty
// list; a sender that is none of the four is ignored.
void TF_LiberacaoPreco::B_NovoClick(ui::Component* sender) {
  if (sender == B_Novo) {
    F_LiberacaoPrecoDetalhe->NovoRegistro(MainTable);
  } else if (sender == B_Altera || sender == DBGrid1) {
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    F_LiberacaoPrecoDetalhe->AlteraRegistro(MainTable);
  } else if (sender == B_Exclui) {
    if (!B_Exclui->Enabled() || !MainTable.Active() || MainTable.IsEmpty()) return;
    F_LiberacaoPrecoDetalhe->ExcluiRegistro(MainTable, true, 0);
  }
}

void TF_LiberacaoPreco::B_PrintClick(ui::Component* sender) {
  Grid = DBGrid1;
  TF_EntryGrid5::B_PrintClick(sender);
}

void TF_LiberacaoPreco::SpeedButton1Click(ui::Component*) {
  auto* planilha = ui::Form::Create<TF_LiberacaoPrecoProduto>(this);
  // Frees the sheet when the method ends, also if ShowModal or the reopening leaves by an
  // exception.
  struct Libera {
    ui::Component* f;
    ~Libera() { ui::Free(f); }
  } libera{planilha};
  planilha->ShowModal();
  // Releases stored while the sheet was open appear after this; the company parameter keeps the
  // value of the last search.
  MainTable.Close();
  MainTable.Open();
}

void TF_LiberacaoPreco::MainTableAfterOpen(db::DataSet& d) {
  TF_EntryGrid5::MainTableAfterOpen(d);
  for (const char* c : {"Preço Anterior", "Preço Liberado", "PRECO_CUSTO_ANTERIOR", "PRECO_CUSTO_LIBERADO"})
    d.FieldByName(c).DisplayFormat = "##,###,##0.0000";
  d.FieldByName("COMISSAO").DisplayFormat = "##,###,##0.00";
  // The names of the joined rows are shown, not entered: the save rules say what a release needs.
  for (int i = 0; i < d.FieldCount(); ++i) d.Fields(i).Required = false;
}

// Fills the defaults of a new release for the selected company and, under METODO_C, also the
// parties, table and condition of the latest one. Product and prices are left for the user in both
// cases.
void TF_LiberacaoPreco::MainTableAfterInsert(db::DataSet& d) {
  // The key is drawn when the insert starts, so an entry given up leaves a gap in the numbering.
  d.FieldByName("ID_LIBERACAO_PRECO").SetAsFloat(ProximaSequencia("TALVO_VEN.SQ_LIBERACAO_PRECO"));
  d.FieldByName("CODIGO_EMPRESA").SetAsFloat(EmpresaSelecionada());
  // floor drops the time of day, which is the fraction of the date number: 45000.75 becomes 45000.
  d.FieldByName("Data").SetAsDateTime(std::floor(DataHoraServidor()));
  for (const char* c : {"ALTERA_COMISSAO", "ALTERA_PRECO_CUSTO", "VENDA_LIBERADA", "REDE"}) d.FieldByName(c).SetAsFloat(0);
  d.FieldByName("Usuário Liberação").SetAsString(UsuarioAtual());
  if (Texto(LeConfiguracao("calculo_faturamento")) != "METODO_C") return;
  const db::Params p{{"CODIGO_EMPRESA", db::Value(EmpresaSelecionada())}};
  db::Statement st = DataModule_Library->Database1.Session().Prepare(kUltimaLiberacao);
  st.BindAll(p);
  // Just the first row is read, which the descending order makes the latest release; a company
  // without one keeps the plain defaults.
  if (!st.Step()) return;
  // The pairs go by position in kUltimaLiberacao, counted from 0, so a column added or moved in
  // that statement has to be followed here. The form's fields carry captions as names, which
  // differ from the statement's aliases.
  const struct {
    int coluna;
    const char* campo;
  } copias[] = {{0, "CODIGO_REPRESENTANTE"},
                {1, "CODIGO_CLIENTE"},
                {2, "SEQUENCIAL_TABELA_PRECO"},
                {3, "SEQUENCIAL_CONDICAO_PAGAMENTO"},
                {4, "CODIGO_ENTIDADE_REPRESENTANTE"},
                {5, "Representante"},
                {6, "CODIGO_ENTIDADE_CLIENTE"},
                {7, "Cliente"},
                {8, "Número Tabela"},
                {9, "Tabela Preço"},
                {10, "Condição Pagamento"},
                {11, "CODIGO_CONDICAO_PAGAMENTO"}};
  for (const auto& c : copias) d.FieldByName(c.campo).SetValue(st.Column(c.coluna));
}

// Runs the numbered checks before a record is written. The first one that fails goes through
// Recusa, which aborts the save, so a later step can rely on the earlier ones. Some steps also
// write to the record, which is why the copy to the stored columns comes last.
void TF_LiberacaoPreco::MainTableBeforePost(db::DataSet& d) {
  TF_LiberacaoPrecoDetalhe* det = F_LiberacaoPrecoDetalhe;
  auto campo = [&](const char* c) -> db::Field& { return d.FieldByName(c); };
  // 1, 2: the client and the representative must be active entities.
  const struct {
    const char* campo;
    const char* mensagem;
  } entidades[] = {{"CODIGO_ENTIDADE_CLIENTE",
                    "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
                   {"CODIGO_ENTIDADE_REPRESENTANTE",
                    "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "}};
  for (const auto& e : entidades) {
    // An empty or zero code is skipped here, not refused.
    if (campo(e.campo).IsNull() || campo(e.campo).AsFloat() == 0) continue;
    // The record holds the entity code shown on screen, while EntidadeAtiva takes the internal ID,
    // hence the lookup first.
    const db::Value id = BuscaCampo("TALVO_VEN.ENTIDADE", "ID_ENTIDADE", "CODIGO_ENTIDADE", campo(e.campo).Value());
    if (EntidadeAtiva(Numero(id)) == 0) Recusa(e.mensagem, ui::mtError);
  }
  // 3, 4: a product and a released price.
  if (campo("SEQUENCIAL_PRODUTO").IsNull())
    Recusa("Não foi informado o produto. Por favor, verifique!", ui::mtError, det ? det->DBEdit2 : nullptr);
  // Tests for null alone: a released price of 0 passes here and, against a previous price above
  // zero, meets the bands as a 100% reduction.
  if (campo("Preço Liberado").IsNull())
    Recusa("Não foi informado o Preço Liberado. Por favor, verifique!", ui::mtError, det ? det->DBEdit4 : nullptr);
  // 5, 6: the user's bands; a band that holds the reduction names the releasing user, and the
  // checks of the table, company, condition and quantity still run.
  campo("LIBERADO_PRECO_FORA_ALCADA").SetAsFloat(0);
  const liberacao_preco::ResultadoAlcada a =
      liberacao_preco::VerificaAlcada(Numero(campo("Preço Anterior").Value()), Numero(campo("Preço Liberado").Value()));
  switch (a.alcada) {
    // The releasing user is left untouched: a new release has the current user from
    // MainTableAfterInsert, an edited one keeps whoever released it before.
    case liberacao_preco::Alcada::SemReducao:
      break;
    case liberacao_preco::Alcada::Coberta:
      campo("Usuário Liberação").SetAsString(UsuarioAtual());
      break;
    case liberacao_preco::Alcada::ForaComPermissao:
      campo("Usuário Liberação").SetAsString(UsuarioAtual());
      // Marks a price that went through by the user's permission and not by a band. The reset to 0
      // before the check removes a mark left by an earlier save when the new price no longer needs
      // it.
      campo("LIBERADO_PRECO_FORA_ALCADA").SetAsFloat(1);
      break;
    case liberacao_preco::Alcada::Recusada:
      Recusa(a.mensagem, ui::mtWarning);
  }
  // 7: the table by its number, within the release's company when tables belong to companies.
  std::string sqlTabela =
      "SELECT /*PRG# 295*/ SEQUENCIAL_TABELA_PRECO, TIPO_PRECO FROM TALVO_VEN.TABELA_PRECO\n"
      " WHERE TO_CHAR(NUMERO_TABELA) = :NUMERO";
  // The number is turned into text because the statement compares it with TO_CHAR(NUMERO_TABELA).
  db::Params p{{"NUMERO", db::Value(db::FloatToStr(Numero(campo("Número Tabela").Value())))}};
  // A null parameter matches no row, so a missing table number ends in the refusal below instead
  // of a search for a number. The index relies on NUMERO being the first parameter.
  if (campo("Número Tabela").IsNull()) p[0].value = db::Value();
  // The condition and its parameter are added together, so the statement and the bound names stay
  // in step.
  if (TabelaDescentralizada()) {
    sqlTabela += " AND CODIGO_EMPRESA = :EMPRESA";
    p.push_back({"EMPRESA", campo("CODIGO_EMPRESA").Value()});
  }
  db::Statement st = DataModule_Library->Database1.Session().Prepare(sqlTabela);
  st.BindAll(p);
  if (!st.Step())
    Recusa("Tabela de Preço não existente ou não permitida para a empresa selecionada! ", ui::mtError);
  // Column 1 is TIPO_PRECO, as positions count from 0; step 9 decides by it.
  const std::string tipoPreco = Texto(st.Column(1));
  // 8: the table price of a new release, or of one whose product or table changed.
  const bool mudou = d.State() == db::DataSetState::Insert ||
                     Numero(campo("SEQUENCIAL_PRODUTO").Value()) != Numero(campo("SEQUENCIAL_PRODUTO").OldValue()) ||
                     Numero(campo("SEQUENCIAL_TABELA_PRECO").Value()) !=
                         Numero(campo("SEQUENCIAL_TABELA_PRECO").OldValue());
  const bool varia = Numero(campo("VARIACAO_UNIDADE_VENDIDA").Value()) == 1;
  // An edit that keeps product and table keeps the previous price it was released against, even if
  // the table has changed since.
  if (mudou) {
    // The quantity matters to tables that vary with it; for the others 0 is passed and
    // PrecoTabelaProduto does not look at it.
    const liberacao_preco::PrecoTabela pt = liberacao_preco::PrecoTabelaProduto(
        campo("SEQUENCIAL_TABELA_PRECO").Value(), campo("SEQUENCIAL_PRODUTO").Value(),
        campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Value(), varia ? Numero(campo("PESO_MINIMO_LIBERACAO").Value()) : 0);
    // When the table has no price for the product, the previous price and cost stay as they are in
    // the record.
    if (pt.encontrado) {
      campo("Preço Anterior").SetAsFloat(pt.preco);
      campo("PRECO_CUSTO_ANTERIOR").SetAsFloat(pt.custo);
    }
  }
  // 9: no condition under "UN"; otherwise one the client and the table admit.
  if (tipoPreco == "UN") {
    campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Clear();
  } else if (!liberacao_preco::CondicaoAdmissivel(campo("CODIGO_CLIENTE").Value(), campo("SEQUENCIAL_TABELA_PRECO").Value(),
                                                  campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Value())) {
    Recusa("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", ui::mtWarning);
  }
  // 10: a table that varies with the quantity needs the quantity foreseen.
  if (varia && Numero(campo("PESO_MINIMO_LIBERACAO").Value()) <= 0)
    Recusa("A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor verifique.",
           ui::mtError);
  // The stored columns take what the screen shows under its captions.
  const std::pair<const char*, const char*> gravados[] = {{"PRECO_ANTERIOR", "Preço Anterior"},
                                                          {"PRECO_LIBERADO", "Preço Liberado"},
                                                          {"DATA_VENCIMENTO", "Data"},
                                                          {"USUARIO", "Usuário Liberação"}};
  // This has to follow the steps above, since they may change the previous price and the releasing
  // user. The insert binds the column names, so without the copy it would miss the values held
  // under the captions.
  for (const auto& [coluna, mostrado] : gravados) campo(coluna).SetValue(campo(mostrado).Value());
}

// --- the order detail's price release -----------------------------------------------------------------

LiberacaoPrecoPedido::LiberacaoPrecoPedido() {
  // Creating the list also creates its detail form and points both globals at the new pair.
  lista_ = ui::Form::Create<TF_LiberacaoPreco>(&LibraryApplication());
}

// The application owns the list, but freeing it here ends it together with this object. The detail
// form's global is cleared by the list's own destructor.
LiberacaoPrecoPedido::~LiberacaoPrecoPedido() {
  if (F_LiberacaoPreco == lista_) F_LiberacaoPreco = nullptr;
  ui::Free(lista_);
}

// Opens the given release for editing, or a new one when it is null or not among the company's
// releases, and passes the order's data to the detail form. The globals are set again at each call
// because another list may have taken them since.
void LiberacaoPrecoPedido::AbreLiberacao(double empresa, const db::Value& liberacao, const TLiberacaoTelaPedido& dados) {
  F_LiberacaoPreco = lista_;
  ::F_LiberacaoPrecoDetalhe = lista_->F_LiberacaoPrecoDetalhe;
  lista_->SelecionaEmpresa(empresa);
  auto& entrega = lista_->F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido;
  // Replaces whatever the vector held, so the detail form finds exactly one entry.
  entrega.assign(1, dados);
  // Empties the hand-over when the method ends, also by an exception, so a later use of this
  // detail form does not find the data of an earlier order.
  struct Esvazia {
    std::vector<TLiberacaoTelaPedido>& v;
    ~Esvazia() { v.clear(); }
  } esvazia{entrega};
  lista_->B_LocalizaClick(lista_->B_Localiza);
  // Locate makes the found release the current row, which is the one the edit works on. It
  // searches the rows just loaded, so the company has to be selected and the search run before it.
  if (!liberacao.IsNull() && lista_->MainTable.Locate("ID_LIBERACAO_PRECO", liberacao))
    lista_->B_NovoClick(lista_->B_Altera);
  else
    lista_->B_NovoClick(lista_->B_Novo);
}
