#pragma once
// The electronic-document manager as other screens reach it: through the
// IImplementsEdoc interface of the manager the company's parameters select,
// and the company's NF-e component for the DANFE. Until the managers are in
// this version the factory gives a manager that says so; tests put a fake in.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/fiscal/NFe.h"

class IImplementsEdoc {
public:
  virtual ~IImplementsEdoc() = default;
  // Billing-date control flag (1), the billing date in the short date format
  // and the company, for the manager's load-list page.
  virtual void parametroControleDataFaturamento(int pParametroDataFaturamento, const std::string& pDataFaturamento,
                                                int pCodigoEmpresa) = 0;
  // Shows the manager modally on its load-list page for the load lists in
  // TALVO.CLAUSULA_IN key 14; returns when the user closes it.
  virtual void gerenciarRomaneio() = 0;
  // Shows the manager modally on its MDF-e page for the manifests (ID_MDFE) in
  // TALVO.CLAUSULA_IN key 16; returns when the user closes it.
  virtual void gerenciarMDFe() = 0;
};

// Gives the company's document manager (kind 0 load lists, 2 manifests; the
// kind does not change what is given). The manager belongs to the library and
// lives until it unloads: the caller never frees it. Database errors reach
// the caller.
void CriaGerenciadorEdoc(std::uint8_t tipo, IImplementsEdoc*& gerenciador, double codigo_empresa);

// Where CriaGerenciadorEdoc gets its manager; an empty factory (the managers
// are not in this version) gives one whose pages say the function is not
// available. Tests install a fake.
using FabricaGerenciadorEdoc = std::function<IImplementsEdoc*(std::uint8_t tipo, double codigoEmpresa)>;
FabricaGerenciadorEdoc& FabricaGerenciador();

// The company's NF-e component, configured from its e-document parameters
// (TALVO_NFE.PARAMETROS): template folder, logo, company number and state.
// The caller owns it.
std::unique_ptr<fiscal::NFe> CriaComponenteNFeEmpresa(int codigo_empresa);
