#pragma once
// What the three XML import screens share: the layout over one import model (header, the banded item
// grid, related documents, payable titles, cost distribution and, on the NF-e 4.00 screen, the
// groups at the top right), the show step that loads the model, and the opening at the interface
// the intake pages drive. The generation of the model decides the bands, columns and groups; the
// legacy screen (NF-e 2.00, CT-e 1.04) puts its items on the page control pgcItens, beside the
// chosen orders' items, and has no cost distribution.
#include <memory>
#include <string>

#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos.h"

namespace compras {

class TelaImportacaoXml : public TF_DetailGrid5 {
public:
  TelaImportacaoXml(ui::Component* owner, ImportacaoXml::Geracao geracao, std::string_view nome);

  ImportacaoXml modelo;

  // Base show step, the load of the generation, the not-found notices hidden, then the controls
  // show the model.
  void FormShow(ui::Component* sender);
  // "&Importar" ("&Grava" on the legacy screen): the save, then the screen closes.
  void B_GravaClick(ui::Component* sender);
  // The controls take the model's values (captions, dates, category, visibility).
  void MostraModelo();
  // The model takes what the clerk typed (entry date, emission date, category).
  void LeControles();

  db::DataSource DS_RxMemoryData{&modelo.RxMemoryData};
  db::DataSource DS_RxMTitulos{&modelo.RxMTitulos};
  db::DataSource DS_RxMemoryDocRelacionados{&modelo.RxMemoryDocRelacionados};
  db::DataSource DS_RxMDistribuicaoCusto{&modelo.RxMDistribuicaoCusto};
  db::DataSource DS_RxMemoryOrdemCompra{&modelo.RxMemoryOrdemCompra};
  db::DataSource DS_RxMemoryBO{&modelo.RxMemoryBO};
  db::DataSource DS_RxMemoryOcAnimais{&modelo.RxMemoryOcAnimais};

  // Header.
  ui::Panel* Panel_Dados;
  ui::Label* L_Documento;
  ui::Label* L_Remetente;
  ui::Label* L_Valor;
  ui::DateEdit* edt_DataEmi;
  ui::DateEdit* edt_Data;
  ui::NumberEdit* edt_CategoriaEntrada;
  ui::SpeedButton* b_Pesquisa;
  ui::Label* lblCategoria;
  ui::Label* lbPreenchimento;
  ui::Label* lblAgruparQtde;
  ui::Button* btnPreview;
  // NF-e 3.10 screen: the purchase-order memo in the header.
  ui::Memo* Memo_OrdemCompra = nullptr;
  ui::Button* B_OrdemCompra = nullptr;
  ui::Button* B_LimpaOC = nullptr;
  ui::Label* lblOrdemCompra = nullptr;

  // NF-e 4.00 screen: the groups at the top right, hidden at start.
  ui::Panel* pnTopoDireito = nullptr;
  ui::GroupBox* gbBoletimOcorrencia = nullptr;
  ui::GridTableView* cxGridBO = nullptr;
  ui::GroupBox* GRB_RegraFinanceira = nullptr;
  ui::RadioGroup* cxDB_RegraFinanceira = nullptr;
  ui::GroupBox* gbOrdemCompra = nullptr;
  ui::GridTableView* cxGridOrdemCompra = nullptr;
  ui::GroupBox* gbOrdemCompraAnimais = nullptr;
  ui::GridTableView* cxGridOcAnimais = nullptr;
  ui::GroupBox* gbContratoDespesas = nullptr;
  ui::Edit* edtContrato = nullptr;
  ui::Label* txtContrato = nullptr;
  ui::Edit* edtParcela = nullptr;
  ui::Label* txtValor = nullptr;
  ui::DateEdit* edtDataVencimento = nullptr;

  // Items.
  ui::GridBandedTableView* cxGrid1DBBandedTableView1;
  ui::SpeedButton* btnVisualizaRegrasImpostos;
  // Legacy screen: "Itens Nota" (the item grid) and, NF-e only, "Itens Compra" (the chosen orders'
  // items, qryItensCompra).
  ui::PageControl* pgcItens = nullptr;
  ui::TabSheet* tsItensNota = nullptr;
  ui::TabSheet* tsItensCompra = nullptr;
  ui::GridTableView* cxGridItensCompra = nullptr;
  db::DataSource DS_qryItensCompra{&modelo.qryItensCompra};
  // The legacy screen's species: the load's TipoDocumentoXML, or the opener's nEspecie before it.
  bool NFeLegado() const;

  // Lower part.
  ui::Panel* pnlVencimentos;
  ui::GroupBox* grpDocReferenciados;
  ui::GridTableView* cxGrid3;
  ui::Panel* pnlDocRefNaoEncontrado;
  ui::Panel* pnlDocRefNaoEncontradoSaida;
  ui::GroupBox* grpTituloPagar;
  ui::GridTableView* cxGrid2;
  ui::Panel* pTituloPagar;
  ui::SpeedButton* sbInserirTitulo;
  ui::SpeedButton* sbExcluirTitulo;
  ui::GroupBox* GBDistribuicao = nullptr;  // none on the legacy screen
  ui::GridTableView* cxGrid5 = nullptr;
  ui::Panel* pnlGerandoNota;

