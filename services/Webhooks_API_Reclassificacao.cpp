#include "services/Webhooks_API_Reclassificacao.h"

#include <stdexcept>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Texto.h"
#include "platform/db/Connection.h"
#include "platform/sys/Settings.h"
#include "services/Webhooks_API_Conn.h"

namespace {

constexpr const char* kApi = "VelmorraWebhooks";
constexpr const char* kRecurso = "Reclassificacao";

// Each kind's header (its first row is the document's) and items: the origin's code, the
// warehouse, the destination's code, the quantity and the weight, with rows whose origin is
// the destination left out.
struct Fonte {
  const char* documento;  // the prefix of the document's name
  const char* cabecalho;
  const char* itens;
};

// A production table reclassifying produced goods: its production orders' boxes entered under
// the product of the table's row they came from.
constexpr Fonte kProducao = {
    "OP",
    "SELECT T.CODIGO_EMPRESA, TO_CHAR(T.DATA_CRIACAO, 'YYYY-MM-DD HH24:MI:SS') DATA"
    "  FROM TALVO_PCP.TABELA_PCP T"
    " WHERE T.ID_TABELA_PCP = :id AND T.OPERACAO = 'C'"
    "   AND EXISTS (SELECT 1 FROM TALVO_PCP.ORDEM_PRODUCAO O"
    "                 JOIN TALVO_PCP.ITEM_TABELA_PCP IT ON IT.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO"
    "                 JOIN TALVO_PCP.LOTE_ENTRADA L ON L.ID_ITEM_TABELA_PCP = IT.ID_ITEM_TABELA_PCP"
    "                 JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"
    "                 JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
    "                WHERE O.ID_TABELA_PCP = T.ID_TABELA_PCP AND M.CODIGO_TIPO_ITEM_EFD IS NOT NULL)"
    " ORDER BY T.DATA_CRIACAO, T.ID_TABELA_PCP",
    "SELECT PO.CODIGO_PRODUTO ORIGEM, L.CODIGO_ALMOXARIFADO ALMOXARIFADO, PD.CODIGO_PRODUTO DESTINO,"
    "       COUNT(*) QUANTIDADE, SUM(L.PESO) PESO"
    "  FROM TALVO_PCP.TABELA_PCP T"
    "  JOIN TALVO_PCP.ORDEM_PRODUCAO O ON O.ID_TABELA_PCP = T.ID_TABELA_PCP"
    "  JOIN TALVO_PCP.ITEM_TABELA_PCP IT ON IT.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO"
    "  JOIN TALVO_PCP.LOTE_ENTRADA L ON L.ID_ITEM_TABELA_PCP = IT.ID_ITEM_TABELA_PCP"
    "  JOIN TALVO_VEN.PRODUTO PO ON PO.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO"
    "  JOIN TALVO_VEN.PRODUTO PD ON PD.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO"
    " WHERE T.ID_TABELA_PCP = :id AND T.OPERACAO = 'C' AND PO.CODIGO_PRODUTO <> PD.CODIGO_PRODUTO"
    " GROUP BY PO.CODIGO_PRODUTO, L.CODIGO_ALMOXARIFADO, PD.CODIGO_PRODUTO"
    " ORDER BY PO.CODIGO_PRODUTO, PD.CODIGO_PRODUTO, L.CODIGO_ALMOXARIFADO"};

// A purchase invoice whose receptions (same number, series and supplier) took in a product that
// is part of a composition, parent or component, whose parent's material the invoice bought: the
// material bought against the received product's material, per warehouse of the reception.
#define RECEPCOES_DA_NOTA                                                                          \
  "  FROM TALVO_MAT.NOTA_ENTRADA N"                                                              \
  "  JOIN TALVO_VEN.RECEPCAO_PRODUTO R ON R.NUMERO_NOTA_ENTRADA = N.NOTA_ENTRADA AND R.SERIE = N.SERIE" \
  "  JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR AND F.ID_ENTIDADE = R.ID_ENTIDADE" \
  "  JOIN TALVO_VEN.ITEM_RECEPCAO_PRODUTO IR ON IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO"   \
  "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IR.SEQUENCIAL_PRODUTO"
// The highest material of a composition parent the invoice bought, of the received product.
#define MATERIAL_COMPRADO                                                                           \
  "(SELECT MAX(PP.CODIGO_MATERIAL) FROM TALVO_VEN.COMPOSICAO C"                                   \
  "   JOIN TALVO_VEN.PRODUTO PP ON PP.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO"                   \
  "  WHERE (C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO OR C.SEQUENCIAL_PRODUTO_FILHO = P.SEQUENCIAL_PRODUTO)" \
  "    AND EXISTS (SELECT 1 FROM TALVO_MAT.ITEM_ENTRADA IE WHERE IE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA" \
  "                   AND IE.CODIGO_MATERIAL = PP.CODIGO_MATERIAL))"
constexpr Fonte kNota = {
    "NE",
    // One row per such reception item: the first is the document's.
    "SELECT N.CODIGO_EMPRESA, TO_CHAR(N.DATA_ENTRADA, 'YYYY-MM-DD HH24:MI:SS') DATA"
    RECEPCOES_DA_NOTA " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :id AND " MATERIAL_COMPRADO " IS NOT NULL",
    // The quantity of a reception item: its composition's for a product loaded by composition,
    // one for a product whose shipped quantity is not counted, else its own (one when empty).
    "SELECT X.ORIGEM, X.ALMOXARIFADO, X.DESTINO, SUM(X.QUANTIDADE) QUANTIDADE, SUM(X.PESO) PESO"
    "  FROM (SELECT TO_CHAR(" MATERIAL_COMPRADO ") ORIGEM, IR.CODIGO_ALMOXARIFADO ALMOXARIFADO,"
    "               TO_CHAR(P.CODIGO_MATERIAL) DESTINO, IR.PESO PESO,"
    "               CASE WHEN P.ROMANEIO_COMPOSICAO = 1"
    "                    THEN (SELECT SUM(C.QUANTIDADE) FROM TALVO_VEN.COMPOSICAO C"
    "                           WHERE C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)"
    "                    WHEN NVL(P.APURACAO_QUANTIDADE_EXPEDIDA, 0) = 0 THEN 1"
    "                    WHEN NVL(IR.QUANTIDADE, 0) = 0 THEN 1"
    "                    ELSE IR.QUANTIDADE END QUANTIDADE"
    "         " RECEPCOES_DA_NOTA " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :id) X"
    " WHERE X.ORIGEM IS NOT NULL AND X.ORIGEM <> X.DESTINO"
    " GROUP BY X.ORIGEM, X.ALMOXARIFADO, X.DESTINO"
    " ORDER BY X.ORIGEM, X.DESTINO, X.ALMOXARIFADO"};
#undef MATERIAL_COMPRADO
#undef RECEPCOES_DA_NOTA

// A shipped load list: its orders that carry an item with shipped boxes and an entry
// current-account row, the earliest issue first; over all of them, the box's product against
// the product of the item's entry row, per warehouse of the box.
constexpr Fonte kRomaneio = {
    "ROM",
    "SELECT P.CODIGO_EMPRESA, TO_CHAR(P.DATA_EMISSAO, 'YYYY-MM-DD HH24:MI:SS') DATA"
    "  FROM TALVO_VEN.PEDIDO P"
    " WHERE P.SEQUENCIAL_ROMANEIO = :id"
    "   AND EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO I"
    "                 JOIN TALVO_VEN.CONTA_CORRENTE_PRODUTO C ON C.SEQ_CONTA_CORRENTE = I.SEQ_CONTA_CORRENTE_ENTRADA"
    "                WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
    "                  AND EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO_LOTE L"
    "                               WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO))"
    " ORDER BY P.DATA_EMISSAO, P.SEQUENCIAL_PEDIDO",
    "SELECT PO.CODIGO_PRODUTO ORIGEM, L.CODIGO_ALMOXARIFADO ALMOXARIFADO, PD.CODIGO_PRODUTO DESTINO,"
    "       COUNT(*) QUANTIDADE, SUM(L.PESO) PESO"
    "  FROM TALVO_VEN.PEDIDO P"
    "  JOIN TALVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
    "  JOIN TALVO_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"
    "  JOIN TALVO_VEN.CONTA_CORRENTE_PRODUTO C ON C.SEQ_CONTA_CORRENTE = I.SEQ_CONTA_CORRENTE_ENTRADA"
    "  JOIN TALVO_VEN.PRODUTO PO ON PO.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"
    "  JOIN TALVO_VEN.PRODUTO PD ON PD.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO"
    " WHERE P.SEQUENCIAL_ROMANEIO = :id AND PO.CODIGO_PRODUTO <> PD.CODIGO_PRODUTO"
    " GROUP BY PO.CODIGO_PRODUTO, L.CODIGO_ALMOXARIFADO, PD.CODIGO_PRODUTO"
    " ORDER BY PO.CODIGO_PRODUTO, PD.CODIGO_PRODUTO, L.CODIGO_ALMOXARIFADO"};

// A production table whose production orders weighed, in deboning, a product with a
// composition: each component that left the stock under the table's number (an outgoing
// reclassification movement of a positive quantity) against the order's product, in the
// warehouse of that product's material; the weighings give weight and count.
constexpr Fonte kComposicao = {
    "EP",
    "SELECT T.CODIGO_EMPRESA, TO_CHAR(T.DATA_CRIACAO, 'YYYY-MM-DD HH24:MI:SS') DATA"
    "  FROM TALVO_PCP.TABELA_PCP T"
    " WHERE T.ID_TABELA_PCP = :id"
    "   AND EXISTS (SELECT 1 FROM TALVO_PCP.ORDEM_PRODUCAO O"
    "                 JOIN TALVO_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO"
    "                WHERE O.ID_TABELA_PCP = T.ID_TABELA_PCP"
    "                  AND EXISTS (SELECT 1 FROM TALVO_VEN.COMPOSICAO C WHERE C.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO))"
    " ORDER BY T.DATA_CRIACAO, T.ID_TABELA_PCP",
    "SELECT TO_CHAR(PF.CODIGO_MATERIAL) ORIGEM, M.CODIGO_ALMOXARIFADO ALMOXARIFADO, PO.CODIGO_PRODUTO DESTINO,"
    "       COUNT(*) QUANTIDADE, SUM(PD.PESO) PESO"
    "  FROM TALVO_PCP.TABELA_PCP T"
    "  JOIN TALVO_PCP.ORDEM_PRODUCAO O ON O.ID_TABELA_PCP = T.ID_TABELA_PCP"
    "  JOIN TALVO_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO"
    "  JOIN TALVO_VEN.PRODUTO PO ON PO.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO"
    "  LEFT JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PO.CODIGO_MATERIAL"
    "  JOIN TALVO_VEN.COMPOSICAO C ON C.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO"
    "  JOIN TALVO_VEN.PRODUTO PF ON PF.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_FILHO"
    " WHERE T.ID_TABELA_PCP = :id"
    "   AND EXISTS (SELECT 1 FROM TALVO_VEN.CONTA_CORRENTE_PRODUTO CC"
    "                 JOIN TALVO_VEN.TIPO_MOVIMENTO_PRODUTO TM ON TM.ID_TIPO_MOVIMENTO = CC.ID_TIPO_MOVIMENTO"
    "                WHERE CC.DOCUMENTO = T.ID_TABELA_PCP AND CC.SEQUENCIAL_PRODUTO = PF.SEQUENCIAL_PRODUTO"
    "                  AND CC.ENTRADA_SAIDA = 'S' AND TM.CLASSIFICACAO = 'R' AND CC.QUANTIDADE > 0)"
    "   AND TO_CHAR(PF.CODIGO_MATERIAL) <> PO.CODIGO_PRODUTO"
    " GROUP BY PF.CODIGO_MATERIAL, M.CODIGO_ALMOXARIFADO, PO.CODIGO_PRODUTO"
    " ORDER BY TO_CHAR(PF.CODIGO_MATERIAL), PO.CODIGO_PRODUTO, M.CODIGO_ALMOXARIFADO"};

const Fonte* FonteDoTipo(const std::string& tipo) {
  if (tipo == "OP") return &kProducao;
  if (tipo == "NF") return &kNota;
  if (tipo == "FAT") return &kRomaneio;
  if (tipo == "EP") return &kComposicao;
  return nullptr;
}

std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }

