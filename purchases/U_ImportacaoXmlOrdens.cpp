// The purchase orders an imported invoice delivers: the order lookup, the order list of the NF-e 4.00
// screen and the order memo of the NF-e 3.10 screen, the order number of a "yyyy/number" text and
// the category's order obligation.
#include <string>

#include "foundation/U_TALVO_Texto.h"
#include "platform/db/Database.h"
#include "purchases/U_ImportacaoXml.h"

namespace compras {

std::string ImportacaoXml::PesquisaOrdemCompra() { return {}; }  // esboço

void ImportacaoXml::AdicionaOrdemCompra() {}  // esboço

void ImportacaoXml::ExcluiOrdemCompra() {}  // esboço

void ImportacaoXml::LimpaOrdemCompra() { Memo_OrdemCompra.clear(); }  // esboço

std::string ImportacaoXml::buscaNumeroOrdem(const std::string& texto) {
  const double ano = TextoParaValor(texto.substr(0, 4), 0);
  const double numero = TextoParaValor(texto.size() > 5 ? texto.substr(5) : std::string(), 0);
  const db::Value v = Base().Handle()->QueryValue(
      "SELECT NUMERO_ORDEM FROM TALVO_MAT.ORDEM_COMPRA"
      " WHERE ANO_ORDEM_COMPRA = :ANO AND NUMERO_ORDEM_COMPRA = :NUMERO",
      {{"ANO", db::Value(ano)}, {"NUMERO", db::Value(numero)}});
  return v.IsNull() ? std::string() : v.AsString();
}

bool ImportacaoXml::categoriaExigeOrdemCompra(double) { return false; }  // esboço

void ImportacaoXml::VerificaOrdemCompraObrigatoria() {}  // esboço

}  // namespace compras
