#pragma once
// The price list of one product for one order, as the item detail proposes a
// price from it and the item save checks the price against it: the row of
// TALVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO, every column 0 without a row.
#include <vector>

#include "platform/db/Value.h"

struct TPrecoTabelaItem {
  bool achou = false;
  double VENDA_LIBERADA = 0, PRECO_FIFO = 0, PRECO_TABELA = 0, PRECO_MINIMO_TABELA = 0, PRECO_MINIMO = 0,
         PRECO_LIBERADO = 0, PRECO_ACORDO = 0, PRECO_PROMOCAO = 0, PRECO_MAXIMO = 0, PESO_MINIMO_NEGOCIADO = 0,
         TABELA_PRECO_BASE = 0, NUMERO_TABELA_BASE = 0, PRECO_BASE = 0;
  // SEQUENCIAL_PRODUTO_BASE is Null: the product is not in the base table.
  bool produtoForaDaBase = true;
};

class TF_DigitacaoPedido;
// A column of the sales parameters of the order's company: the order list's parameter row when
// it has the column, else read for the company.
double ParametroVendaItem(TF_DigitacaoPedido* lista, const db::Value& empresa, const char* coluna);

// The fifteen arguments in the function's order (table, product, company, client, payment
// condition, date, line, region, agent, payment kind, section, weight, planned quantity, item, campaign).
TPrecoTabelaItem AbrePrecoTabelaItem(const std::vector<db::Value>& argumentos);
