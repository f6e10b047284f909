// The follow-ups of the NF-e of load lists on the manager's load-list page,
// for both managers: the trip announcement to the trip-monitoring service and
// its withdrawal (after a send and a cancellation, and by "Monitoramento"),
// the cattle-traceability send, the commitment term printed from the
// company's document template, and the load-list grid to a spreadsheet.
// Refusals and failures of the outside services are written to the log per
// load list and the next load list follows; they never stop the documents'
// work.
#include "edoc/U_eDoc_Monitoramento.h"

#include <stdexcept>

#include "edoc/U_eDoc_Frame.h"
#include "foundation/FonteGrade.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

// Works load list by load list on the invoices stored under key 1 of CLAUSULA_IN: the trip
// announcement, its withdrawal and the traceability send each open a query over them and log an
// outcome per row. The services behind them and the printing of the term come from three factories
// kept here, which stay empty until a caller assigns them. The invoices have to be selected before
// a query opens, because the load lists are derived from them. Announcement and withdrawal share
// one query and differ in the rows they accept.
FabricaMonitoramentoViagem& FabricaMonitoramentoViagemEdoc() {
  static FabricaMonitoramentoViagem fabrica;
  return fabrica;
}
// Returns a reference to the one static factory, so assigning to the result installs the service
// for later calls. An empty std::function tests as false, which EnviaSafeTraceRomaneios checks
// first; calling it empty would throw std::bad_function_call.
FabricaRastreabilidade& FabricaRastreabilidadeEdoc() {
  static FabricaRastreabilidade fabrica;
  return fabrica;
}
// Same scheme for the template printing. btnTermoCompromissoClick tests it after collecting the
// load lists, so an empty selection ends silently even when nothing is installed.
FabricaImpressaoDocumento& FabricaImpressaoDocumentoEdoc() {
  static FabricaImpressaoDocumento fabrica;
  return fabrica;
}

namespace {

db::Database& Banco() { return DataModule_Library->Database1; }

// Q_RomaneioEnvioXMLMonitoramento: the load lists of the invoices under key 1,
// a transfer load list by its master; the pending ("G" or none) and the
// authorised ("I") invoices counted over the load list and its transfers.
constexpr const char* kRomaneioEnvioXMLMonitoramento = R"SQL(
SELECT R.SEQUENCIAL_ROMANEIO, NVL(T.UTILIZA_SISTEMA_MONITORAMENTO, 0) UTILIZA_SISTEMA_MONITORAMENTO,
       NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) POSSUI_ROMANEIO_TRANSBORDO,
       (SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA N
          JOIN TALVO_VEN.ROMANEIO RN ON RN.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO
         WHERE (RN.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                OR (RN.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO AND NVL(RN.TRANSBORDO_CARGA, 0) = 1))
           AND NVL(N.SITUACAO, 'G') = 'G') POSSUI_NOTA_PENDENTES,
       (SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA N
          JOIN TALVO_VEN.ROMANEIO RN ON RN.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO
         WHERE (RN.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                OR (RN.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO AND NVL(RN.TRANSBORDO_CARGA, 0) = 1))
           AND N.SITUACAO = 'I') POSSUI_NOTA_APROVADAS,
       NVL(R.STATUS_MONITORAMENTO, 'P') STATUS_MONITORAMENTO, NVL(R.PROTOCOLO_ENVIO_MONI, 0) PROTOCOLO_ENVIO_MONI
  FROM TALVO_VEN.ROMANEIO R
  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
 WHERE R.SEQUENCIAL_ROMANEIO IN (
         SELECT CASE WHEN NVL(RS.TRANSBORDO_CARGA, 0) = 1 AND RS.SEQUENCIAL_ROMANEIO_MESTRE IS NOT NULL
                     THEN RS.SEQUENCIAL_ROMANEIO_MESTRE ELSE RS.SEQUENCIAL_ROMANEIO END
           FROM TALVO_MAT.NOTA_SAIDA NS
           JOIN TALVO_VEN.ROMANEIO RS ON RS.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO
          WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1))
 ORDER BY R.SEQUENCIAL_ROMANEIO
)SQL";

// Q_RomaneioXMLSafeTrace: the load lists of the authorised invoices under key 1 whose client takes part.
constexpr const char* kRomaneioXMLSafeTrace = R"SQL(
SELECT DISTINCT NS.SEQUENCIAL_ROMANEIO
  FROM TALVO_MAT.NOTA_SAIDA NS
  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
 WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1)
   AND NS.SITUACAO = 'I' AND NVL(C.ATIVO_SAFE_TRACE, 0) = 1
 ORDER BY NS.SEQUENCIAL_ROMANEIO
)SQL";

