#pragma once
// TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo "Detalhes Documentos Relacionados": one row
// of the purchase invoice's related documents, one page per kind (incoming invoice, outgoing
// invoice or load list, producer invoice with cattle receipt, producer invoice typed in, CT-e).
// The field exits read the document and remember the related invoice's key for the save step
// of the header form (q_DocumentosRelacionadosBeforePost). Created for each add or change.
#include <string>

#include "foundation/C_DetailGrid5.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo : public TF_DetailGrid5 {
public:
  explicit TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(ui::Component* owner);

  ui::PageControl* pc_Notas;
  ui::TabSheet* ts_nota_entrada;
  ui::TabSheet* ts_nota_saida;
  ui::TabSheet* TabNFP;
  ui::TabSheet* TabNP;
  ui::TabSheet* TabCTe;
  // "Empresa" on the incoming, outgoing and cattle pages.
  ui::Label* lbl_empresa_ne;
  ui::Label* lbl_empresa_ns;
  ui::Label* lbl_empresa_rg;
  // incoming invoice
  ui::DBEdit* edt_fornecedor_ne;
  ui::SpeedButton* b_fornecedor_ne;
  ui::DBEdit* edt_nome_ne;
  ui::DBEdit* edt_numero_nota_ne;
  ui::SpeedButton* b_numero_nota_ne;
  ui::DBEdit* edt_especie_ne;
  ui::DBEdit* edt_serie_ne;
  ui::DBEdit* edt_data_entrada_ne;
  ui::DBEdit* edt_chave_ne;
  ui::Label* lbl_valor_rateio_ne;
  ui::DBEdit* edt_valor_rateio_ne;
  // outgoing invoice or load list
  ui::DBEdit* edt_romaneio;
  ui::SpeedButton* b_romaneio;
  ui::DBEdit* edt_numero_nota_ns;
  ui::SpeedButton* b_numero_nota_ns;
  ui::DBEdit* edt_cliente_ns;
  ui::DBEdit* edt_especie_ns;
  ui::DBEdit* edt_serie_ns;
  ui::DBEdit* edt_chave_ns;
  // producer invoice with cattle receipt
  ui::DBEdit* edt_fornecedor_rg;
  ui::SpeedButton* b_fornecedor_rg;
  ui::DBEdit* edt_desc_fornecedor_rg;
  ui::DBEdit* edt_nota_rg;
  ui::SpeedButton* b_nota_rg;
  ui::DBEdit* edt_desc_nota_rg;
  ui::DBEdit* edt_serie_rg;
  ui::DBEdit* edt_valor_rg;
  ui::DBEdit* edt_recebimento_rg;
  ui::SpeedButton* b_recebimento_rg;
  ui::DBEdit* edt_frete_rg;
  // producer invoice typed in
  ui::DBLookupComboBox* cb_modelo_np;
  ui::DBComboBox* cb_especie_np;
  ui::DBEdit* edt_chave_np;
  ui::DBEdit* edt_numero_np;
  ui::DBEdit* edt_serie_np;
  ui::DBEdit* edt_pecuarista_np;
  ui::SpeedButton* b_pecuarista_np;
  ui::DBEdit* edt_nome_pecuarista_np;
  ui::DBEdit* edt_propriedade_np;
  ui::SpeedButton* b_propriedade_np;
  ui::DBEdit* edt_desc_propriedade_np;
  ui::DBDateEdit* edt_data_emissao_np;
  // CT-e
  ui::DBEdit* edt_cte;
  ui::SpeedButton* b_cte;
  ui::DBEdit* edt_especie_cte;
  ui::DBEdit* edt_serie_cte;
  ui::DBEdit* edt_data_cte;
  ui::DBEdit* edt_chave_cte;

  std::string sql_busca;
  db::Value result;
  std::string seq_anterior, seq_atual, cgc_anterior, cgc_atual, rom_anterior, rom_atual;
  // The related invoices' keys, found by an exit or an earlier save; null until then.
  db::Value nota_entrada_relacionada;
  db::Value nota_saida_relacionada;
  db::Value vPecuaristaOld;
  // Set by the save step's load-list insert: the dialog closes after its save and the posted row,
  // which relates nothing itself, is removed inside that save.
  bool fechaAposGravar = false;
  db::Value idLinhaRomaneio;

  // Binds the pages to the header form's related-documents dataset.
  void Liga(TF_Nota_Entrada_Detalhe_Novo* detalhe);
  // The page the save step reads (the active one among those shown).
  ui::TabSheet* PaginaVisivel() const;
  db::TDateTime DataEmissaoDigitada() const;

  void FormShowDoc(ui::Component* sender);
  void B_NovoClickDoc(ui::Component* sender);
  void B_GravaClickDoc(ui::Component* sender);
  // A lookup over sql (values bound from parametros); the choice's column return_field goes into
  // the field and its exit runs; a cancel clears the field.
  void b_pesquisaClick(ui::DBEdit* edt_resultado, const std::string& campo, const std::string& sql, int return_field, ui::Component* sender,
                       const db::Params& parametros = {});
  void limparCampos();
  void pc_NotasChange(ui::Component* sender);

  void edt_fornecedor_neEnter(ui::Component* sender);
  void edt_fornecedor_neExit(ui::Component* sender);
  void b_fornecedor_neClick(ui::Component* sender);
  void edt_numero_nota_neEnter(ui::Component* sender);
  void edt_numero_nota_neExit(ui::Component* sender);
  void b_numero_nota_neClick(ui::Component* sender);
  void edt_romaneioEnter(ui::Component* sender);
  void edt_romaneioExit(ui::Component* sender);
  void b_romaneioClick(ui::Component* sender);
  void edt_numero_nota_nsEnter(ui::Component* sender);
  void edt_numero_nota_nsExit(ui::Component* sender);
  void b_numero_nota_nsClick(ui::Component* sender);
  void edt_fornecedor_rgExit(ui::Component* sender);
  void b_fornecedor_rgClick(ui::Component* sender);
  void edt_nota_rgExit(ui::Component* sender);
  void b_nota_rgClick(ui::Component* sender);
  void edt_recebimento_rgExit(ui::Component* sender);
  void b_recebimento_rgClick(ui::Component* sender);
  void cb_modelo_npExit(ui::Component* sender);
  void edt_pecuarista_npEnter(ui::Component* sender);
  void edt_pecuarista_npExit(ui::Component* sender);
  void b_pecuarista_npClick(ui::Component* sender);
  void edt_propriedade_npExit(ui::Component* sender);
  void b_propriedade_npClick(ui::Component* sender);
  void edt_cteEnter(ui::Component* sender);
  void edt_cteExit(ui::Component* sender);
  void b_cteClick(ui::Component* sender);

private:
  TF_Nota_Entrada_Detalhe_Novo* detalhe_ = nullptr;
  db::DataSet& Linha() const;
  db::DataSet& Cabecalho() const;
  void Edita();
  void MostraPagina(ui::TabSheet* pagina, bool visivel);
};

extern TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo* F_Nota_entrada_Detalhe_Documento_Referenciados_Novo;
