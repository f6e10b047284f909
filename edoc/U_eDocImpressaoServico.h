#pragma once
// The official prints the document-manager service makes: each kind printed
// by the service on a printer it knows, or its PDF address asked and the file
// downloaded through platform/net. Both managers use it for NFS-e; the
// service manager for every kind.
#include <string>

#include "edoc/U_eDocImpressao.h"

class TConexaoManagerEdoc;

namespace edocimpressao {

class MotorImpressaoServico : public MotorImpressaoArquivos {
public:
  // `cidade`: the company's town, which the NFS-e requests name.
  MotorImpressaoServico(TConexaoManagerEdoc& conexao, std::string cidade)
      : conexao_(conexao), cidade_(std::move(cidade)) {}
  void Imprime(const Documento& d, Especie especie, const std::string& impressora) override;
  void Exporta(const Documento& d, Especie especie, const std::string& arquivo) override;

  // The requests (path and query after the service's base address).
  static std::string CaminhoImpressao(const Documento& d, Especie especie, const std::string& cidade,
                                      const std::string& impressora);
  static std::string CaminhoPdf(const Documento& d, Especie especie, const std::string& cidade);

private:
  TConexaoManagerEdoc& conexao_;
  std::string cidade_;
};

}  // namespace edocimpressao
