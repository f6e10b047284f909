#pragma once
// The outside lookups the entity detail uses, by their contracts: the
// taxpayer lookup at the tax authority (TF_SEFAZ) and the postal-code service
// (TF_CEP, services/ConsultaCep.h). The detail asks a factory for each; an empty factory (the lookup
// is not in this version) gives null, and the detail tells the user.
#include <functional>
#include <memory>
#include <string>

#include "services/ConsultaCep.h"

// What a taxpayer lookup found.
struct TCadastroSefaz {
  std::string XML, SituacaoRetorno, MotivoRetorno, SituacaoCadastro, Nome, Fantasia, CNPJ, IE, Endereco, Numero,
      Bairro, Cidade, CEP, UF, RegimeApuracao, CNAE;
};

class IConsultaSefaz {
public:
  virtual ~IConsultaSefaz() = default;
  // 0 enabled, 1 found but not enabled, -1 no registration in the reply or no reply.
  virtual int ConsultaCNPJ(const std::string& documento, const std::string& uf, double codigoEmpresa) = 0;
  // A new company: the user picks the state. 0 or 1 found, 3 found with an
  // unknown postal code, anything else not found or failed.
  virtual int ConsultaNovoCNPJ(const std::string& documento, double codigoEmpresa) = 0;
  TCadastroSefaz XMLCadastro;
};

using FabricaSefaz = std::function<std::unique_ptr<IConsultaSefaz>()>;
using FabricaCep = std::function<std::unique_ptr<IConsultaCEP>()>;
// The taxpayer lookup defaults to the fiscal side's TF_SEFAZ; the plug-in
// puts the postal-code form TF_CEP in. Tests put fakes in.
FabricaSefaz& FabricaConsultaSefaz();
FabricaCep& FabricaConsultaCep();

// The shell's default handler: opens an address (a web page) or a file with
// the program the workstation associates with it; false when it could not.
// Tests put a recorder in.
using AbridorShell = std::function<bool(const std::string& enderecoOuArquivo)>;
AbridorShell& AbreNoShell();
// The file chooser of the attachment dialogs (filter in the Qt form
// "Texto (*.txt);;PDF (*.pdf)"): the chosen file's full name, empty when the
// user cancels. Tests put a script in.
using EscolhaArquivo = std::function<std::string(const std::string& filtro)>;
EscolhaArquivo& EscolheArquivo();
// The save dialog of a file the screen writes (same filter form): the chosen full name, empty when the
// user cancels; the dialog asks before an existing file is replaced. Tests put a script in.
EscolhaArquivo& EscolheArquivoGravacao();

// The sales-agent role form, shown read-only by the client form's "Detalhes"
// over the entity the entity detail has loaded (owner: the client form).
// The plug-in puts the agent role form in. Tests put a fake in.
namespace ui {
class Component;
}
using AbridorRepresentante = std::function<void(ui::Component* dono)>;
AbridorRepresentante& AbreRepresentanteSomenteLeitura();

// The credit-limit request of order entry, filed for the client (its
// CODIGO_CLIENTE) with the origin "ES" through the request dialog. The plug-in
// puts order entry's in; empty: not in this version. Tests put a fake in.
using SolicitacaoCredito = std::function<void(double codigoCliente, const std::string& origem)>;
SolicitacaoCredito& SolicitaCreditoEntidade();

// The postal-code search screen ("Pesquisa CEP") of the outside-service
// integrations, shown modally by the supplier's warehouse dialog (owner: the
// dialog). Empty while it is not in this version. Tests put a fake in.
using AbridorPesquisaCep = std::function<void(ui::Component* dono)>;
AbridorPesquisaCep& AbrePesquisaCep();
