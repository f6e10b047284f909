// The service manager's emission modes: the NF-e and MDF-e mode changes from
// the mode box, the MDF-e status reply, and the public mode, status and
// point-of-sale terminal operations of the manager.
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

void TF_eDoc::validarModo(const std::string& retorno) {
  const std::string d = delimitador.empty() ? std::string("|") : delimitador;
  const size_t p = retorno.find(d);
  exibirLog(Limpo(p == std::string::npos ? retorno : retorno.substr(p + d.size())), clLogPreto);
}

void TF_eDoc::AlteraModoNFe(const std::string& modo) {
  const std::string nome = modo == "FS-DA" ? "FSDA" : modo == "SVC-AN" ? "SVCAN" : modo == "SVC-RS" ? "SVCRS" : modo;
  try {
    RichProgresso->Clear();
    exibirLog("Solicitando alteração de modo ...", clLogPreto);
    const std::string retorno = Conexao.Consulta("/ManagerAPIWeb/nfe/modo", "Modo=" + nome);
    exibirLog("recuperando retorno ...", clLogPreto);
    validaException(retorno);
    validarModo(retorno);
    const bool contingencia = Maiusc(modo) != "NORMAL";
    GroupMotivoContingencia->SetVisible(contingencia);
    Informa(contingencia ? "Modo de Emissão alterado com sucesso para Contingência " + modo + "\r" +
                               "Informe o Motivo da Contingência."
                         : "Modo de Emissão alterado com sucesso para " + modo);
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    MostraErro(std::string("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
               e.what());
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
  comboModo->SetItemIndex(normal ? 0 : 1);
  GroupMotivoContingencia->SetVisible(!normal);
  lblSefaz->SetCaption(status.normal);
}

void TF_eDoc::alterarModoMDFe(const std::string& modo) {
  try {
    RichProgresso->Clear();
    exibirLog("Solicitando alteração de modo ...", clLogPreto);
    const std::string retorno = Conexao.Consulta("/ManagerAPIWeb/mdfe/modo", "Modo=" + modo);
    exibirLog("recuperando retorno ...", clLogPreto);
    validaException(retorno);
    validarModo(retorno);
    const bool contingencia = Maiusc(modo) != "NORMAL";
    GroupMotivoContingencia->SetVisible(contingencia);
    Informa(contingencia ? "Modo de Emissão alterado com sucesso para Contingência \rInforme o Motivo da Contingência."
                         : "Modo de Emissão alterado com sucesso para Normal");
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    MostraErro(std::string("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
               e.what());
    try {
      ConsultaStatusMDFeServico();
    } catch (const std::exception& e2) {
      exibirLog(e2.what(), clLogVermelho);
    }
  }
}

void TF_eDoc::SetarModoManagerNFCe(const std::string& codigo) {
  const std::string modo = codigo == "1" ? "1" : codigo == "5" ? "FSDA" : codigo == "9" ? "10" : "";
  try {
    Conexao.Consulta("/ManagerAPIWeb/nfce/modo", "modo=" + net::CodificaValorManager(modo));
  } catch (const std::exception& e) {
    MostraErro(std::string("Problemas ao alterar Modo!\r") + e.what());
  }
}

void TF_eDoc::AlterarModoNFeParametros(const std::string& modo) {
  if (modo.empty()) return;
  try {
    Conexao.Consulta("/ManagerAPIWeb/nfe/modo", "Modo=" + net::CodificaValorManager(modo == "FS-DA" ? "FSDA" : modo));
    Informa(Maiusc(modo) != "NORMAL" ? "Modo de Emissão alterado com sucesso para Contingência " + modo + "\r"
                                     : "Modo de Emissão alterado com sucesso para " + modo);
  } catch (const std::exception& e) {
    MostraErro(std::string("Problemas ao alterar Modo!\r") + e.what());
  }
}

std::string TF_eDoc::ConsultaFormaEmissaoNFCE() { return Conexao.Consulta("/ManagerAPIWeb/nfce/modo", "GetConfig=1"); }
std::string TF_eDoc::ConsultaFormaEmissaoNFE() { return Conexao.Consulta("/ManagerAPIWeb/nfe/modo", "GetConfig=1"); }

std::string TF_eDoc::ConsultarStatusNFeParametros() {
  const std::string retorno = Conexao.Consulta("/ManagerAPIWeb/nfe/status");
  if (VerificaCertificadoVencido(retorno)) return {};
  validaException(retorno);
  return retorno;
}

void TF_eDoc::AtualizarTipoEmissaoPDVs(const std::string& tipoEmissao, TTipoConexao, db::TDateTime dataContingencia,
                                       const std::string& motivo, int empresa) {
  // Both connection kinds reach the shared database until the point of sale brings its own.
  db::Connection& c = DataModule_Library->Database1.Session();
  c.ExecuteWith(
      "BEGIN UPDATE TALVO_PDV.PDV SET TIPO_EMISSAO = :tipo, CONTINGENCIA_DATA = TO_DATE(:data, 'DD/MM/YYYY HH24:MI:SS'), "
      "CONTINGENCIA_MOTIVO = :motivo "
      "WHERE CODIGO_EMPRESA = :empresa AND ATIVO = 1; COMMIT; END;",
      {{"tipo", db::Value(tipoEmissao)},
       {"data", dataContingencia > 0 ? db::Value(db::FormatDateTime("dd/mm/yyyy hh:nn:ss", dataContingencia))
                               : db::Value()},
       {"motivo", db::Value(motivo)},
       {"empresa", db::Value(empresa)}});
}

void TF_eDoc::InserirLogTipoEmissao(const std::string& motivo, const std::string& usuario, TTipoConexao,
                                    const std::string& formaContingencia, int empresa, double idUsuario,
                                    const std::string& tipoEmissao, double pdv) {
  db::Connection& c = DataModule_Library->Database1.Session();
  db::Query terminais(&DataModule_Library->Database1);
  terminais.SQL().SetText(
      "SELECT SEQUENCIAL_PDV, CONTINGENCIA_DATA FROM TALVO_PDV.PDV WHERE CODIGO_EMPRESA = :empresa AND ATIVO = 1 "
      "AND MODO_INTEGRACAO = 'ONLINE' ORDER BY SEQUENCIAL_PDV");
  terminais.ParamByName("empresa").SetAsInteger(empresa);
  terminais.Open();
  const bool emTransacao = DataModule_Library->Database1.InTransaction();
  if (!emTransacao) DataModule_Library->Database1.StartTransaction();
  try {
    for (terminais.First(); !terminais.Eof(); terminais.Next()) {
      const double terminal = terminais.FieldByName("SEQUENCIAL_PDV").AsFloat();
      std::string texto = terminal == pdv ? motivo
                                          : "Tipo Emissão Alterado pelo PDV:  " + db::FormatNumber(pdv) +
                                                " Motivo: " + motivo;
      const QString q = QString::fromStdString(texto);
      if (q.size() > 256) texto = q.left(256).toStdString();
      c.ExecuteWith(
          "INSERT INTO TALVO_PDV.PDV_LOG_TIPO_EMISSAO (ID_PDV_LOG_TIPO_EMISSAO, SEQUENCIAL_PDV, DATA, MOTIVO, "
          "TIPO_EMISSAO, USUARIO, ID_USUARIO, CONTINGENCIA_FORMA) VALUES (TALVO_PDV.SQ_PDV_LOG_TIPO_EMISSAO.NEXTVAL, "
          ":pdv, NVL(:data, SYSDATE), :motivo, :tipo, :usuario, :id_usuario, :forma)",
          {{"pdv", db::Value(terminal)},
           {"data", terminais.FieldByName("CONTINGENCIA_DATA").Value()},
           {"motivo", db::Value(texto)},
           {"tipo", db::Value(tipoEmissao)},
           {"usuario", db::Value(usuario)},
           {"id_usuario", db::Value(idUsuario)},
           {"forma", db::Value(formaContingencia)}});
    }
    if (!emTransacao) DataModule_Library->Database1.Commit();
  } catch (...) {
    if (!emTransacao && DataModule_Library->Database1.InTransaction()) DataModule_Library->Database1.Rollback();
    throw;
  }
}
