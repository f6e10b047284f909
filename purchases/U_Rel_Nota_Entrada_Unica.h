#pragma once
// TF_Rel_Nota_Entrada_Unica ("Nota de Entrada"): asks for the company the
// materials of the purchase invoice on screen go to, then previews or prints
// the single-invoice report for it.
#include "foundation/C_Print_Form.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"

class TF_Rel_Nota_Entrada_Unica : public TF_Print_Form {
public:
  // `nota`: the purchase-invoice header of the screen that opens the dialog.
  TF_Rel_Nota_Entrada_Unica(ui::Component* owner, db::DataSet& nota);

  ui::Edit* NotaEntradaID;  // read-only
  ui::GroupBox* GroupBox1;  // "Empresa"
  ui::Edit* EmpresaOrigemID;
  ui::Edit* EmpresaOrigemRazaoSocial;
  ui::Edit* EmpresaDestinoID;
  ui::SpeedButton* BtnPesquisaEmpresaDestino;
  ui::Edit* EmpresaDestinoRazaoSocial;
  db::Query BuscaEmpresa;  // :CodEmpresa
  bool EmpresaDestinoOK = false;

  db::DataSet& Nota() const { return nota_; }

  void FormShow(ui::Component* sender);
  void BtnPesquisaEmpresaDestinoClick(ui::Component* sender);
  void EmpresaDestinoIDExit(ui::Component* sender);
  void B_VisualizaClick(ui::Component* sender);

private:
  db::DataSet& nota_;
};
