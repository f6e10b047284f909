#pragma once
// The account of the direct-print slip component with its one collection document: the settings
// both slip runs hand it (the invoiced-notes laser run and the document manager's), in one place.
#include <string>

#include "platform/db/Value.h"
#include "platform/slip/ContaCorrente.h"

namespace boleto {

// What a title brings; every text as its row holds it.
struct DadosContaCorrente {
  db::Value contaCorrente;          // the title's account key: its agency and digit are read
  std::string numeroConta, digitoConta;
  std::string cedenteFormatado;     // the bank's formatting of the payee code and digit
  std::string codigoBanco, carteira;
  std::string emailFinanceiro, nomeEmpresa;
  db::Value pastaImagens;           // the financial parameters' image folder; null is refused
  std::string numeroDocumento, nomeSacado, tipoInscricao, documentoSacado;
  std::string endereco, bairro, cidade, uf, cep;
  std::string vencimento;           // "dd/mm/yyyy", empty without due date
  double valor = 0, moraDiaria = 0, multa = 0, desconto = 0;
  std::string calculoMora, calculoMulta;  // "METODO_C" makes the interest a rate, "METODO_A" the penalty
  std::string instrucoes;           // the bank's observation with its placeholders replaced
  std::string nossoNumero;
};

// The account and document. An image folder not set, or a bank number empty or 0, is told and
// ends the run (silent abort after the message); a bank number that is no number is an error.
slip::ContaCorrente ContaCorrente(const DadosContaCorrente& t);

}  // namespace boleto
