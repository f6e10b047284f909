// The legacy screen's purchase orders: the items of the chosen orders on the "Itens Compra" tab,
// through the scratch list's key 0.
#include <QString>

#include <string>

#include "foundation/U_TALVO.h"
#include "purchases/U_ImportacaoXml.h"

namespace compras {

namespace {

// The items of the orders whose year "/" number is a text of key 0, by order and material.
const char* const kSqlItensCompra =
    "SELECT O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA ORDEM_COMPRA, I.CODIGO_MATERIAL,"
    "       M.NOME DESCRICAO_MATERIAL, I.QUANTIDADE, I.CODIGO_UNIDADE_MEDIDA, I.VALOR_UNITARIO, I.VALOR_TOTAL"
    "  FROM TALVO_MAT.ORDEM_COMPRA O"
    "  JOIN TALVO_MAT.ITEM_COMPRA I ON I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA"
    "                              AND I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA"
    "  JOIN TALVO_MAT.V_MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
    " WHERE O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA IN"
    "       (SELECT C.CARACTER FROM TALVO.CLAUSULA_IN C WHERE C.CHAVE = 0)"
    " ORDER BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, I.CODIGO_MATERIAL";

// Sets titles and number formats on the opened result. It runs as the query's AfterOpen handler,
// so the settings are applied again after each reload.
void FormataItensCompra(db::DataSet& d) {
  const struct {
    const char* campo;
    const char* titulo;
    const char* formato;
  } colunas[] = {{"ORDEM_COMPRA", "Ordem Compra", nullptr},
                 {"CODIGO_MATERIAL", "Código Material", nullptr},
                 {"DESCRICAO_MATERIAL", "Descrição", nullptr},
                 {"QUANTIDADE", "Qtde Compra", ",0.00"},
                 {"CODIGO_UNIDADE_MEDIDA", "Unidade", nullptr},
                 {"VALOR_UNITARIO", "Valor Unitário", "###,###,##0.00"},
                 {"VALOR_TOTAL", "Valor Total", "###,###,##0.00"}};
  for (const auto& c : colunas) {
    db::Field* f = d.FindField(c.campo);
    // A column absent from the result is skipped, so changing the query's column list does not
    // break the opening.
    if (!f) continue;
    f->SetDisplayLabel(c.titulo);
    // A null format leaves the field's display format as it is; only the quantity and the two
    // values get one.
    if (c.formato) f->DisplayFormat = c.formato;
  }
}

}  // namespace

// Rebuilds the item list from the whole memo, not just from the latest order. With an empty memo
// key 0 stays empty, the IN test matches nothing and the list opens empty.
void ImportacaoXml::carregaItensOrdemCompra() {
  // Without this, orders from an earlier load would remain under key 0 and their items would still
  // appear.
  LimpaClausulaIn(0);
  for (const std::string& linha : Memo_OrdemCompra) {
    // The query compares the whole text, so " 2023/45 " must be trimmed to "2023/45" to match.
    // Blank lines are dropped.
    const std::string ordem = QString::fromStdString(linha).trimmed().toStdString();
    if (!ordem.empty()) InsereClausulaIn(0, TVariant::Str(ordem));
  }
  qryItensCompra.Close();
  qryItensCompra.SQL().SetText(kSqlItensCompra);
  // The handler is assigned before Open, so that it already formats this load.
  qryItensCompra.AfterOpen = FormataItensCompra;
  qryItensCompra.Open();
}

}  // namespace compras
