#pragma once
// The differential rate (DIFAL) of a purchase-invoice item: the calculation form chosen from the
// entry-tax rules, the fiscal classification and the supplier; the rate difference, base and value
// of the ICMS tab (from TALVO_MAT.PKG_ITEM_ENTRADA) and the destination share, origin share and
// poverty fund of the "DIFAL" tab. The routines act on the item row the screen edits and on the
// invoice's row; they show no message.
#include <string>

#include "platform/db/DataSet.h"
#include "platform/db/Value.h"

// The calculation form of the DIFAL: "U" single base, any other value (also empty) double base.
// Candidates by priority: the entry-tax ICMS rules of the states, category and date (only while the
// automatic entry taxes are on), the more of establishment nature, framing and classification they
// name the earlier; the material's classification with its own DIFAL rule; the supplier's form.
// Without any candidate "U". A key of 0 or empty, in the rule or as argument, matches anything.
std::string FormaCalculoDifal(const std::string& situacaoIcms, const std::string& ufOrigem, const std::string& ufDestino,
                              double fornecedor, double material, double categoria, double naturezaEstabelecimento,
                              double enquadramento, double classificacaoFiscal, const std::string& cfop,
                              double dataEntrada);
// The absolute difference of two rates, null as 0 (computed by the database).
double DiferencialAliquota(const db::Value& aliquotaInterna, const db::Value& aliquotaOrigem);
// The DIFAL base and value of the database package; 0 when it gives no row.
double BaseDiferencialAliquota(const std::string& forma, double valorMercadoria, double diferencial,
                               double aliquotaOrigem, double aliquotaInterna, int liberaBase, double baseDigitada);
double ValorDiferencialAliquota(const std::string& forma, double valorMercadoria, double base, double diferencial,
                                double aliquotaInterna, double aliquotaOrigem);
struct BaseValorDifal {
  double valor = 0, base = 0;
};
BaseValorDifal CalculaBaseValorDiferencialAliquota(const std::string& forma, double valorMercadoria,
                                                   double diferencial, double aliquotaOrigem, double aliquotaInterna,
                                                   int liberaBase, double baseDigitada);

// The form of the item on its invoice (the item's situation, material, classification and CFOP; the
// invoice's states, supplier, category, establishment nature, framing and entry date).
std::string FormaCalculoDifalItem(const db::DataSet& item, const db::DataSet& nota);
// The ICMS tab's DIFAL of the item: the form (the stored one when the category asks for an
// occurrence report, else chosen again and stored), then, for an item with a merchandise value, the
// base (kept when released) and the value over the item's ICMS base.
void CalculaDiferencialAliquota(db::DataSet& item, const db::DataSet& nota, int solicitaBoletimOcorrencia);
// DIFERENCIAL_ALIQUOTA from the internal and the origin rates; false (nothing done) for an invoice
// in a closed situation or an item not being edited.
bool AtualizaDiferencialAliquota(db::DataSet& item, const db::DataSet& nota);
// CalculaDiferencialAliquota for an item with its material, classification, CFOP and ICMS situation
// (each not blank); nothing for a closed invoice or an item not being edited.
void RecalculaDifalItemCompleto(db::DataSet& item, const db::DataSet& nota, int solicitaBoletimOcorrencia);

// What the "DIFAL" tab's computation did.
enum class ResultadoDifal {
  Calculado,             // the shares computed (or left, for an item without merchandise value)
  Zerado,                // no interstate rate or share: the values are 0
  SemAliquotaDestino,    // no destination rate: the values are 0 and the clerk is told
};
// The "DIFAL" tab: the destination and origin shares and the poverty fund of the item over its ICMS
// base. The share defaults to 100 and the fund to 0. The fund is a share of the DIFAL base in both
// forms. The form is stored at the end, also when a database call fails.
ResultadoDifal CalculaDifal(db::DataSet& item, const db::DataSet& nota, int solicitaBoletimOcorrencia);
