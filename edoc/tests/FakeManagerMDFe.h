#pragma once
// The document-manager service's MDF-e requests ("/ManagerAPIWeb/mdfe/…"), put
// on a FakeManagerService: each posted lot is split at its "incluirenviMDFe"
// blocks and every manifest converted by the MDF-e engine (a text it refuses
// gets the service's error reply); the manifests it holds answer the queries
// by key (the fields the managers ask for, the XML, the cancellation XML), the
// resolve, discard, cancellation, closing, driver, e-mail, XML and print
// requests. How each manifest sent is answered follows a script.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "edoc/tests/FakeManagerService.h"

namespace edoc::test {

class FakeManagerMDFe {
public:
  explicit FakeManagerMDFe(FakeManagerService& servico);

  // One manifest at the service.
  struct Manifesto {
    std::string chave, lote, numero, serie;
    std::string situacao = "AUTORIZADA";  // the service's word
    std::string cstat = "100", motivo = "Autorizado o uso do MDF-e";
    std::string protocolo, dataAutorizacao;
    std::string protocoloCancelamento, dataCancelamento;
    std::string protocoloEncerramento, dataEncerramento;
    std::string xml;  // the unsigned MDFe the text gave
    bool descartado = false;
  };

  // How the manifests sent are answered, one word per manifest in the order
  // they arrive, then `padrao`: "autorizada", "rejeitada", "pendente"
  // (received, still on its way), "denegada", "contingencia" (a line with 999).
  void setRoteiro(const std::vector<std::string>& roteiro, const std::string& padrao = "autorizada");
  // A manifest the service holds already.
  void adiciona(const Manifesto& m);
  Manifesto manifesto(const std::string& chave) const;
  std::vector<Manifesto> manifestos() const;
  // The lines a key's query answers instead of the one built from the manifest.
  void setLinhasConsulta(const std::string& chave, const std::vector<std::string>& linhas);
  // The code and message of the cancellation replies (default 135).
  void setRetornoCancelamento(const std::string& codigo, const std::string& mensagem);
  // What a resolve does to a manifest on its way: "autorizada" (default),
  // "rejeitada", or "naoencontrada" (the service's not-found error reply).
  void setResolve(const std::string& resultado);
  // What a fetch of the XML answers instead ("Campos=xml").
  void setRespostaXml(const std::string& resposta);

  // The texts of the lots posted.
  std::vector<std::string> lotes() const;

private:
  std::string envia(const ManagerRequest& r);
  std::string consulta(const ManagerRequest& r);
  std::string linha(const Manifesto& m, bool comLote) const;
  Manifesto* acha(const std::string& chave);

  FakeManagerService& servico_;
  mutable std::mutex mutex_;
  std::map<std::string, Manifesto> manifestos_;
  std::map<std::string, std::vector<std::string>> linhasConsulta_;
  std::vector<std::string> roteiro_;
  std::string padrao_ = "autorizada";
  std::string codigoCancelamento_ = "135", mensagemCancelamento_ = "Evento registrado e vinculado a MDF-e";
  std::string resolve_ = "autorizada";
  std::string respostaXml_;
  bool temRespostaXml_ = false;
  std::vector<std::string> lotes_;
  long long protocolo_ = 0;
};

}  // namespace edoc::test
