#pragma once
// The rules every insert, save and delete of a row of the issued-invoice list
// (F_Nota_Faturada->Q_Nota_Fiscal) runs, whichever form does it: the list's
// own grid, the volumes dialog or the outgoing-invoice editor. The list hooks
// them onto its query when it is created (TF_Nota_Faturada::Regras), so an
// editor only inserts, edits, posts or deletes that query inside its base
// dialog's transaction; the one thing it hands over is the payment-condition
// code it shows (CondicaoDigitada).
//
// Nothing here commits: a save or delete started inside a transaction (the
// record-edit dialogs' Grava and ExcluiRegistro) writes the row, its audit
// row, the load-list items, titles and lots all in that transaction, or none.
#include <functional>
#include <string>

#include "platform/db/DataSet.h"
#include "platform/db/Value.h"

class TF_Nota_Faturada;

class TRegrasNotaFiscal {
public:
  explicit TRegrasNotaFiscal(TF_Nota_Faturada& lista);

  // Hooks AfterInsert, BeforePost, AfterPost, BeforeDelete and AfterDelete
  // of the list's Q_Nota_Fiscal.
  void Instala();

  // The payment-condition code the editor shows (its Edit3); unset or "" when
  // no editor is open.
  std::function<std::string()> CondicaoDigitada;

  // New rows come only through the add command (novo_registro 1): keys,
  // defaults of the load list and, for "FRIG"/"SOAP", the series' next number.
  void AfterInsert(db::DataSet& ds);
  // Collection flags, seal check, payment condition, order of the load list
  // and, for a new "FRIG"/"SOAP" row, the number still free in its series.
  void BeforePost(db::DataSet& ds);
  // Audit row; an invoice without number is deleted again; the cache is
  // written through the update object.
  void AfterPost(db::DataSet& ds);
  // "FRIG"/"SOAP": the load-list items and the receivable titles of the invoice.
  void BeforeDelete(db::DataSet& ds);
  // "FRIG"/"SOAP" merchant or "C"-distribution load list: the invoice's lots are free again.
  void AfterDelete(db::DataSet& ds);

  // The next "FRIG"/"SOAP" number of a series: the highest NOTA_SAIDA of the
  // series over all companies and species, plus 1; 1 when the series has none.
  static double ProximoNumeroSerie(const std::string& serie);

private:
  TF_Nota_Faturada& lista_;
  // The "FRIG"/"SOAP" invoice being deleted, between its two delete steps.
  db::Value chaveExcluida_;
};

// The manual invoice generator's screen while it is open (billing/U_Gera_Nota_Saida):
// with it open an invoice of a distributed load list may be deleted.
class TF_Gera_Nota_Saida;
extern TF_Gera_Nota_Saida* F_Gera_Nota_Saida;
