// What an imported invoice is tied to besides its orders: occurrence reports of goods returns,
// cattle purchase orders, the expense contract and its instalment, and the documents a CT-e names.
#include "purchases/U_ImportacaoXml.h"

namespace compras {

void ImportacaoXml::AdicionaBoletim() {}  // esboço

void ImportacaoXml::ExcluiBoletim() {}  // esboço

void ImportacaoXml::AdicionaOrdemAnimais() {}  // esboço

void ImportacaoXml::ExcluiOrdemAnimais() {}  // esboço

void ImportacaoXml::PesquisaContrato() {}  // esboço

void ImportacaoXml::edtContratoExit() {}  // esboço

void ImportacaoXml::PesquisaParcela() {}  // esboço

void ImportacaoXml::edtParcelaExit() {}  // esboço

void ImportacaoXml::edtDataVencimentoExit() {}  // esboço

bool ImportacaoXml::boletimPedidoCartao(double) { return false; }  // esboço

void ImportacaoXml::gravaDocumentosRelacionados(double) {}  // esboço

void ImportacaoXml::VerificaVinculosCategoria() {}  // esboço

}  // namespace compras
