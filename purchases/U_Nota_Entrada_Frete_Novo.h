#pragma once
// TF_Nota_Entrada_Frete_Novo "Rateio de Frete": one freight link of the header form's freight
// bill (the purchase invoice whose freight it carries), typed as the supplier and the invoice's
// number; the number is turned into the invoice's key at the save, asking which invoice when the
// supplier has several with that number.
#include "foundation/C_DetailGrid2.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Nota_Entrada_Frete_Novo : public TF_DetailGrid2 {
public:
  explicit TF_Nota_Entrada_Frete_Novo(ui::Component* owner);

  ui::DBEdit* DBEdit1;  // supplier
  ui::SpeedButton* b_fornecedor;
  ui::DBEdit* DBEdit_Nota;
  ui::SpeedButton* b_Nota;
  ui::DBEdit* DBEdit_RazaoSocial;

  // Binds the edits to the freight links' dataset.
  void Liga(db::DataSource* fonte);
  void FormShowFrete(ui::Component* sender);
  void DBEdit1Exit(ui::Component* sender);
  // The suppliers' lookup (F3 in the supplier), and the lookup of that supplier's invoices of the
  // freight bill's company, the latest issued first.
  void b_fornecedorClick(ui::Component* sender);
  void b_NotaClick(ui::Component* sender);
  // The key of the invoice of the typed number, supplier and company of the freight bill.
  void ObtemSequencialNota();
  // The key first; a link without an invoice is refused with a message.
  void Grava() override;
};

extern TF_Nota_Entrada_Frete_Novo* F_Nota_Entrada_Frete_Novo;
