#pragma once
// TF_NotaEntradaDetalheItemAdicao_Novo "Adição": one addition of an item's import declaration — its
// number, the manufacturer (a supplier, kept by its entity) and the discount — edited on the item
// screen's Q_Adicao (NovoRegistro, AlteraRegistro, ExcluiRegistro). One instance, created by the item
// screen when it first needs it and kept while the screen lives.
#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_NotaEntradaDetalheItemAdicao_Novo : public TF_DetailGrid5 {
public:
  explicit TF_NotaEntradaDetalheItemAdicao_Novo(ui::Component* owner);

  ui::DBEdit* DBEdit1;             // NUMERO_ADICAO
  ui::DBEdit* DBEdtCodFabricante;  // CODIGO_FORNECEDOR
  ui::SpeedButton* B_CodFabricante;
  ui::DBEdit* DBTxtEsportador;  // RAZAO_SOCIAL_FABRICANTE
  ui::DBEdit* DBEdit3;          // DESCONTO
  db::DataSource DS_Adicao;

  // Binds the inputs to the item screen's additions.
  void Liga(db::DataSet* adicoes);
  void B_CodFabricanteClick(ui::Component* sender);
  // The active supplier of the typed code: its name and entity, both cleared when there is none.
  void DBEdtCodFabricanteExit(ui::Component* sender);
};

extern TF_NotaEntradaDetalheItemAdicao_Novo* F_NotaEntradaDetalheItemAdicao_Novo;
