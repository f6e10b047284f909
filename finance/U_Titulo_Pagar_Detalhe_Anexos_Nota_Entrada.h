#pragma once
// TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada: the files of one purchase
// invoice and of its titles to pay, read-only; a file opens from a folder of
// its own through the desktop. Made for each view and released after it.
#include "foundation/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"

class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form5 {
public:
  explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(ui::Component* owner);

  // Parameter :SEQUENCIAL_NOTA_ENTRADA; TIPO "N" the invoice's, "T" a title's (ID_ANEXO the row).
  db::Query Q_NotaEntradaAnexos;
  db::DataSource DS_NotaEntradaAnexos{&Q_NotaEntradaAnexos};
  ui::DBGrid* cxGridAnexos;

  // Writes the current file out and has the desktop open it.
  void AbreAnexo();
};
