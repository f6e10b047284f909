#pragma once
// What a purchase invoice is tied to besides its orders, read the same way by the invoice's header
// screen and by the XML import: the expense contracts of a supplier with their open instalments,
// and the card test of the return reports tied to an invoice.
#include <string>

namespace db {
class Connection;
}

namespace compras {

// An instalment of a contract is open when it is not settled and no purchase invoice other than
// :NOTA names it as its title; with :NOTA null the title's own invoice is the one that may name it
// (an import has no invoice yet). A contract's pending value is the sum of its open instalments.
//
// The supplier's contracts with a pending value, by number (:FORNECEDOR, :NOTA): columns "Contrato",
// "Descrição", "Tipo", "Descrição Tipo", "Valor Pendente" (formatted).
const char* SqlContratosFornecedor();
// The description of contract :CONTRATO when its pending value is above 0, whatever its supplier;
// null when it has none (:NOTA as above).
const char* SqlDescricaoContrato();
// The open instalments of contract :CONTRATO, newest due date first (:NOTA): columns "Sequencial",
// "Número Título", "Data Vencimento", "Valor" (formatted).
const char* SqlParcelasContrato();
// One open instalment: by its key :TITULO, else (:TITULO null) by :CONTRATO and its number :NUMERO;
// columns key, number, due date, value (:NOTA as above).
const char* SqlParcelaContrato();

// Whether a return report tied to the invoice belongs to a sale order paid by card (charge kind 'CT').
bool BoletimPedidoCartao(db::Connection& base, double sequencialNotaEntrada);

}  // namespace compras
