#pragma once
// The statements of the price list, the table price, the stock and quota
// functions, the average box weight and the item commission: shared by the
// routines the embedded database runs and their server versions, so both
// read the same rows by the same rules (README.md, "Item detail").
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

// TALVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO: its fifteen arguments, its columns, its one row.
const std::vector<std::string>& ArgumentosPplTabelaPreco();
const std::vector<std::string>& ColunasPplTabelaPreco();
const char* SqlPplTabelaPreco();
// TALVO_VEN.PKG_TABELA_PRECO.PRECOS_MINIMOS_PEDIDO: PPL_TABELA_PRECO's PRECO_MINIMO of every item of an
// order in one statement over its items (each item's own table, else the order's).
const std::vector<std::string>& ArgumentosPrecosMinimosPedido();
const std::vector<std::string>& ColunasPrecosMinimosPedido();
const char* SqlPrecosMinimosPedido();
// TALVO_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA(tabela, produto, linha, condicao, cliente, regiao).
const char* SqlValorUnitarioTabela();
// The minimum price of a product in a table (PRECO_MINIMO): arguments SEQ_TABELA_PRECO, SEQ_PRODUTO, SEQ_CONDICAO_PAGAMENTO.
const char* SqlPrecoMinimo();

// TALVO_MAT.PKG_SALDO_ESTOQUE: production stock (version 1) and commercial stock (version 2).
const std::vector<std::string>& ArgumentosSaldoDisponivel();
const std::vector<std::string>& ColunasSaldoDisponivel();
const std::string& SqlSaldoDisponivel();
const std::vector<std::string>& ArgumentosSaldoComercialDisponivel();
const std::vector<std::string>& ColunasSaldoComercialDisponivel();
const std::string& SqlSaldoComercialDisponivel();
// TALVO_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA(empresa, produto, regiao, setor, data, campanha).
const char* SqlEstoqueDisponivelCota();
// TALVO_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO(produto, empresa, data, almoxarifado).
const std::string& SqlPesoMedio();
// TALVO_VEN.PKG_PEDIDO.COMISSAO(pedido, produto, tabela).
const char* SqlComissaoItem();

// The rows of a statement whose binds are named as the function's arguments, its first columns.
db::TableRows LinhasDaConsulta(db::Connection& c, const std::string& sql, const std::vector<std::string>& nomes,
                               const std::vector<db::Value>& valores, size_t colunas);

}  // namespace database::packages
