#pragma once
// The payment kinds (formas de lançamento) of the banks whose modality page
// offers a fixed list: Banco do Brasil, Santander, Itaú, Banco Real, Unibanco,
// CitiBank and Bradesco's "CNAB 240" page. Choosing an entry writes its code
// into the modality row with the defaults and clearings of the kind; the
// screen then lays the page out for it.
#include <string>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/Value.h"

struct TFormaLancamento {
  const char* descricao;
  const char* codigo;
};

// The list of a paying bank's page in its order (Bradesco's "CNAB 240" page:
// pass 237; its captions keep their trailing tab). Empty for other banks.
const std::vector<TFormaLancamento>& FormasLancamento(int banco);
// The entry a stored caption selects (-1 when none: a Bradesco caption
// without its tab selects nothing).
int IndiceForma(int banco, const std::string& descricao);

// What the choice needs of the title.
struct TContextoForma {
  db::Value titulo;            // SEQUENCIAL_TITULO_PAGAR
  db::Value fornecedor;        // the title's supplier
  std::string observacaoPagFor;  // the title's electronic-payment observation
};

// What the screen does after the choice besides the layout.
struct TResultadoForma {
  bool ativaPix = false;           // the bank's PIX sub-page becomes the active one
  bool escondeCreditoItau = false;  // Itaú's credit sub-page is hidden (the layout shows it again)
};

// Applies entry 'indice' of the bank's list to the row (in insert or edit
// state). Banco do Brasil's mapping does nothing unless the row's paying bank is 1.
TResultadoForma EscolheForma(int banco, int indice, db::DataSet& m, const TContextoForma& c);

// The favoured party's bank a modality row reads when it has none: the one
// stored on the row, else the supplier's, else that of one active account of
// the supplier's entity. Null when the title or its supplier does not exist;
// 0 when none of the three gives a bank.
db::Value BancoFornecedorPadrao(const db::Value& titulo, const db::Value& modalidade);

// The favoured party's person kind a new row starts with: that of the document the row already
// holds (a CNPJ of 14 digits a company, "J"), a person ("F") when it holds none or a CPF.
std::string TipoPessoaFavorecido(const db::DataSet& m);
