// The service manager's emission modes: the NF-e and MDF-e mode changes from
// the mode box and the MDF-e status reply (the point-of-sale mode and status
// operations both managers share are in U_eDoc_NFCeModos.cpp).
#include <QString>

#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Modos.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/net/ManagerEdoc.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

std::string Maiusc(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }
std::string Limpo(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

void Informa(const std::string& t) { ui::MessageDlg(t, ui::mtInformation, ui::mbOK); }
void MostraErro(const std::string& t) { ui::MessageDlg(t, ui::mtError, ui::mbOK); }

}  // namespace

// Logs what follows the first delimiter of the reply, or the whole reply when there is none; an
// empty `delimitador` counts as "|". With "|", a reply "OK| Normal " logs "Normal". It rejects
// nothing itself, so both mode changes call validaException on the reply first.
void TF_eDoc::validarModo(const std::string& retorno) {
  const std::string d = delimitador.empty() ? std::string("|") : delimitador;
  const size_t p = retorno.find(d);
  exibirLog(Limpo(p == std::string::npos ? retorno : retorno.substr(p + d.size())), clLogPreto);
}

void TF_eDoc::AlteraModoNFe(const std::string& modo) {
  // The service is sent the three hyphenated modes without their hyphen, and other modes as they
  // stand. `modo` keeps its spelling for the messages: "SVC-AN" goes out as "SVCAN" but is shown
  // as "SVC-AN".
  const std::string nome = modo == "FS-DA" ? "FSDA" : modo == "SVC-AN" ? "SVCAN" : modo == "SVC-RS" ? "SVCRS" : modo;
  try {
    RichProgresso->Clear();
    exibirLog("Solicitando alteração de modo ...", clLogPreto);
    const std::string retorno = Conexao.Consulta("/ManagerAPIWeb/nfe/modo", "Modo=" + nome);
    exibirLog("recuperando retorno ...", clLogPreto);
    // Comes before the reply is logged and the screen changed, so an exception from here leaves
    // the reason box as it was and goes to the handlers below.
    validaException(retorno);
    validarModo(retorno);
    const bool contingencia = Maiusc(modo) != "NORMAL";
    GroupBoxMotivoContingencia->SetVisible(contingencia);
    Informa(contingencia ? "Modo de Emissão alterado com sucesso para Contingência " + modo + "\r" +
                               "Informe o Motivo da Contingência."
                         : "Modo de Emissão alterado com sucesso para " + modo);
  } catch (const ui::EAbort&) {
    // An abort goes on to the caller without the error box or the status query of the general
    // handler.
    throw;
  } catch (const std::exception& e) {
    MostraErro(std::string("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
               e.what());
    // After a failure the mode in force is uncertain, so the status is asked for again. If that
    // fails too, the error is only logged in red and does not leave this handler.
    try {
      AtualizaStatusNFe();
    } catch (const std::exception& e2) {
      exibirLog(e2.what(), clLogVermelho);
    }
  }
}

void TF_eDoc::lerStatusServicoMDFe(const std::string& retorno) {
  const TStatusServicoEdoc status = LeTextoStatusServico(retorno);
  lblAmbiente->SetCaption(status.ambiente);
  // "Normal" as the service writes it; any other mode is the contingency.
  const bool normal = status.modo == "Normal";
  // Relies on the order of the mode box: entry 0 is normal, entry 1 contingency. The comparison
  // above is exact, so "NORMAL" would select entry 1.
  comboModo->SetItemIndex(normal ? 0 : 1);
  GroupBoxMotivoContingencia->SetVisible(!normal);
  lblSefaz->SetCaption(status.normal);
}

// Follows the same steps as AlteraModoNFe, but sends `modo` unchanged and does not name the
// contingency in its message.
void TF_eDoc::alterarModoMDFe(const std::string& modo) {
  try {
    RichProgresso->Clear();
    exibirLog("Solicitando alteração de modo ...", clLogPreto);
    const std::string retorno = Conexao.Consulta("/ManagerAPIWeb/mdfe/modo", "Modo=" + modo);
    exibirLog("recuperando retorno ...", clLogPreto);
    validaException(retorno);
    validarModo(retorno);
    const bool contingencia = Maiusc(modo) != "NORMAL";
    GroupBoxMotivoContingencia->SetVisible(contingencia);
    Informa(contingencia ? "Modo de Emissão alterado com sucesso para Contingência \rInforme o Motivo da Contingência."
                         : "Modo de Emissão alterado com sucesso para Normal");
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    MostraErro(std::string("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
               e.what());
    // The status query puts the mode box back in step with the service; its own failure is only
    // logged, as for the NF-e.
    try {
      ConsultaStatusMDFeServico();
    } catch (const std::exception& e2) {
      exibirLog(e2.what(), clLogVermelho);
    }
  }
}
