#pragma once
// The postal-code lookup as its callers see it (the entity detail, the client
// role and its delivery places, the taxpayer lookup): the form TF_CEP behind
// one interface, so each caller asks its hook for one and tests put a
// scripted one in.
#include <string>

// The address found, as TF_CEP keeps it in its public record.
struct TDadosCEP {
  double IDCidade = 0;  // ID_CIDADE of the town in TALVO_FIN.CIDADE
  std::string CodigoMunicipio, CEP, Endereco, UF, Municipio, Bairro;
};

class IConsultaCEP {
public:
  virtual ~IConsultaCEP() = default;
  // 0 found (Dados filled), -1 not found or not written 99999-999, 9 when the
  // service cannot be reached or what it gave cannot be stored.
  virtual int Consulta(const std::string& cep) = 0;
  // The address search: -2 closed without OK, else Consulta of the chosen code.
  virtual int Pesquisa() = 0;
  TDadosCEP Dados;
};