void Abre(db::Query& q, const char* sql) {
  q.SQL().SetText(sql);
  q.Open();
}

// Builds a new service object on each call. An empty factory raises here instead of opening a
// dialog, so inside the loops the per-row handler turns it into a red log line and the next load
// list still gets its turn.
std::unique_ptr<IMonitoramentoViagem> Monitoramento() {
  if (!FabricaMonitoramentoViagemEdoc())
    throw std::runtime_error(TextoFuncaoNaoDisponivel("Monitoramento de Viagens"));
  return FabricaMonitoramentoViagemEdoc()();
}

}  // namespace

void TF_eDoc_Frame::BtnMonitoramentoClick(ui::Component*) {
  if (!BtnMonitoramento->Enabled()) return;
  if (!FabricaMonitoramentoViagemEdoc()) {
    FuncaoNaoDisponivel(BtnMonitoramento->Caption());
    return;
  }
  if (ui::MessageDlg("Confirma o envio do XML Viagem para Monitoramento?", ui::mtConfirmation, ui::mbYesNo) !=
      ui::mrYes)
    return;
  // The send takes its load lists from the invoices under key 1, so the selection is made just
  // before it, and only once the user has confirmed.
  selecionarNFe();
  EnviaViagemMonitoramentoRomaneios();
}

void TF_eDoc_Frame::EnviaViagemMonitoramentoRomaneios() {
  db::Query q(&Banco());
  Abre(q, kRomaneioEnvioXMLMonitoramento);
  const int empresa = EmpresaTela();
  for (q.First(); !q.Eof(); q.Next()) {
    // Three conditions let a load list through: its carrier uses monitoring, no invoice is pending
    // and the state is "P", which the query also gives for a null state. Example: two invoices at
    // "I" and one with a null SITUACAO count as one pending, so the trip is not announced yet.
    if (q.FieldByName("UTILIZA_SISTEMA_MONITORAMENTO").AsInteger() != 1 ||
        q.FieldByName("POSSUI_NOTA_PENDENTES").AsInteger() > 0 ||
        q.FieldByName("STATUS_MONITORAMENTO").AsString() != "P")
      continue;
    const std::string romaneio = q.FieldByName("SEQUENCIAL_ROMANEIO").AsString();
    // The try sits inside the loop, so an error ends this load list's turn and not the whole run.
    try {
      exibirLog(" ", clLogPreto);
      exibirLog("Iniciando o envio do XML da Viagem... Romaneio: " + romaneio, clLogPreto);
      const IMonitoramentoViagem::Resultado r = Monitoramento()->EnviaViagemMonitoramento(
          1, static_cast<int>(q.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger()), empresa);
      // A default Resultado has status 0, so a service that fills nothing in counts as a refusal.
      if (r.status < 1) {
        exibirLog("Erro: " + r.mensagem, clLogVermelho);
      } else {
        exibirLog("Envio do XML Concluído!", clLogVerde);
        exibirLog(r.mensagem, clLogVerde);
      }
    } catch (const std::exception& e) {
      exibirLog("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: " + romaneio + ". Erro: " + e.what(),
                clLogVermelho);
    }
  }
}

void TF_eDoc_Frame::CancelaViagemMonitoramentoRomaneios() {
  db::Query q(&Banco());
  Abre(q, kRomaneioEnvioXMLMonitoramento);
  const int empresa = EmpresaTela();
  for (q.First(); !q.Eof(); q.Next()) {
    const std::string status = q.FieldByName("STATUS_MONITORAMENTO").AsString();
    // A trip is withdrawn when its state is "A" or "M" and neither a pending nor an authorised
    // invoice is left on the load list or its transfers. Example: of two invoices one is cancelled
    // and the other still "I", so POSSUI_NOTA_APROVADAS is 1 and the trip stays.
    if (q.FieldByName("UTILIZA_SISTEMA_MONITORAMENTO").AsInteger() != 1 ||
        q.FieldByName("POSSUI_NOTA_PENDENTES").AsInteger() > 0 || (status != "A" && status != "M") ||
        q.FieldByName("POSSUI_NOTA_APROVADAS").AsInteger() > 0)
      continue;
    const std::string romaneio = q.FieldByName("SEQUENCIAL_ROMANEIO").AsString();
    try {
      exibirLog("", clLogPreto);
      exibirLog("Iniciando o cancelamento da Integração da Viagem...", clLogPreto);
      // The protocol comes from the load-list row, where the query turns a null into 0.
      const IMonitoramentoViagem::Resultado r = Monitoramento()->CancelaViagemMonitoramento(
          q.FieldByName("PROTOCOLO_ENVIO_MONI").AsInteger(),
          static_cast<int>(q.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger()), "", 1, empresa);
      if (r.status < 1) {
        exibirLog("Erro: " + r.mensagem, clLogVermelho);
      } else {
        exibirLog("Integração Viagem Cancelada! " + r.mensagem, clLogVerde);
        exibirLog(r.mensagem, clLogVerde);
      }
    } catch (const std::exception& e) {
      exibirLog("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: " + romaneio + ". Erro: " + e.what(),
                clLogVermelho);
    }
  }
}

