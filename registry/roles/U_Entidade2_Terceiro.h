#pragma once
// TF_Entidade2_Terceiro ("Terceiro"): the role screen of a contractor (a driver, a vehicle owner), a
// staff row of TALVO_RH.FUNCIONARIO with TIPO TR of one company, read from the entity detail's
// current entity; the first record without dismissal of the entity is shown. Its save refuses a
// company where the person is an active employee and, for a vehicle owner who already has a staff
// row, a record without the mother's name. Tabs: personal data with photo and signature, documents,
// identification, dependents (the employee's dependent dialog), a gallery of the person's pictures
// (the employee's digital files that are pictures) in two rows of two panels, personal and commercial references
// (TF_Entidade2_Funcionario_Referencias) and the entity's transport-block history.
#include <set>
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

class TF_Entidade2_Terceiro : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Terceiro(ui::Component* owner);
  ~TF_Entidade2_Terceiro() override;

  db::Query qryFuncionario;
  db::UpdateSQL usqlFuncionario;
  db::DataSource dsFuncionario{&qryFuncionario};
  db::Query qryFuncEmpresa;
  db::DataSource dsFuncEmpresa{&qryFuncEmpresa};
  db::Query qryFuncDependente;
  db::DataSource dsFuncDependente{&qryFuncDependente};
  db::Query qryReferencias;
  db::UpdateSQL updReferencias;
  db::DataSource dsReferencias{&qryReferencias};
  db::Query Q_Historico;
  db::DataSource dsHistorico{&Q_Historico};
  db::Query Q_Arquivo;  // the person's pictures among the employee's digital files
  db::UpdateSQL Upd_Arquivo;
  db::DataSource dsArquivo{&Q_Arquivo};

  ui::PageControl* PageControl3;
  ui::TabSheet *tsDadosPessoais, *tsDocumentos, *tsIdentificacao, *tsDependentes, *tsFotos, *tsReferencias, *tsHistorico;
  ui::DBEdit* dbeEmpresa;
  ui::SpeedButton* sbPesquisaEmpresa;
  ui::DBEdit* dbeReferenciaNumerica;
  ui::SpeedButton* sbGeraReferencia;
  ui::DBEdit* dbeNomeMae;
  ui::DBEdit* dbePisPasep;
  ui::DBCheckBox* ckbDeficiente;
  ui::DBLookupComboBox* cbTipoDeficiencia;  // the deficiency types 1 to 6 by name
  ui::Image* Foto;
  ui::Image* Assinatura;
  ui::GridTableView* DBGrid1;  // dependents
  ui::SpeedButton *sbAddDependente, *sbAltDependente, *sbExcDependente;
  // The gallery: two rows of two panels, each the picture of one file, the current one framed; a page
  // holds four pictures and the arrows turn it.
  static constexpr int kFotosPorPagina = 4;
  ui::Panel* pnlGaleria;
  ui::Image* imgFotos[kFotosPorPagina];  // imgFoto1 to imgFoto4, by row then column
  ui::SpeedButton *sbFotosAnteriores, *sbFotosSeguintes;
  ui::Label* lbPaginaFotos;  // "5 a 7 de 7"
  ui::SpeedButton *B_AdicionaArquivo, *B_ExcluiArquivo;
  ui::GridTableView* dbgReferencias;
  ui::SpeedButton *sbAddReferencia, *sbAltReferencia, *sbExcReferencia;
  ui::DBText* lbSituacaoBloqueio;
  ui::GridTableView* dbgHistorico;

  // Opens the entity's contractor records (0 = any registration number or company).
  void AbreQuery(double idEntidade, double codigoRe, double codigoEmpresa);
  void AtualizaParametros();
  // The save: checks, the record and its role row; true, or raises (EAbort after a message).
  bool GravaTerceiro();
  // A stored record for a child action: inserts one when there is none, saves pending edits.
  bool Assegura();
  void AtualizaGridEmpresa(double sequencial);
  void AtualizaGridDependente(double idDependente);
  // The record's company lines (the history grid's menu): the company-line dialog, or the current
  // line deleted after the question.
  void AdicionaEmpresa();
  void ExcluiEmpresa();
  void AbreReferencias();
  void AbreFotos();
  // The smallest numeric reference no staff row uses (1 on an empty table).
  static int ProximaReferenciaNumerica();
  bool Editando() const;
  void Edita();
  db::Field& F(const char* campo) { return qryFuncionario.FieldByName(campo); }

  void FormShow(ui::Component* sender);
  void FormCloseQuery(ui::Component* sender, bool& canClose);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void B_GravaClick(ui::Component* sender);
  void PageControl3Change(ui::Component* sender);
  void dbeEmpresaExit(ui::Component* sender);
  void sbGeraReferenciaClick(ui::Component* sender);
  void FotoDblClick(ui::Component* sender);
  void AssinaturaDblClick(ui::Component* sender);
  void CarregaFoto();
  void sbAddDependenteClick(ui::Component* sender);
  void sbAltDependenteClick(ui::Component* sender);
  void sbExcDependenteClick(ui::Component* sender);
  void B_AdicionaArquivoClick(ui::Component* sender);
  void B_ExcluiArquivoClick(ui::Component* sender);
  // Paints the page of the current picture (decoding its pictures when the page or the list changed)
  // and frames the current one.
  void AbreFotoAtual();
  // The record shown in the first panel (0-based).
  int PrimeiraFotoDaPagina() const;
  // A click on a panel makes its picture current (an empty panel does nothing); a page turn moves the
  // current picture by a page, within the list.
  void SelecionaFoto(int painel);
  void ViraPaginaFotos(int paginas);
  // The current picture to the clipboard (false without one); the clipboard's picture stored as a new
  // one; the current one written to a file the user chooses.
  bool CopiaFoto();
  void ColaFoto();
  void SalvaFoto();
  void sbAddReferenciaClick(ui::Component* sender);
  void sbAltReferenciaClick(ui::Component* sender);
  void sbExcReferenciaClick(ui::Component* sender);

private:
  void CriaTela();
  void MontaAtualizacao();
  void NovoRegistro(db::DataSet& ds);
  void AntesDeGravar(db::DataSet& ds);
  void LeFpasEmpresa();
  void Para(ui::Control* foco, const std::string& texto, bool informacao = true);
  void Habilita();
  // An inactive entity: every input control disabled or read-only, "Sair" and the gallery's page turns
  // left enabled.
  void SomenteLeitura();
  int paginaPintada_ = -1;  // the page whose pictures the panels hold, -1 after a re-read
};

extern TF_Entidade2_Terceiro* F_Entidade2_Terceiro;

// "Detalhes da Referência": one reference of the contractor screen's qryReferencias.
class TF_Entidade2_Funcionario_Referencias : public TF_DetailGrid5 {
public:
  explicit TF_Entidade2_Funcionario_Referencias(ui::Component* owner);
  ~TF_Entidade2_Funcionario_Referencias() override;
  db::DataSource dsReferencias;
  ui::DBEdit* edtNome;
  ui::DBRadioGroup* rgReferencia;
  ui::DBMemo* mmObservacao;
};

extern TF_Entidade2_Funcionario_Referencias* F_Entidade2_Funcionario_Referencias;
