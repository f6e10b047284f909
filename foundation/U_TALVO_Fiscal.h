#pragma once
// Global routines of U_TALVO for one item of a purchase (inbound) invoice:
// its share of the invoice discount and accessory expenses and its ICMS base
// and value, with the ERP's rounding (two decimals, halves to even).
#include <string>

#include "platform/db/Value.h"

// Arguments in the order the item screen and the XML import pass them; the
// references are read and written back. With the apportion flag, an item whose
// stored shares lack the invoice's remainder is reported in *itemDesatualizado
// (see RateiaDescontoDespesasItem).
void CalculaImpostosItemEntrada(double& aliquotaIcms, double& reducaoBase, double& baseIcms,
                                double descontoNota, double valorMercadoria, double totalNota,
                                double despesasNota, double freteItem, double ipiNaBase, int tipoTributacao,
                                int rateiaSobra, double& descontoItem, double& despesasItem, double& valorIcms,
                                int recalculaBase, int calculaValor, double notaEntrada, double itemEntrada,
                                int descontoForaDaBase, int mantemBaseInformada, double diferimento,
                                const db::Value& descontoProprioItem, int modalidadeBase, double valorPauta,
                                double* itemDesatualizado = nullptr);

// Puts the invoice's rounding remainder of the discount and expense shares on
// its largest item. The shares of every item follow from the items' values
// alone, so the result does not depend on the order the items were saved in:
//   - each item's share is its proportional share rounded (halves to even),
//     computed from the item's value, never from shares stored earlier;
//   - the largest item (greatest value; on a tie the smallest item key; this
//     item counts with its gross value) takes the invoice figure minus the
//     rounded shares of all the other items;
//   - only once the items' values make up the invoice total (to the cent):
//     before that the difference is not a rounding remainder and nobody takes it.
// Nothing is written. When this item completes the invoice and another item is
// the largest, that item's stored shares may lack the remainder (it was saved
// before the invoice was complete): its key goes to *itemDesatualizado (0
// otherwise) and the caller recalculates and saves it like any other item.
// totalNota is the invoice's products plus services, as in the share formula.
void RateiaDescontoDespesasItem(double& descontoItem, double& despesasItem, double notaEntrada, double itemEntrada,
                                double despesasNota, double descontoNota, double valorBrutoItem, double totalNota,
                                double* itemDesatualizado = nullptr);

// The nature's ST/DIEF operation for the nature whose type is in the list
// ("'FE','DE'": quoted codes): operacao_st_dief_sem when the tax value is 0,
// else operacao_st_dief; Null when there is none. The codes are bound as
// parameters, never pasted into the statement.
void OperacaoStDief(const std::string& tiposNatureza, db::Value& resultado, double valorImposto,
                    const std::string& naturezaOperacao);