  // --- the steps after the load, each wired by its Liga* from the constructor ---------------------
  // Entry category (U_ImportacaoXmlTelaCategoria.cpp): the exit of the category edit, its lookup
  // (button and F3), the entry date's change; MostraCategoria shows the groups the category leaves.
  void edt_CategoriaEntradaExit(ui::Component* sender);
  void b_PesquisaClick(ui::Component* sender);
  void edt_DataChange(ui::Component* sender);
  void MostraCategoria();
  void LigaCategoria();
  // Item grid (U_ImportacaoXmlTelaGrade.cpp): F3 in the grid's editors, the columns as the model
  // leaves them (MostraGrade).
  void cxGrid1DBBandedTableView1EditKeyDown(int key);
  void MostraGrade();
  void LigaGrade();
  // The rules applied to the current item (U_ImportacaoXmlTelaRegras.cpp).
  void btnVisualizaRegrasImpostosClick(ui::Component* sender);
  void LigaRegras();
  // The material column's check and the distribution panel (U_ImportacaoXmlTelaMaterial.cpp).
  void LigaMaterial();
  // GBDistribuicao and its grid's filter as the model leaves them.
  void MostraDistribuicao();
  // The "% Redução" column's check (U_ImportacaoXmlTelaSituacoes.cpp).
  void LigaSituacoes();

  // Purchase orders (U_ImportacaoXmlTelaOrdens.cpp): the order group's buttons (V3), B_OrdemCompra
  // and B_LimpaOC beside the memo (V2).
  void LigaOrdens();
  void MostraOrdens();
  ui::SpeedButton* b_add_ordem = nullptr;
  ui::SpeedButton* b_exclui_ordem = nullptr;
  // Payable titles (U_ImportacaoXmlTelaTitulos.cpp): the buttons, the grid's menu, F3, colours and
  // the edit refusal of advance rows, the related-document marks.
  void LigaTitulos();
  void MostraTitulos();
  // The titles grid's menu: "&Adiciona" (Insert) and "&Exclui" (Ctrl+Delete) run the buttons' work
  // also while the buttons are disabled; "&Modifica" stays hidden.
  ui::PopupMenu* PopupTitulos = nullptr;
  ui::MenuItem* AdicionaTitulo1 = nullptr;
  ui::MenuItem* ExcluiTitulo1 = nullptr;
  ui::MenuItem* ModificaTitulo1 = nullptr;
  // Cost distribution (U_ImportacaoXmlTelaDistribuicao.cpp): its buttons, lookups and F3.
  void LigaDistribuicao();
  // "Inclui Distribuição Financeira": a row for the current item, the focus on its account;
  // "Exclui Distribuição Financeira": the current row.
  void BIncluirDistribuicaoClick(ui::Component* sender);
  void BExcluirDistribuicaoClick(ui::Component* sender);
  ui::SpeedButton* BIncluirDistribuicao = nullptr;
  ui::SpeedButton* BExcluirDistribuicao = nullptr;
  // Occurrence reports, cattle orders, expense contract (U_ImportacaoXmlTelaVinculos.cpp).
  void LigaVinculos();
  void MostraVinculos();
  // The groups' buttons (created by LigaVinculos) and the contract boxes' exits.
  ui::SpeedButton* btnAdicionaBO = nullptr;
  ui::SpeedButton* btnExcluiBO = nullptr;
  ui::SpeedButton* btnAdicionaOcAnimais = nullptr;
  ui::SpeedButton* btnExcluiOcAnimais = nullptr;
  ui::SpeedButton* btnContrato = nullptr;
  ui::SpeedButton* btnParcela = nullptr;
  void edtContratoExit(ui::Component* sender);
  void edtParcelaExit(ui::Component* sender);
  void edtDataVencimentoExit(ui::Component* sender);
  // "&DANFE" and "&Imprimir Divergencias" (U_ImportacaoXmlTelaComandos.cpp).
  void LigaComandos();
  void btnPreviewClick(ui::Component* sender);
  // "&Importar" (U_ImportacaoXmlTelaGravacao.cpp).
  void LigaGravacao();

  // Closing (Sair, Esc, the window's close) with the clerk's work on the items asks first; the
  // close after the save, or one the model asks for, does not.
  void FechaSemPergunta();
  static const char* const kSairSemImportar;

private:
  void CriaCabecalho();
  void LigaFechamento();
  bool trabalho_ = false;     // an item row was written since the screen was shown
  bool semPergunta_ = false;
  void CriaGruposDireita();
  void CriaGradeItens();
  void CriaGradeItensV1();
  void CriaParteInferior();
  void MostraModeloV1();
};

// The opening the intake pages drive (CriaImportacaoXmlV3 / CriaImportacaoXmlV2): creates the screen
// with the owner, hands the caller's values to its model before reading and before showing, and
// releases the screen with itself.
template <class Tela>
std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> AbreImportacaoXml(ui::Component* owner);

class AberturaImportacaoXml : public TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo {
public:
  explicit AberturaImportacaoXml(TelaImportacaoXml* tela) : tela_(tela) {}
  ~AberturaImportacaoXml() override;
  void CarregaXML(const std::string& texto) override;
  void ExecutaWS(const std::string& especie) override;
  int ShowModal() override;
  TelaImportacaoXml* Tela() const { return tela_; }

private:
  void Entrega();
  TelaImportacaoXml* tela_;
};

template <class Tela>
std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> AbreImportacaoXml(ui::Component* owner) {
  return std::make_unique<AberturaImportacaoXml>(ui::Form::Create<Tela>(owner));
}

}  // namespace compras