void TF_eDoc_Frame::EnviaSafeTraceRomaneios() {
  db::Query q(&Banco());
  Abre(q, kRomaneioXMLSafeTrace);
  const int empresa = EmpresaTela();
  for (q.First(); !q.Eof(); q.Next()) {
    const std::string romaneio = q.FieldByName("SEQUENCIAL_ROMANEIO").AsString();
    try {
      exibirLog(" ", clLogPreto);
      exibirLog("Iniciando o envio do XML da Safe Trace... Romaneio: " + romaneio, clLogPreto);
      // Raised inside the try, so an uninstalled service is reported in red for each load list,
      // without a dialog.
      if (!FabricaRastreabilidadeEdoc()) throw std::runtime_error(TextoFuncaoNaoDisponivel("Safe Trace"));
      FabricaRastreabilidadeEdoc()()->EnviaSafeTrace(
          1, static_cast<int>(q.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger()), empresa);
      exibirLog("Envio do XML Concluído!", clLogVerde);
    } catch (const std::exception& e) {
      // Not dropped: the load list that did not go is named in red.
      exibirLog("Falha ao enviar o XML da Safe Trace do Romaneio: " + romaneio + ". Erro: " + e.what(),
                clLogVermelho);
    }
  }
}

void TF_eDoc_Frame::btnTermoCompromissoClick(ui::Component*) {
  // The parameters are opened on the first use and kept open; later clicks reuse the same row.
  if (!Q_ParametrosVendas.Active()) {
    Q_ParametrosVendas.ParamByName("CODIGO_EMPRESA").SetAsInteger(EmpresaTela());
    Q_ParametrosVendas.Open();
  }
  const db::Field* termo = Q_ParametrosVendas.FindField("ID_DOCUMENTO_TERMO_COMPROMISSO");
  // FindField can give a null pointer, so the pointer is tested before IsNull. No row, no such
  // column and a null value all lead to the same request to set the parameter.
  if (Q_ParametrosVendas.IsEmpty() || !termo || termo->IsNull()) {
    ui::MessageDlg("É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros "
                   "Comerciais aba Faturamento. Verifique!",
                   ui::mtWarning, ui::mbOK);
    return;
  }
  const double documento = termo->AsFloat();
  // Key 1 is emptied before the new selection, so invoices left there earlier do not bring their
  // load lists into this term.
  LimpaClausulaIn(1);
  selecionarNFeRomaneio();
  db::Query q(&Banco());
  q.SQL().SetText(
      "SELECT DISTINCT SEQUENCIAL_ROMANEIO FROM TALVO_MAT.NOTA_SAIDA"
      " WHERE ID_NOTA_FISCAL IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1)"
      "   AND SEQUENCIAL_ROMANEIO IS NOT NULL"
      " ORDER BY SEQUENCIAL_ROMANEIO");
  q.Open();
  std::string romaneios;
  // Joins the distinct load lists with line breaks into one parameter value: 101 and 102 become
  // "101\r\n102". The template is therefore printed once for the whole selection, not once per
  // load list.
  for (q.First(); !q.Eof(); q.Next()) romaneios += (romaneios.empty() ? "" : "\r\n") + q.Fields(0).AsString();
  if (romaneios.empty()) return;
  if (!FabricaImpressaoDocumentoEdoc()) {
    FuncaoNaoDisponivel(btnTermoCompromisso->Caption());
    return;
  }
  FabricaImpressaoDocumentoEdoc()()->ImprimeDocumentoSemTela({{"SEQUENCIAL_ROMANEIO", romaneios}}, documento);
}

void TF_eDoc_Frame::btnExportaRomaneioExcelClick(ui::Component*) {
  // Without an open query that has rows there is nothing to export, and the click ends without a
  // message.
  if (!Q_Romaneio.Active() || Q_Romaneio.IsEmpty()) return;
  ExportaGridExcel(*DBTVRomaneio);
}
