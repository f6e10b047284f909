// The commit step of every save of the purchase-invoice form: when the close, a reopen or a direct
// clearance armed it, the invoice's reclassification (its composite items) is posted to the webhook
// service inside the save's transaction, so a refusal or a silent service undoes the save. The post
// waits at most TempoLimiteWebhookSegundos: the transaction holds the invoice's rows meanwhile.
#include <memory>
#include <stdexcept>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "services/Webhooks_API_Reclassificacao.h"

using T = TF_Nota_Entrada_Detalhe_Novo;

bool T::PossuiReclassificacao(double sequencialNotaEntrada) {
  return DataModule_Library->Database1.Handle()
             ->QueryValue(
                 "SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA_COMPOSTO C"
                 "  JOIN TALVO_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_ITEM_ENTRADA = C.SEQUENCIAL_ITEM_ENTRADA"
                 "  JOIN TALVO_MAT.MATERIAL MI ON MI.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
                 "  JOIN TALVO_VEN.PRODUTO PI ON PI.CODIGO_MATERIAL = MI.CODIGO_MATERIAL"
                 "  JOIN TALVO_MAT.MATERIAL MC ON MC.CODIGO_MATERIAL = C.CODIGO_MATERIAL"
                 "  JOIN TALVO_VEN.PRODUTO PC ON PC.CODIGO_MATERIAL = MC.CODIGO_MATERIAL"
                 "  JOIN TALVO_MAT.CONTA_CORRENTE_ESTOQUE CE ON CE.SEQUENCIAL_ESTOQUE = C.SEQUENCIAL_MATERIAL"
                 "  JOIN TALVO_FIS.TIPO_ITEM_EFD E ON E.CODIGO_TIPO_ITEM_EFD = MC.CODIGO_TIPO_ITEM_EFD"
                 " WHERE C.SEQUENCIAL_NOTA_ENTRADA = :N",
                 {{"N", db::Value(sequencialNotaEntrada)}})
             .AsInteger() > 0;
}

void T::EnviaReclassificacao(bool Excluding) {
  if (Excluding || !MainTable) return;
  if (!RecursoIntegracaoConfigurado("VelmorraWebhooks", "Reclassificacao")) return;
  if (Tipo_Operacao != "I" && Tipo_Operacao != "D") return;
  if (EnviaWebHooks != "S") return;
  const db::Field& chave = MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA");
  if (chave.IsNull() || !PossuiReclassificacao(chave.AsFloat())) return;
  try {
    auto reclassificacao = std::make_unique<TReclassificacao>();
    reclassificacao->tempoLimiteSegundos = TempoLimiteWebhookSegundos;
    const std::string resultado = reclassificacao->Post_Reclassificacao(
        db::FormatNumber(chave.AsFloat()), Tipo_Operacao, "NF", "N");
    if (resultado != "OK") throw std::runtime_error(resultado);
    EnviaWebHooks = "N";
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Erro ao comunicar com o WebHooks ") + e.what());
  }
}
