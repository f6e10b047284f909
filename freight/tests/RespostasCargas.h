#pragma once
// Replies of the cargo service to the four operations of the freight
// exchange, written as the platform writes them, one per outcome: a load
// accepted with its protocols or refused with a code and a message, a list of
// load situations, a cancellation request taken or refused, and the
// cancellation's details (done, pending, rejected with a reason).
#include <string>
#include <vector>

#include "freight/tests/FakePlataforma.h"

namespace freight::testing::respostas {

inline const std::string kAcaoAdicionarCarga = "http://tempuri.org/ICargas/AdicionarCarga";
inline const std::string kAcaoSituacaoCarga = "http://tempuri.org/ICargas/BuscarSituacaoCarga";
inline const std::string kAcaoSolicitarCancelamento = "http://tempuri.org/ICargas/SolicitarCancelamentoDaCarga";
inline const std::string kAcaoDetalhesCancelamento = "http://tempuri.org/ICargas/ConsultarDetalhesCancelamentoDaCarga";

inline std::string Cabeca(int codigo, const std::string& mensagem) {
  return "<a:CodigoMensagem>" + std::to_string(codigo) + "</a:CodigoMensagem><a:DataRetorno>30/12/2026 10:00:00"
         "</a:DataRetorno><a:Mensagem>" + mensagem + "</a:Mensagem>";
}

inline std::string Status(bool ok) { return std::string("<a:Status>") + (ok ? "true" : "false") + "</a:Status>"; }

inline const char* kNsCarga = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga";

inline std::string AdicionarCargaAceita(int protocoloCarga, int protocoloPedido) {
  return FakePlataforma::Envelope(
      "AdicionarCarga", Cabeca(200, "Carga integrada com sucesso.") + "<a:Objeto xmlns:b=\"" + kNsCarga +
                            "\"><b:Destinatario i:nil=\"true\"/><b:ParametroIdentificacaoCliente i:nil=\"true\"/>"
                            "<b:RastreamentoPedido i:nil=\"true\"/><b:Remetente i:nil=\"true\"/>"
                            "<b:protocoloIntegracaoCarga>" + std::to_string(protocoloCarga) +
                            "</b:protocoloIntegracaoCarga><b:protocoloIntegracaoPedido>" +
                            std::to_string(protocoloPedido) + "</b:protocoloIntegracaoPedido></a:Objeto>" + Status(true));
}

inline std::string AdicionarCargaRecusada(int codigo, const std::string& mensagem) {
  return FakePlataforma::Envelope("AdicionarCarga", Cabeca(codigo, mensagem) + "<a:Objeto i:nil=\"true\"/>" + Status(false));
}

struct Situacao {
  int protocolo;
  std::string numeroCarga;
  std::string situacao;  // a value of SituacaoCarga as it travels
  std::string mensagem;
};

inline std::string SituacoesCarga(const std::vector<Situacao>& lista) {
  std::string itens;
  for (const Situacao& s : lista)
    itens += "<b:CargaSituacao><b:Mensagem>" + s.mensagem + "</b:Mensagem><b:NumeroCarga>" + s.numeroCarga +
             "</b:NumeroCarga><b:ProtocoloCarga>" + std::to_string(s.protocolo) + "</b:ProtocoloCarga><b:SituacaoCarga>" +
             s.situacao + "</b:SituacaoCarga></b:CargaSituacao>";
  return FakePlataforma::Envelope("BuscarSituacaoCarga", Cabeca(200, "Situação consultada.") + "<a:Objeto xmlns:b=\"" +
                                                             kNsCarga + "\">" + itens + "</a:Objeto>" + Status(true));
}

// Taken (Status true) or refused with its code and message; `objeto` a value of RetornoSolicitacaoCancelamento.
inline std::string CancelamentoSolicitado(int codigo, const std::string& mensagem, bool ok, const std::string& objeto) {
  return FakePlataforma::Envelope("SolicitarCancelamentoDaCarga",
                                  Cabeca(codigo, mensagem) + "<a:Objeto>" + objeto + "</a:Objeto>" + Status(ok));
}

inline std::string DetalhesCancelamento(const std::string& situacao, const std::string& motivoRejeicao,
                                        const std::string& motivo = "Carga duplicada") {
  return FakePlataforma::Envelope(
      "ConsultarDetalhesCancelamentoDaCarga",
      Cabeca(200, "Detalhes do cancelamento.") + "<a:Objeto xmlns:b=\"" + kNsCarga +
          "\"><b:DataCancelamento>30/12/2026 10:05:00</b:DataCancelamento><b:MotivoCancelamento>" + motivo +
          "</b:MotivoCancelamento>" +
          (motivoRejeicao.empty() ? "<b:MotivoRejeicaoCancelamento i:nil=\"true\"/>"
                                  : "<b:MotivoRejeicaoCancelamento>" + motivoRejeicao + "</b:MotivoRejeicaoCancelamento>") +
          "<b:SituacaoCancelamento>" + situacao + "</b:SituacaoCancelamento><b:UsuarioERP>FATURISTA</b:UsuarioERP>"
          "<b:UsuarioMultisoftware i:nil=\"true\"/></a:Objeto>" + Status(true));
}

}  // namespace freight::testing::respostas