// A numeric column as a JSON number: whole values without a fraction, null as 0.
nlohmann::ordered_json Numero(const db::Value& v) {
  if (v.IsNull()) return 0;
  if (v.IsInteger()) return v.AsInteger();
  const double d = v.AsFloat();
  if (d == static_cast<double>(static_cast<int64_t>(d))) return static_cast<int64_t>(d);
  return d;
}

}  // namespace

TReclassificacao::TReclassificacao()
    : caFile(sys::DeploymentSetting("caWebhooks")), sessao_(&DataModule_Library->Database1.Session()) {}

nlohmann::ordered_json TReclassificacao::Documento(const std::string& AId_Reclassificacao,
                                                   const std::string& AOperacao,
                                                   const std::string& ATipoReclassificacao) {
  const Fonte* fonte = FonteDoTipo(ATipoReclassificacao);
  if (!fonte) return nullptr;
  const double id = TextoParaValor(AId_Reclassificacao, 0);
  nlohmann::ordered_json dados;
  {
    db::Statement s = sessao_->Prepare(fonte->cabecalho);
    s.Bind("id", db::Value(id));
    if (!s.Step()) return nullptr;
    dados["codigo_empresa"] = Numero(s.Column(0));
    dados["data"] = s.Column(1).IsNull() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(Texto(s.Column(1)));
    dados["documento"] = fonte->documento + db::FormatNumber(id);
  }
  nlohmann::ordered_json itens = nlohmann::ordered_json::array();
  {
    db::Statement s = sessao_->Prepare(fonte->itens);
    s.Bind("id", db::Value(id));
    while (s.Step()) {
      nlohmann::ordered_json item;
      item["codigo_produto_origem"] = Texto(s.Column(0));
      item["codigo_almoxarifado_origem"] = Numero(s.Column(1));
      item["id_endereco_origem"] = " ";
      item["codigo_produto_destino"] = Texto(s.Column(2));
      item["codigo_almoxarifado_destino"] = Numero(s.Column(1));
      item["id_endereco_destino"] = " ";
      item["quantidade"] = Numero(s.Column(3));
      item["peso"] = Numero(s.Column(4));
      itens.push_back(std::move(item));
    }
  }
  if (itens.empty())
    throw std::runtime_error("Não foi encontrado o item para a Reclassificacao informada: " + AId_Reclassificacao);
  dados["itens"] = std::move(itens);
  nlohmann::ordered_json j = TConexao::RetornaHeadJson(kRecurso, TConexao::RetornaOperacao(AOperacao), AId_Reclassificacao);
  j["dados"] = std::move(dados);
  return j;
}

std::string TReclassificacao::Post_Reclassificacao(const std::string& AId_Reclassificacao,
                                                   const std::string& AOperacao,
                                                   const std::string& ATipoReclassificacao,
                                                   const std::string& AJsonRetorno) {
  try {
    TConexao conexao(*sessao_);
    conexao.caFile = caFile;
    conexao.tempoLimiteMs = tempoLimiteSegundos * 1000;
    if (!conexao.RecursoHabilitado(kApi, kRecurso)) return "OK";
    const nlohmann::ordered_json documento = Documento(AId_Reclassificacao, AOperacao, ATipoReclassificacao);
    if (documento.is_null()) return "OK";
    const std::string servico = conexao.RetornaNomeServico(kApi, kRecurso);
    int status = 0;
    // Always a POST: the operation travels in the document and names the log row.
    return conexao.RequestJson(kApi, "I", servico, AId_Reclassificacao, documento, status, AOperacao, AJsonRetorno);
  } catch (const std::exception& e) {
    return e.what();
  }
}
