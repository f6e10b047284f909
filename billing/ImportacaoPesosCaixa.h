#pragma once
// The weighing station's box files of a load list's orders: one fixed-width
// text file per order ("000123.EXP"), one weighed box per line, each box
// becoming a lot of its order item. The folder is the deployment setting
// "pastaPesosCaixa" (the temporary folder without it).
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/Value.h"

namespace db {
class Connection;
}

// One line of a box file, cut by position.
struct TCaixaPesada {
  double pedido = 0;
  std::string numeroCaixa;    // 11 characters
  std::string idLote;         // the box's bar-code text
  std::string codigoProduto;  // as read ("0123")
  double peso = 0, pesoEmbalagem = 0, quantidade = 0;
  double dataProducao = 0;    // date and time
};

// A line that cannot be read; the text says what is wrong with it.
class ELinhaCaixaInvalida : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Cuts and converts a line; numbers are read with "," as decimal separator
// whatever the process's locale.
TCaixaPesada LeLinhaCaixa(const std::string& linha);

std::string PastaPesosCaixa();
// "<folder>/000123.EXP".
std::string ArquivoPesosPedido(const std::string& pasta, double pedido);
// "000123.EXP".
std::string NomeArquivoPesosPedido(double pedido);

struct TResultadoImportacaoPesos {
  int importadas = 0;  // lots inserted
  int ignoradas = 0;   // boxes already stored as lots of their item
};

// Imports the files of the orders (all or none, in one transaction on the
// connection): refuses a missing file, an unreadable line, a line of another
// order and a product the order does not have, naming file and line; skips
// boxes stored before; then marks every item of each order expedited and
// lets the package derive its quantities from its lots. 'agora' is the
// movement date of the lots; 'etapa', when given, hears the stage that
// begins ("Atualizando dados nos pedidos..." once the files are read).
TResultadoImportacaoPesos ImportaPesosCaixa(db::Connection& c, const std::vector<double>& pedidos,
                                            const std::string& pasta, double agora,
                                            const std::function<void(const std::string&)>& etapa = {});
