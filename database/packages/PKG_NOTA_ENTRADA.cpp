// TALVO_MAT.PKG_NOTA_ENTRADA: the session's purchase-invoice state and the kind of
// documents an invoice relates; TALVO_NFE.DESCRICAO_SITUACAO_TELAS: the caption
// and colour of a situation box of the invoice lists; the generation routines the
// header form's tabs call (freight costs), which generate nothing until their
// rules are built (the tax lines: PKG_TRIBUTACAO_ENTRADA.cpp; the items: PKG_ORDEM_COMPRA.cpp).
//
// VERIFICANOTAREFERENCIADA(nota): 1 when the invoice lists purchase invoices among
// its related documents (TIPO 'E'), else 2 when it lists outgoing ones ('S'), else 0.
//
// SET_NOTA_SUPRIMENTO(valor) keeps the value (1 while the purchase-invoice list
// lives, 0 after) as package state of the connection; GET_NOTA_SUPRIMENTO reads
// it back (0 when never set). Package state is not transactional: setting it
// neither commits nor rolls back the caller's open work.
#include <map>
#include <string>
#include <utility>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value Arg(std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

// The procedure's letter → the box's caption and the colour name its rows are drawn in.
const std::map<std::string, std::pair<std::string, std::string>>& SituacoesTelas() {
  static const std::map<std::string, std::pair<std::string, std::string>> m = {
      {"D", {"* Abertas", "clBlack"}},       {"I", {"* Divergentes", "clRed"}},
      {"V", {"* Advertências", "clOlive"}},  {"O", {"* Ag. Análise", "clPurple"}},
      {"L", {"* Analisado", "clTeal"}},      {"F", {"* Fechadas", "clGreen"}},
      {"C", {"* Canceladas", "clGray"}},     {"R", {"* Denegadas", "clMaroon"}},
  };
  return m;
}

}  // namespace

const char* const kSqlVerificaNotaReferenciada =
    "SELECT CASE WHEN EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS D"
    "                          WHERE D.SEQUENCIAL_NOTA_ENTRADA = :nota AND D.TIPO = 'E') THEN 1"
    "            WHEN EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS D"
    "                          WHERE D.SEQUENCIAL_NOTA_ENTRADA = :nota AND D.TIPO = 'S') THEN 2 ELSE 0 END FROM DUAL";

// The factor that turns one unit of the purchase into the material's stock unit: the material's
// conversion of that unit, 1 for its own unit or a unit it does not convert.
const char* const kSqlFatorConversaoCompra =
    "SELECT NVL((SELECT MAX(C.FATOR_CONVERSAO) FROM TALVO_MAT.CONVERSAO_UNIDADE C"
    "             WHERE C.CODIGO_MATERIAL = :material AND C.UNIDADE_MEDIDA_CONVERSAO = :unidade"
    "               AND C.FATOR_CONVERSAO > 0), 1) FROM DUAL";

// The unit a material is bought in on an invoice: that of its item on a purchase order delivered on
// the invoice, else the material's purchase unit (Null without either).
const char* const kSqlUnidadeCompra =
    "SELECT NVL((SELECT MIN(IC.CODIGO_UNIDADE_MEDIDA) FROM TALVO_MAT.V_ORDEM_COMPRA_ENTREGUE OCE"
    "              JOIN TALVO_MAT.ITEM_COMPRA IC ON IC.NUMERO_ORDEM_COMPRA = OCE.NUMERO_ORDEM_COMPRA"
    "                                          AND IC.ANO_ORDEM_COMPRA = OCE.ANO_ORDEM_COMPRA"
    "             WHERE OCE.SEQUENCIAL_NOTA_ENTRADA = :nota AND IC.CODIGO_MATERIAL = :material),"
    "            (SELECT M.CODIGO_UNIDADE_COMPRA FROM TALVO_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :material))"
    "  FROM DUAL";

// 1 when the record of the kind is blocked: "M" a material whose SITUACAO is "B"; 0 otherwise.
const char* const kSqlVerificaBloqueio =
    "SELECT CASE WHEN :tipo = 'M' AND EXISTS (SELECT 1 FROM TALVO_MAT.MATERIAL M"
    "                                          WHERE M.CODIGO_MATERIAL = :codigo AND M.SITUACAO = 'B')"
    "            THEN 1 ELSE 0 END FROM DUAL";

// 1 when a transport document's freight starts in another state than its company's, else 0.
const char* const kSqlCalculaDifalCte =
    "SELECT CASE WHEN EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA N, TALVO_FIN.CIDADE C, TALVO_FIS.EMPRESA E"
    "                          WHERE N.SEQUENCIAL_NOTA_ENTRADA = :nota AND C.ID_CIDADE = N.ORIGEM_FRETE"
    "                            AND E.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND C.UF <> E.UF) THEN 1 ELSE 0 END FROM DUAL";

// A material's average cost for a company on a date: what its stock entries cost (the unit cost
// each purchase item entered stock at, by its stock quantity) over the quantity they brought, from
// the company's closed purchase invoices entered by that day whose category moves stock; 0 when
// none did. Six decimals, as the items show it.
const char* const kSqlCustoMedio =
    "SELECT NVL(ROUND(SUM(I.VALOR_UNITARIO * I.QUANTIDADE_UND) / NULLIF(SUM(I.QUANTIDADE_UND), 0), 6), 0)"
    "  FROM TALVO_MAT.ITEM_ENTRADA I"
    "  JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"
    "  LEFT JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
    " WHERE I.CODIGO_MATERIAL = :material AND N.CODIGO_EMPRESA = :empresa AND N.SITUACAO = 'F'"
    "   AND TRUNC(N.DATA_ENTRADA) <= TRUNC(:data) AND I.QUANTIDADE_UND > 0"
    "   AND NVL(C.ATUALIZA_ESTOQUE_ENTRADA, 'S') <> 'N'";

