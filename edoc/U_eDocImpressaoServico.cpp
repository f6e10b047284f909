/*
 * Builds the request paths of the document-manager service and sends them to print a document or
 * fetch its PDF. Both operations pass the answer to ValidaExcecao before going on; for a PDF that
 * answer is also the address to download from. The path builders are static and need no connection
 * of their own.
 */
#include "edoc/U_eDocImpressaoServico.h"

#include <stdexcept>

#include "edoc/U_eDoc_Servico.h"
#include "platform/net/Http.h"

namespace edocimpressao {

namespace {

// Encoding keeps a space or "&" in a town or series from breaking up the parameters.
std::string Cod(const std::string& v) { return net::EncodeQueryValue(v); }

// An NFS-e is requested by town, number and series besides its key; the other kinds go by the key
// alone.
std::string CaminhoNFSe(const Documento& d, const std::string& cidade) {
  return "/ManagerAPIWeb/nfse/imprime?NomeCidade=" + Cod(cidade) + "&NumRPS=" + Cod(d.numero) +
         "&SerieRPS=" + Cod(d.serie) + "&ChaveNota=" + Cod(d.chave);
}

}  // namespace

std::string MotorImpressaoServico::CaminhoImpressao(const Documento& d, Especie especie, const std::string& cidade,
                                                    const std::string& impressora) {
  const std::string impressao =
      "&Impressora=" + Cod(impressora) + "&ModoImpressao=Impressora" + "&quantidade=1" + "&Url=0";
  switch (especie) {
    case Especie::NFe:
      return "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + Cod(d.chave) + impressao;
    case Especie::NFSe:
      return CaminhoNFSe(d, cidade) + impressao;
    case Especie::CTe:
      // The service prints a CT-e on its own printer.
      return "/ManagerAPIWeb/cte/imprime?ChaveNota=" + Cod(d.chave) +
             "&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1";
    case Especie::MDFe:
      return "/ManagerAPIWeb/mdfe/imprime?ChaveNota=" + Cod(d.chave) + impressao;
  }
  // Reached just by a value outside the enumeration, since each kind returns above.
  return {};
}

std::string MotorImpressaoServico::CaminhoPdf(const Documento& d, Especie especie, const std::string& cidade) {
  switch (especie) {
    case Especie::NFe:
      return "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + Cod(d.chave) + "&url=1&ModoImpressao=PDF";
    case Especie::NFSe:
      return CaminhoNFSe(d, cidade) + "&url=1";
    case Especie::CTe:
      return "/ManagerAPIWeb/cte/imprime?ChaveNota=" + Cod(d.chave) + "&url=1";
    case Especie::MDFe:
      break;
  }
  // MDF-e breaks out of the switch to land here, so the refusal comes before a request is sent.
  throw std::runtime_error("O PDF do DAMDFE não é pedido ao serviço.");
}

void MotorImpressaoServico::Imprime(const Documento& d, Especie especie, const std::string& impressora) {
  const std::string retorno = conexao_.Consulta(CaminhoImpressao(d, especie, cidade_, impressora));
  conexao_.IdHTTP1.ValidaExcecao(retorno);
}

void MotorImpressaoServico::Exporta(const Documento& d, Especie especie, const std::string& arquivo) {
  const std::string endereco = conexao_.Consulta(CaminhoPdf(d, especie, cidade_));
  // Must precede the download, which takes the answer as its address.
  conexao_.IdHTTP1.ValidaExcecao(endereco);
  net::DownloadFile(endereco, arquivo);
}

}  // namespace edocimpressao
