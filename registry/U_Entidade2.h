#pragma once
// TF_Entidade2: the registry of persons and companies. Lists entities by role,
// by the active flag and by an optional text condition (always bound), sorts
// by a title, opens the entity detail for a new or an existing entity,
// deletes entities and prints the grid.
#include <string>
#include <vector>

#include "foundation/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

class TF_Entidade2_Detalhe;

// The list's statement as designed: entities with one of the roles :tipo1 …
// :tipo9, or with none when :sem_papel is 1 ("Todas"), active or not by :ativa, then the two marker lines
// where the text condition and the order go.
std::vector<std::string> SqlListaEntidades();

class TF_Entidade2 : public TF_EntryGrid2 {
public:
  explicit TF_Entidade2(ui::Component* owner);
  ~TF_Entidade2() override;

  ui::GroupBox* gbPesquisa;
  ui::Label* lbCampo;
  ui::ComboBox* ComboBox1;
  ui::Label* lbOperador;
  ui::ComboBox* ComboBox2;
  ui::Label* lbConteudo;
  ui::Edit* Word_Search;
  ui::Button* B_Pesquisa;
  // "&Maiúsculas", "Mi&núsculas", "&Idêntico" (RadioMaiuscula, RadioMinuscula, RadioIdentico).
  ui::RadioGroup* rgCaixa;
  ui::RadioGroup* cxRGAtivas;  // "Ativas" / "Inativas"
  ui::GroupBox* gbTipos;       // the role group (its boxes are the user's stored preference)
  ui::CheckBox* ckTodas;
  ui::CheckBox* CheckBox1;  // Assessor Pecuário
  ui::CheckBox* CheckBox2;  // Cliente
  ui::CheckBox* CheckBox3;  // Fornecedor
  ui::CheckBox* CheckBox4;  // Funcionário
  ui::CheckBox* CheckBox5;  // Pecuarista
  ui::CheckBox* CheckBox6;  // Agente
  ui::CheckBox* CheckBox7;  // Transportadora
  ui::CheckBox* CheckBox8;  // Cooperado
  ui::CheckBox* cbxTerceiro;
  ui::DBGrid* ListaEntidades;
  ui::SpeedButton* B_PreCadastro;
  ui::ToolSeparator* SepPreCadastro;
  ui::MenuItem* Pesquisar1;
  ui::MenuItem* PrCadastros1;

  db::Query qryEntidades;
  db::DataSource DS_Entidades{&qryEntidades};
  db::Query Q_Tipo_Entidade;
  db::Query Q_PermissaoUsuario;
  db::Query qryExcluiEntidade;

  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormDestroy(ui::Component* sender);
  void B_PesquisaClick(ui::Component* sender);
  void Atualiza_Grid();
  void TipoClick(ui::Component* sender);
  void ckTodasClick(ui::Component* sender);
  // The comparison of the text condition (operator and parameter); the value,
  // trimmed and, for LIKE, with its wildcards escaped, is bound to :valor.
  std::string Predicado(const std::string& operador, const std::string& valor);
  void ListaEntidadesTitleClick(ui::GridColumn* column);
  void B_NovoClick(ui::Component* sender);
  void B_AlteraClick(ui::Component* sender);
  void B_ExcluiClick(ui::Component* sender);
  void B_PrintClick(ui::Component* sender);
  void B_PreCadastroClick(ui::Component* sender);
  // Opens the detail for the third party role on behalf of a vehicle screen;
  // table holds the driver's CODIGO_FUNCIONARIO, written back afterwards.
  void entidadeTerceiroPeloCadastroVeiculo(const std::string& operacao, db::DataSet& table);

  // The statement as designed (search and sort start from it).
  std::string SQLInicial;
  // The role boxes in the order of the parameters tipo1 … tipo9.
  ui::CheckBox* Caixa(int i) const;

private:
  void AbreDetalhe(double id, bool insere, const std::string& situacao);
  void DefineParametros();
  void AbreTiposEntidade();
  bool ajustando_ = false;
  std::string valorPesquisa_;  // the bound value of the last Predicado
};

extern TF_Entidade2* F_Entidade2;
