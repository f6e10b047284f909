#pragma once
// The child dialogs of the rural-property dialog, each editing one row of a
// query of that dialog: registration (TF_PropriedadeRuralDetalheMatricula),
// partner (TF_PropriedadeRuralSocioDetalhe), lease contract
// (TF_PropriedadeRuralDetalheArrendatario), crop (TF_PropriedadeRuralCulturaDetalhe)
// and plot (TF_PropriedadeRuralTalhaoDetalhe). Crops and plots are typed by
// the codes of crops, varieties and units; the descriptions follow each code.
#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_PropriedadeRuralDetalheMatricula : public TF_DetailGrid5 {
public:
  explicit TF_PropriedadeRuralDetalheMatricula(ui::Component* owner);
  void Liga(db::Query& q);
  db::DataSource DS;
  ui::DBEdit* DBEdit1;  // registration number
  ui::DBEdit* DBEdit2;  // planted area
  ui::DBEdit* DBEdit3;  // total area
};

class TF_PropriedadeRuralSocioDetalhe : public TF_DetailGrid5 {
public:
  explicit TF_PropriedadeRuralSocioDetalhe(ui::Component* owner);
  void Liga(db::Query& q);
  db::DataSource DS;
  ui::DBEdit* DBEdit1;  // name
  ui::DBEdit* DBEdit2;  // document
  ui::DBEdit* DBEdit3;  // share of the capital
};

class TF_PropriedadeRuralDetalheArrendatario : public TF_DetailGrid5 {
public:
  explicit TF_PropriedadeRuralDetalheArrendatario(ui::Component* owner);
  void Liga(db::Query& q);
  db::DataSource DS;
  ui::DBEdit* DBEdit1;  // validity in months
  ui::DBDateEdit* DBDateEdit1;
  ui::DBEdit* DBEdit2;  // registration number
  ui::DBEdit* DBEdit3;  // landowner
  ui::DBEdit* DBEdit4;  // contract value
  void DBEdit1Exit(ui::Component* sender);
  // The due date of a contract valid for `meses` calendar months from `hoje`
  // (the day is kept; a month that lacks it ends the contract on its last day).
  static db::TDateTime Vencimento(db::TDateTime hoje, int meses);
};

// A code edit with its search button and the description beside it.
struct CodigoDescrito {
  ui::DBEdit* edit = nullptr;
  ui::SpeedButton* botao = nullptr;
  ui::DBText* descricao = nullptr;
};

class TF_PropriedadeRuralCulturaDetalhe : public TF_DetailGrid5 {
public:
  explicit TF_PropriedadeRuralCulturaDetalhe(ui::Component* owner);
  void Liga(db::Query& q);
  db::DataSource DS;
  CodigoDescrito Cultura, Variedade, UnidadePlantio, UnidadeProdutividade;
  ui::DBRadioGroup* rgPeriodo;
  ui::DBEdit* edtAreaPlantio;
  ui::DBEdit* edtProdutividade;
};

class TF_PropriedadeRuralTalhaoDetalhe : public TF_DetailGrid5 {
public:
  explicit TF_PropriedadeRuralTalhaoDetalhe(ui::Component* owner);
  void Liga(db::Query& q);
  db::DataSource DS;
  ui::DBEdit* edtNome;
  ui::DBEdit* edtArea;
  ui::DBEdit* edtCoordenada;
  CodigoDescrito UnidadeArea, CulturaAnterior, CulturaAtual, VariedadeAnterior, VariedadeAtual;
};

// The description of a crop, variety or unit code ("" when none matches).
namespace propriedade_rural {
enum class Cadastro { Cultura, Variedade, Unidade };
db::Value Descricao(Cadastro c, const db::Value& codigo);
}  // namespace propriedade_rural
