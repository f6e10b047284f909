#pragma once
// TF_PropriedadeRuralDetalhe ("Propriedade Rural"): one rural property of the
// client's entity, a row of the client form's Q_Propriedade: address and
// registry office, technical data, the people who run it, and its child lists
// (lease contracts, registrations, crops, plots, partners), each edited in its
// own dialog. A child is added only to a stored property: a new property is
// stored first.
#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

class TF_PropriedadeRuralDetalheMatricula;
class TF_PropriedadeRuralSocioDetalhe;
class TF_PropriedadeRuralDetalheArrendatario;
class TF_PropriedadeRuralCulturaDetalhe;
class TF_PropriedadeRuralTalhaoDetalhe;

class TF_PropriedadeRuralDetalhe : public TF_DetailGrid5 {
public:
  explicit TF_PropriedadeRuralDetalhe(ui::Component* owner);
  ~TF_PropriedadeRuralDetalhe() override;
  void Liga(db::Query& q);

  db::DataSource DS_Propriedade;
  // Child lists, read for the property's id.
  db::Query Q_Matricula, Q_Socios, Q_Arrendatario, Q_CulturaSafra, Q_Talhao;
  db::UpdateSQL UPD_Matricula, UPD_Socios, UPD_Arrendatario, UPD_CulturaSafra, UPD_Talhao;
  db::DataSource DS_Matricula{&Q_Matricula}, DS_Socios{&Q_Socios}, DS_Arrendatario{&Q_Arrendatario},
      DS_CulturaSafra{&Q_CulturaSafra}, DS_Talhao{&Q_Talhao};

  ui::DBEdit* edtCodigo;
  ui::DBEdit* edtNome;
  ui::PageControl* PageControl1;
  ui::TabSheet* tsGeral;
  ui::TabSheet* tsDadosTecnicos;
  ui::TabSheet* tsArrendatario;
  ui::TabSheet* tsMatriculas;
  ui::TabSheet* tsCultura;
  ui::TabSheet* tsTalhao;
  ui::TabSheet* tsProfissionais;
  ui::TabSheet* tsSocios;
  ui::DBEdit* DBEdit7;  // postal code
  ui::SpeedButton* b_cep;
  ui::DBEdit* edtUF;
  ui::SpeedButton* b_UF;
  ui::DBEdit* edtUFCartorio;
  ui::SpeedButton* b_UFCartorio;
  ui::DBEdit* edtUnidadeArea;
  ui::SpeedButton* b_UnidadeArea;
  ui::DBEdit* edtUnidadeProducao;
  ui::SpeedButton* b_UnidadeProducao;
  ui::DBRadioGroup* rgTipoPosse;
  ui::Label* lbPostoColeta;
  ui::DBEdit* edtPostoColeta;
  ui::SpeedButton* b_posto_coleta;
  ui::DBText* lbNomePosto;
  struct Lista {
    ui::GridTableView* grade;
    ui::SpeedButton* adiciona;
    ui::SpeedButton* modifica;
    ui::SpeedButton* exclui;
  };
  Lista Matriculas, Socios, Arrendatarios, Culturas, Talhoes;

  TF_PropriedadeRuralDetalheMatricula* F_Matricula = nullptr;
  TF_PropriedadeRuralSocioDetalhe* F_Socio = nullptr;
  TF_PropriedadeRuralDetalheArrendatario* F_Arrendatario = nullptr;
  TF_PropriedadeRuralCulturaDetalhe* F_Cultura = nullptr;
  TF_PropriedadeRuralTalhaoDetalhe* F_Talhao = nullptr;

  void FormShow(ui::Component* sender);
  void rgTipoPosseClick(ui::Component* sender);
  void DBEdit7Exit(ui::Component* sender);
  // Reopens the child lists for the property's id.
  void AbreFilhos();
  // Stores the property (post, apply, commit) and puts it back into edit;
  // `tambemAlterada`: also a property being changed, not only a new one.
  void GravaPropriedade(bool tambemAlterada);
};
