#pragma once
// The checks a payment modality row of a title to pay passes before it is
// stored, by paying bank and kind: the PIX key and its kind, the favoured
// party's CPF/CNPJ, the ceiling of the title's net value, the slip's value,
// Bradesco's account digits, same- or other-bank kinds and the slip data the
// electronic payment file needs. Some checks also complete the row (account
// type "01"/"02", digits, the slip's bank) or clear what the kind does not use.
#include <functional>
#include <string>

#include "platform/db/DataSet.h"

// What the checks read besides the row.
struct TChecagemModalidade {
  // CONFIG_TALVO.VALIDAR_CNPJ_CPF is 1.
  bool validarCnpjCpf = false;
  // The paying bank's electronic-payment layout ("CNAB 240" for Bradesco's newer one).
  std::string leiaute_pagfor;
  // The title's value, open, updated and net value.
  double valorTitulo = 0, valorAberto = 0, valorAtualizado = 0, valorLiquido = 0;
  // What the title's stored rows launch now: launched less rejected less the rows already paid.
  double lancadoGravado = 0;
  // The bar-code grid's values written into the row (before the amounts are checked).
  std::function<void()> SetaValorCampoBoleto;
  // Where the focus goes after the ceiling and the slip-value refusals.
  std::function<void()> FocaValor, FocaModalidade;
};

// Rounds to cents the way the screen always did: halves to the even neighbour.
double ArredondaValor(int decimais, double valor);

// The favoured party's CPF (person) or CNPJ ("J") when the configuration asks
// for it and the row names a favoured party; false after the error message.
bool ValidaDocumentoFavorecido(db::DataSet& m, bool validar);

// Every check in order; false after the first refusal's message (the row is
// left as it stands, to be corrected in the dialog).
bool ChecaModalidade(db::DataSet& m, const TChecagemModalidade& c);

// Banrisul's PIX before the dialog stores its row: the PIX channel ("009") only
// for the PIX transfer kind ("45"), which needs a key kind and, but for bank
// data, a key. False after the message.
bool ChecaPixBanrisul(db::DataSet& m);

// The kind code as a number ("05" is 5, "071" 71; empty or not a number: -1).
int NumeroModalidade(const db::DataSet& m);
