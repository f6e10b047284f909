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

// A shipped load list: its orders that carry an item with shipped boxes and an
// entry current-account row, the earliest issue first.
constexpr const char* kCabecalhoRomaneio =
    "SELECT P.CODIGO_EMPRESA, TO_CHAR(P.DATA_EMISSAO, 'YYYY-MM-DD HH24:MI:SS') DATA"
    "  FROM TALVO_VEN.PEDIDO P"
    " WHERE P.SEQUENCIAL_ROMANEIO = :id"
    "   AND EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO I"
    "                 JOIN TALVO_VEN.CONTA_CORRENTE_PRODUTO C ON C.SEQ_CONTA_CORRENTE = I.SEQ_CONTA_CORRENTE_ENTRADA"
    "                WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
    "                  AND EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO_LOTE L"
    "                               WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO))"
    " ORDER BY P.DATA_EMISSAO, P.SEQUENCIAL_PEDIDO";

// Over all orders of the load list: the box's product against the product the
// item enters the current account under (the item's own), per warehouse;
// boxes that kept their code are no reclassification.
constexpr const char* kItensRomaneio =
    "SELECT PO.CODIGO_PRODUTO ORIGEM, L.CODIGO_ALMOXARIFADO ALMOXARIFADO, PD.CODIGO_PRODUTO DESTINO,"
    "       COUNT(*) QUANTIDADE, SUM(L.PESO) PESO"
    "  FROM TALVO_VEN.PEDIDO P"
    "  JOIN TALVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
    "  JOIN TALVO_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"
    "  JOIN TALVO_VEN.CONTA_CORRENTE_PRODUTO C ON C.SEQ_CONTA_CORRENTE = I.SEQ_CONTA_CORRENTE_ENTRADA"
    "  JOIN TALVO_VEN.PRODUTO PO ON PO.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"
    "  JOIN TALVO_VEN.PRODUTO PD ON PD.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    " WHERE P.SEQUENCIAL_ROMANEIO = :id AND PO.CODIGO_PRODUTO <> PD.CODIGO_PRODUTO"
    " GROUP BY PO.CODIGO_PRODUTO, L.CODIGO_ALMOXARIFADO, PD.CODIGO_PRODUTO"
    " ORDER BY PO.CODIGO_PRODUTO, PD.CODIGO_PRODUTO, L.CODIGO_ALMOXARIFADO";

// A purchase invoice: its company and entry date (the document is named by its sequence).
constexpr const char* kCabecalhoNota =
    "SELECT N.CODIGO_EMPRESA, TO_CHAR(N.DATA_ENTRADA, 'YYYY-MM-DD HH24:MI:SS') DATA"
    "  FROM TALVO_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :id";

// Its composite items: the material bought against each component it is stocked as, per
// warehouse; the weight is the quantity of a component kept in kilograms.
constexpr const char* kItensNota =
    "SELECT I.CODIGO_MATERIAL ORIGEM, I.CODIGO_ALMOXARIFADO ALMOXARIFADO, C.CODIGO_MATERIAL DESTINO,"
    "       SUM(NVL(C.QUANTIDADE, 0)) QUANTIDADE,"
    "       SUM(CASE WHEN UPPER(MC.CODIGO_UNIDADE_MEDIDA) = 'KG' THEN NVL(C.QUANTIDADE, 0) ELSE 0 END) PESO"
    "  FROM TALVO_MAT.ITEM_ENTRADA_COMPOSTO C"
    "  JOIN TALVO_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_ITEM_ENTRADA = C.SEQUENCIAL_ITEM_ENTRADA"
    "  JOIN TALVO_MAT.MATERIAL MC ON MC.CODIGO_MATERIAL = C.CODIGO_MATERIAL"
    " WHERE C.SEQUENCIAL_NOTA_ENTRADA = :id"
    " GROUP BY I.CODIGO_MATERIAL, I.CODIGO_ALMOXARIFADO, C.CODIGO_MATERIAL"
    " ORDER BY I.CODIGO_MATERIAL, C.CODIGO_MATERIAL, I.CODIGO_ALMOXARIFADO";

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
  const bool nota = ATipoReclassificacao == "NF";
  // Production orders keep no production tables here: no screen of this system reclassifies
  // them, and an "OK" would tell the caller a document went that never did.
  if (ATipoReclassificacao == "OP" || ATipoReclassificacao == "EP")
    throw std::runtime_error("Reclassificação do tipo " + ATipoReclassificacao +
                             " não é enviada por este sistema: apenas notas de entrada (NF) e romaneios (FAT).");
  if (ATipoReclassificacao != "FAT" && !nota) return nullptr;
  const double id = TextoParaValor(AId_Reclassificacao, 0);
  nlohmann::ordered_json dados;
  {
    db::Statement s = sessao_->Prepare(nota ? kCabecalhoNota : kCabecalhoRomaneio);
    s.Bind("id", db::Value(id));
    if (!s.Step()) return nullptr;
    dados["codigo_empresa"] = Numero(s.Column(0));
    dados["data"] = s.Column(1).IsNull() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(Texto(s.Column(1)));
    dados["documento"] = (nota ? "NE" : "ROM") + db::FormatNumber(id);
  }
  nlohmann::ordered_json itens = nlohmann::ordered_json::array();
  {
    db::Statement s = sessao_->Prepare(nota ? kItensNota : kItensRomaneio);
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