// The approval level a purchase order (year, number) went through and its kind ('N' normal, 'E'
// special); null for an order not found.
const char* const kSqlSequencialAlcada =
    "SELECT MAX(O.SEQUENCIAL_ALCADA) FROM TALVO_MAT.ORDEM_COMPRA O"
    " WHERE O.ANO_ORDEM_COMPRA = :ano AND O.NUMERO_ORDEM_COMPRA = :numero";
const char* const kSqlTipoAlcada =
    "SELECT MAX(O.TIPO_ALCADA) FROM TALVO_MAT.ORDEM_COMPRA O"
    " WHERE O.ANO_ORDEM_COMPRA = :ano AND O.NUMERO_ORDEM_COMPRA = :numero";

void RegisterPkgNotaEntrada() {
  db::RegisterRoutine("TALVO_MAT.SEQUENCIAL_ALCADA", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return c.QueryValue(kSqlSequencialAlcada, {{"ano", Arg(a, 0)}, {"numero", Arg(a, 1)}});
                      });
  db::RegisterRoutine("TALVO_MAT.TIPO_ALCADA", db::RoutineKind::Function, [](db::Connection& c, std::vector<db::Value>& a) {
    return c.QueryValue(kSqlTipoAlcada, {{"ano", Arg(a, 0)}, {"numero", Arg(a, 1)}});
  });
  db::RegisterRoutine("TALVO_MAT.CUSTO_MEDIO", db::RoutineKind::Function, [](db::Connection& c, std::vector<db::Value>& a) {
    return c.QueryValue(kSqlCustoMedio,
                        {{"material", Arg(a, 0)}, db::Param{"data", Arg(a, 1), true}, {"empresa", Arg(a, 2)}});
  });
  db::RegisterRoutine("TALVO_MAT.F_FATOR_CONVERSAO_COMPRA", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return c.QueryValue(kSqlFatorConversaoCompra, {{"material", Arg(a, 0)}, {"unidade", Arg(a, 1)}});
                      });
  db::RegisterRoutine("TALVO_MAT.F_UNIDADE_COMPRA", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return c.QueryValue(kSqlUnidadeCompra, {{"nota", Arg(a, 0)}, {"material", Arg(a, 1)}});
                      });
  db::RegisterRoutine("TALVO.VERIFICA_BLOQUEIO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return c.QueryValue(kSqlVerificaBloqueio, {{"codigo", Arg(a, 0)}, {"tipo", Arg(a, 1)}});
                      });
  db::RegisterRoutine("TALVO_MAT.PKG_ITEM_ENTRADA.CALCULA_DIFAL_CTE", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return c.QueryValue(kSqlCalculaDifalCte, {{"nota", Arg(a, 0)}});
                      });
  // (sequencial_item, codigo_material): one batch of quantity 0 per product of the material, for
  // the clerk to fill; the item screen drops those left at 0 when it closes.
  db::RegisterRoutine(
      "TALVO_MAT.PKG_LOTE_VALIDADE.GERA_LOTE_VALIDADE", db::RoutineKind::Procedure,
      [](db::Connection& c, std::vector<db::Value>& a) {
        std::vector<db::Value> produtos;
        auto st = c.Prepare("SELECT P.SEQUENCIAL_PRODUTO FROM TALVO_VEN.PRODUTO P WHERE P.CODIGO_MATERIAL = :m"
                            " ORDER BY P.SEQUENCIAL_PRODUTO");
        st.BindAll({{"m", Arg(a, 1)}});
        while (st.Step()) produtos.push_back(st.Column(0));
        for (const db::Value& p : produtos) {
          db::Params valores{{"i", Arg(a, 0)}, {"p", p}};
          c.Execute("INSERT INTO TALVO_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_PRODUTO,"
                    " QUANTIDADE) VALUES (TALVO_MAT.SQ_LOTE_VALIDADE.NEXTVAL, :i, :p, 0)",
                    valores);
        }
        return db::Value();
      });
  db::RegisterRoutine("TALVO_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return c.QueryValue(kSqlVerificaNotaReferenciada, {{"nota", Arg(a, 0)}});
                      });
  db::RegisterRoutine("TALVO_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        const db::Value v = Arg(a, 0);
                        c.SetPackageState("NOTA_SUPRIMENTO", v.IsNull() ? db::Value(0) : db::Value(v.AsInteger()));
                        return db::Value();
                      });
  db::RegisterRoutine("TALVO_MAT.PKG_NOTA_ENTRADA.GET_NOTA_SUPRIMENTO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>&) {
                        const db::Value v = c.PackageState("NOTA_SUPRIMENTO");
                        return v.IsNull() ? db::Value(0) : v;
                      });
  // (SITUACAO in out, COR_LABEL out): an unknown letter gives its own letter back in black.
  db::RegisterRoutine("TALVO_NFE.DESCRICAO_SITUACAO_TELAS", db::RoutineKind::Procedure,
                      [](db::Connection&, std::vector<db::Value>& a) {
                        if (a.size() < 2) a.resize(2);
                        const std::string letra = a[0].IsNull() ? "" : a[0].AsString();
                        const auto it = SituacoesTelas().find(letra);
                        if (it == SituacoesTelas().end()) {
                          a[1] = db::Value("clBlack");
                        } else {
                          a[0] = db::Value(it->second.first);
                          a[1] = db::Value(it->second.second);
                        }
                        return db::Value();
                      });
}

}  // namespace database::packages
