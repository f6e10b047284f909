// The checks the saves make item by item, the steps after the rows are written, and "&Importar" up
// to the writing: every check of the save in its order, nothing written.
#include "purchases/U_ImportacaoXml.h"

namespace compras {

bool ImportacaoXml::verificaAlmoxarifadoMaterial(double, double) { return true; }  // esboço

void ImportacaoXml::validaCfopEntrada() {}  // esboço

void ImportacaoXml::gravaArquivoXML(double) {}  // esboço

void ImportacaoXml::atualizaDadosCustoMedioUnitario(double) {}  // esboço

void ImportacaoXml::abreNotaImportada(double) {}  // esboço

void ImportacaoXml::PreparaTentativaGravacao() {  // esboço
  ParametroCteGravado = false;
  RemoveDistribuicaoPadrao();
}

void ImportacaoXml::VerificaGravacao() {}  // esboço

}  // namespace compras
