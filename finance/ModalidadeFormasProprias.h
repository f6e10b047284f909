#pragma once
// The kind lists of the older Bradesco page (bank 237 whose electronic-payment
// layout is not "CNAB 240") and of the HSBC page (399). Unlike the other
// fixed lists, an entry lays its page out itself: which sub-page shows, its
// caption and the fields typed or locked, with the defaults of the kind.
#include <string>
#include <vector>

#include "finance/ModalidadeFormas.h"
#include "finance/ModalidadeLayout.h"
#include "platform/db/DataSet.h"

const std::vector<TFormaLancamento>& FormasBradescoAntigo();
const std::vector<TFormaLancamento>& FormasHsbc();

// What the page does besides the layout.
struct TLayoutFormaPropria {
  TLayoutModalidade l;
  std::string saidaBanco;        // the bank edit whose exit runs ("" none)
  bool cliqueTipoDocTed = false;  // the older Bradesco "Tipo DOC/TED" click runs
};

// The page laid out for the kind 'codigo'. Chosen by the clerk (abertura false) the entry writes
// its code and defaults into the row in edit or insert state; as the dialog opens on the stored
// kind (abertura true) it writes no code, and of the defaults only those of the older Bradesco
// credit (document type and instruction).
TLayoutFormaPropria LayoutBradescoAntigo(const std::string& codigo, db::DataSet& m, bool abertura);
TLayoutFormaPropria LayoutHsbc(const std::string& codigo, db::DataSet& m, bool abertura);
