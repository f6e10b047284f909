// The cost distribution of an imported invoice's direct-application items: the rows by hand, the
// account and cost-object checks, the default rows of the saves and the save's sum check.
#include <string>

#include "purchases/U_ImportacaoXml.h"

namespace compras {

void ImportacaoXml::LigaEventosDistribuicao() {}  // esboço

void ImportacaoXml::IncluiDistribuicao() {}  // esboço

void ImportacaoXml::ExcluiDistribuicao() {}  // esboço

void ImportacaoXml::PesquisaColunaDistribuicao(const std::string&) {}  // esboço

void ImportacaoXml::geraDistribuicaoOrdensCompra() {}  // esboço

void ImportacaoXml::geraDistribuicaoMultiCte() {}  // esboço

void ImportacaoXml::geraDistribuicaoFrete() {}  // esboço

void ImportacaoXml::RemoveDistribuicaoPadrao() {}  // esboço

void ImportacaoXml::CopiaDistribuicaoAux() {}  // esboço

void ImportacaoXml::VerificaSomaDistribuicao() {}  // esboço

}  // namespace compras
