#pragma once
// The taxpayer check of a load list released for expedition (the billing
// screen's composition, and the order-allocation screens of both plug-ins):
// only this load list's orders (of a mixed-origin load list only those shipped
// from the local site), remittance clients only where the category says so.
#include "billing/U_FaturamentoConsultaClienteSefaz.h"

class TF_ExpedicaoNovoConsultaClienteSefaz : public TF_ConsultaClienteSefaz {
public:
  explicit TF_ExpedicaoNovoConsultaClienteSefaz(ui::Component* owner);

protected:
  std::string FiltroRomaneio() const override;
  std::string CondicaoRemessa() const override;
  std::string ColunaSituacaoCliente() const override { return "SITUACAO_SEFAZ_EXPEDICAO"; }
  std::string FimPessoaFisica() const override { return " HABILITADO      |     NÃO    |"; }
  std::string FimResultadoDesconhecido() const override { return " NAO CONSULTADO  |     NÃO    |"; }
};
