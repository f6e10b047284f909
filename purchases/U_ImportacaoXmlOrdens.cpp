// The purchase orders an imported invoice delivers: the order lookup, the order list of the NF-e 4.00
// screen and the order memo of the NF-e 3.10 screen, the order number of a "yyyy/number" text and
// the category's order obligation.
#include <cmath>
#include <string>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_OrdemCompraSql.h"

namespace compras {

namespace {

// The two value columns of the lookup, Valor and Vr.Pendente, are multiplied by this text, which
// rests on the entry date bound as :ENTRADA. Valor Índice shows the same order total without it.
// The macro joins neighbouring string literals, so it has to stand between them, and it is
// undefined again after the queries.
#define OC_FATOR OC_FATOR_INDICE(":ENTRADA")

// The open orders of the company from the issuer's supplier group, one row per order over its items
// still to receive (approved, with a material of a group).
constexpr const char* kSqlPesquisaOrdem =
    "SELECT SUBSTR(O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA, 1, 12) \"Ordem Compra\","
    "       O.NUMERO_ORDEM \"Documento\", O.DATA_EMISSAO \"Data\"," OC_PROCESSO " \"Processo Compra\","
    "       O.DATA_PREVISAO_ENTREGA \"Previsão Entrega\","
    "       TRUNC(SYSDATE) - TRUNC(O.DATA_PREVISAO_ENTREGA) \"Atraso\","
    "       TO_CHAR(NVL(O.VALOR_TOTAL, 0) *" OC_FATOR ", '999G999G999G999D99') \"Valor\","
    "       TO_CHAR(SUM((NVL(I.QUANTIDADE, 0) - NVL(I.QUANTIDADE_RECEBIDA, 0)) * NVL(I.VALOR_UNITARIO, 0)) *" OC_FATOR
    ", '999G999G999G999D99') \"Vr.Pendente\","
    "       X.DESCRICAO \"Índice\", TO_CHAR(NVL(O.VALOR_TOTAL, 0), '999G999G999G999D99') \"Valor Índice\""
    "  FROM TALVO_MAT.ORDEM_COMPRA O"
    "  JOIN TALVO_FIN.INDICE X ON X.CODIGO_INDICE = O.CODIGO_INDICE"
    "  JOIN TALVO_MAT.ITEM_COMPRA I ON I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA"
    "                              AND I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA"
    "  JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
    "  JOIN TALVO_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO"
    "  LEFT JOIN TALVO_MAT.PROCESSO_COMPRA PC ON PC.ID_PROCESSO_COMPRA = O.ID_PROCESSO_COMPRA"
    "  JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR"
    " WHERE NVL(I.QUANTIDADE_RECEBIDA, 0) < NVL(I.QUANTIDADE, 0) AND I.APROVADO = 1"
    "   AND O.ENVIADA = 1 AND O.APROVADO = 'S' AND O.DATA_BAIXA IS NULL"
    "   AND O.CODIGO_EMPRESA = :EMPRESA AND" OC_GRUPO_FORNECEDOR
    " GROUP BY O.ID_ORDEM_COMPRA, O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, O.NUMERO_ORDEM, O.DATA_EMISSAO,"
    "          O.ANO_PROCESSO, O.NUMERO_PROCESSO, O.DATA_PREVISAO_ENTREGA, O.VALOR_TOTAL, O.CODIGO_INDICE,"
    "          X.DESCRICAO"
    " ORDER BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA";

// The chosen order (its year "/" number) with its commitment and payment terms.
constexpr const char* kSqlOrdemEscolhida =
    "SELECT O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, O.CODIGO_EMPENHO," OC_PRAZO " PRAZO_PAGAMENTO"
    "  FROM TALVO_MAT.ORDEM_COMPRA O"
    " WHERE O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA = :ORDEM";

#undef OC_FATOR

constexpr const char* kConfirmaExclusao = "Confirma exclusão do registro selecionado?";
constexpr const char* kOrdemObrigatoria =
    "Operação não realizada! Ordem de Compra deve ser preenchida, pois na Categoria Informada é Obrigatório.";

// Formats a number without decimals, so 4567.0 becomes "4567". Null becomes empty text rather than
// "0", which keeps a missing number apart from a real zero.
std::string Inteiro(const db::Value& v) { return v.IsNull() ? std::string() : db::FormatFloat("0", v.AsFloat()); }

// The entry date as a day number; none when empty or not a date (the factor then counts as 1).
db::Value DiaEntrada(const std::string& texto) {
  // Blank text leaves before the parse, so an unfilled date does not cost an exception.
  if (Apara(texto).empty()) return {};
  try {
    // The floor drops the time of day: a day number of 45000.75 becomes 45000, so the hour typed
    // with the date has no effect.
    return db::Value(std::floor(db::StrToDateTime(texto)));
  } catch (const std::exception&) {
    // Text that is not a date is treated like an empty one. The lookup still opens, with a null
    // entry date.
    return {};
  }
}

}  // namespace

// Fills the shared lookup form with the open orders and returns the chosen value as text, or empty
// text when nothing was chosen. CodigoEmpresa, CNPJEmitente and edt_Data must already hold the
// invoice's data, because they are bound as the query's parameters.
std::string ImportacaoXml::PesquisaOrdemCompra() {
  ui::Application& app = LibraryApplication();
  // The form is created on first use and then kept, so it may still hold an earlier lookup. For
  // that reason the query is closed and its text, parameters and display settings are set again on
  // each call.
  if (!F_PesquisaGlobal) F_PesquisaGlobal = app.CreateForm<TF_PesquisaGlobal>();
  TF_PesquisaGlobal& p = *F_PesquisaGlobal;
  p.Query.Close();
  p.Query.SQL().SetText(kSqlPesquisaOrdem);
  p.Query.ParamByName("EMPRESA").SetAsFloat(CodigoEmpresa);
  p.Query.ParamByName("DOC").SetAsString(CNPJEmitente);
  const db::Value entrada = DiaEntrada(edt_Data);
  if (entrada.IsNull()) {
    // The type is set before clearing, so that the null is bound as a date and not as a parameter
    // without a type.
    p.Query.ParamByName("ENTRADA").SetDataType(db::FieldType::Date);
    p.Query.ParamByName("ENTRADA").Clear();
  } else {
    p.Query.ParamByName("ENTRADA").SetAsDate(entrada.AsFloat());
  }
  p.ResultField = 2;
  p.WordSearch = false;
  p.SetClientSize(750, p.ClientHeight());
  const db::Value escolhida = p.Open();
  return escolhida.IsNull() ? std::string() : escolhida.AsString();
}

// Adds the chosen order to the place its screen keeps orders in: V1 and V2 use Memo_OrdemCompra,
// and the remaining path uses a row of RxMemoryOrdemCompra. The order is stored before the
// materials are refreshed. A cancelled lookup changes nothing.
void ImportacaoXml::AdicionaOrdemCompra() {
  const std::string escolhida = PesquisaOrdemCompra();
  if (escolhida.empty()) return;
  if (GeracaoTela() == Geracao::V2) {
    Memo_OrdemCompra.push_back(escolhida);
    revalidaMateriais();
    return;
  }
  if (GeracaoTela() == Geracao::V1) {
    // The legacy screen refreshes only the current item (an empty grid has none), then lists the
    // orders' items.
    Memo_OrdemCompra.push_back(escolhida);
    if (!RxMemoryData.IsEmpty()) carregaDadosMaterial();
    // This reads Memo_OrdemCompra, so it must come after the push_back for the new order's items
    // to be listed.
    carregaItensOrdemCompra();
    return;
  }
  db::Query q(base_);
  q.Name = "Q_OrdemCompra";
  q.SQL().Add(kSqlOrdemEscolhida);
  q.ParamByName("ORDEM").SetAsString(escolhida);
  q.Open();
  // When no order matches the text, no row is added, but the materials are still revalidated
  // below.
  if (!q.IsEmpty()) {
    db::MemTable& t = RxMemoryOrdemCompra;
    t.Append();
    t.FieldByName("ANO_ORDEM_COMPRA").SetValue(q.FieldByName("ANO_ORDEM_COMPRA").Value());
    // The number is stored as whole-number text through Inteiro, while the year and the commitment
    // are copied as the query delivers them.
    t.FieldByName("NUMERO_ORDEM_COMPRA").SetAsString(Inteiro(q.FieldByName("NUMERO_ORDEM_COMPRA").Value()));
    t.FieldByName("CODIGO_EMPENHO").SetValue(q.FieldByName("CODIGO_EMPENHO").Value());
    PoeTexto(t.FieldByName("PRAZO_PAGAMENTO"), q.FieldByName("PRAZO_PAGAMENTO").AsString());
    t.Post();
  }
  q.Close();
  revalidaMateriais();
}

// Removes the current row of the order table, after a confirmation. The memo screens leave at
// once, since their orders are not in that table.
void ImportacaoXml::ExcluiOrdemCompra() {
  if (GeracaoTela() != Geracao::V3) return;
  if (ui::MessageDlg(kConfirmaExclusao, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  RxMemoryOrdemCompra.Delete();
}

// Empties the memo only; rows of RxMemoryOrdemCompra stay. The memo must be cleared before the V1
// reload, which reads it and then finds no orders.
void ImportacaoXml::LimpaOrdemCompra() {
  Memo_OrdemCompra.clear();
  // The legacy screen's "Itens Compra" follows the memo; the items keep what the orders gave them.
  if (GeracaoTela() == Geracao::V1) carregaItensOrdemCompra();
}

// Splits the text by position, not by searching for the slash: "2023/4567" gives year 2023 from
// the first four characters and number 4567 from the sixth onward. A year of another length would
// shift both parts.
std::string ImportacaoXml::buscaNumeroOrdem(const std::string& texto) {
  const double ano = TextoParaValor(texto.substr(0, 4), 0);
  // The length test keeps substr from throwing on text shorter than five characters. Such text,
  // like "2023/", gives an empty number part.
  const double numero = TextoParaValor(texto.size() > 5 ? texto.substr(5) : std::string(), 0);
  const db::Value v = Base().Handle()->QueryValue(
      "SELECT NUMERO_ORDEM FROM TALVO_MAT.ORDEM_COMPRA"
      " WHERE ANO_ORDEM_COMPRA = :ANO AND NUMERO_ORDEM_COMPRA = :NUMERO",
      {{"ANO", db::Value(ano)}, {"NUMERO", db::Value(numero)}});
  return v.IsNull() ? std::string() : v.AsString();
}

// Only a flag equal to 1 makes the order mandatory; a null flag counts as not required.
bool ImportacaoXml::categoriaExigeOrdemCompra(double categoria) {
  const db::Value v = Base().Handle()->QueryValue(
      "SELECT OBRIGATORIO_ORDEM_COMPRA FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA"
      " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA",
      {{"CATEGORIA", db::Value(categoria)}});
  return !v.IsNull() && v.AsFloat() == 1;
}

// Stops the operation when the category demands an order and none is listed. It applies only to
// V3, with the order group visible and the order table empty; otherwise it returns without
// querying the category.
void ImportacaoXml::VerificaOrdemCompraObrigatoria() {
  if (GeracaoTela() != Geracao::V3 || !gbOrdemCompra_Visible || !RxMemoryOrdemCompra.IsEmpty()) return;
  const double categoria =
      FSeqCategoriaEntrada.IsNull() ? edt_CategoriaEntrada : FSeqCategoriaEntrada.AsFloat();
  if (!categoriaExigeOrdemCompra(categoria)) return;
  // The message comes before Abort, so the user learns the reason before the operation is broken
  // off.
  Informacao(kOrdemObrigatoria, ".:: Informação ::.");
  ui::Abort();
}

}  // namespace compras
