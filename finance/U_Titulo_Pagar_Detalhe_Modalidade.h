#pragma once
// TF_Titulo_Pagar_Detalhe_Modalidade: the dialog of one payment modality of a
// title to pay. It edits the payable detail's current modality row in place
// (the detail's Q_Titulo_Modalidade through DS_Titulo_Modalidade): the paying
// bank on the top panel chooses one of thirteen bank pages.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "finance/ModalidadeFormasProprias.h"
#include "finance/ModalidadeLayout.h"
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/sys/PortaSerial.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
public:
  explicit TF_Titulo_Pagar_Detalhe_Modalidade(ui::Component* owner);
  ~TF_Titulo_Pagar_Detalhe_Modalidade() override;

  // The paying bank's electronic-payment layout; "CNAB 240" selects the second Bradesco page.
  std::string leiaute_pagfor;
  std::string V_ModalidadePagamento;
  // The favoured party's bank as it stood when the dialog finished opening.
  double NovoCodBanco = 0;

  ui::Panel* Panel1;
  ui::DBEdit* DBEdit2;       // paying bank
  ui::DBText* DBText2;       // its name
  ui::SpeedButton* SpeedButton6;  // "Pesquisa Banco"
  ui::SpeedButton* SpeedButton7;  // "Cadastrar Bancos"
  ui::DBEdit* DBEdit1;       // value
  ui::Label* lblModalidade;
  ui::DBText* DBTextModalidade;  // the kind's caption
  ui::DBComboBox* DBComboBox1;   // kind list of the older Bradesco page
  ui::DBComboBox* DBComboBox2 = nullptr;  // kind list of the HSBC page

  ui::PageControl* PageControl1;
  ui::TabSheet* TabBrasil;
  ui::TabSheet* TabSantander;
  ui::TabSheet* tabBanrisul;
  ui::TabSheet* TabBradesco;
  ui::TabSheet* TabBradescoCNAB240;
  ui::TabSheet* TabItau;
  ui::TabSheet* TabReal;
  ui::TabSheet* TabHSBC;
  ui::TabSheet* TabUnibanco;
  ui::TabSheet* tabSafra;
  ui::TabSheet* tabSofisa;
  ui::TabSheet* TabCitibank;
  ui::TabSheet* TbSSicoob;

  // Binds the dialog's controls to the detail's modality rows.
  void Liga(db::DataSource* fonte);
  void FormShow(ui::Component* sender);
  // Banrisul's PIX checks, then the base save.
  void Grava() override;
  // Shows the one bank page the paying bank selects (none for a bank without a page).
  // A title paid to a favoured third party pays the account registered for it: the favoured
  // party's fields become read-only and their bank lookups off; false opens what was closed.
  void TravaContaFavorecido(bool travar);
  void MostraTabBanco();
  // The page of a paying bank and layout (nullptr when the bank has none).
  ui::TabSheet* PaginaDoBanco(double banco, const std::string& leiaute) const;
  // Leaving the paying bank: the favoured bank's default, the bank's name and layout.
  void DBEdit2Exit(ui::Component* sender);
  void SpeedButton6Click(ui::Component* sender);
  void SpeedButton7Click(ui::Component* sender);
  // The bank lookup (only banks with electronic payment for the paying bank); null when cancelled.
  db::Value PesquisaBanco(bool soPagamentoEletronico);
  // A lookup over one of the constant lists (no search word): column 'coluna' of the chosen row.
  db::Value PesquisaLista(const std::string& sql, int coluna);
  // --- the slip's bar code on the bill sub-pages ----------------------------------------
  // The field grid over the configured columns of the row's bar-code type (edits stay in
  // memory until SetaValorCampoBoleto writes them into the row).
  db::Query Q_Grid;
  db::UpdateSQL Upd_Grid;
  db::DataSource DS_Grid;
  // The paying bank's bar-code edit and layout group (nullptr for a bank without them).
  ui::Edit* EdicaoCodBar() const;
  ui::RadioGroup* LayoutCodBar() const;
  // Enter in the bar-code edit: the text cut into the row by the type's layout, then the grid.
  void SetarCodBarraBoleto();
  void MontaGradeBoleto();
  // Writes the bar-code grid's values into the row: all of them, or the grid's current one.
  void SetaValorCampoBoleto(bool todosCampos);
  // Leaving the bill sub-page's bank: its name, the bank's default bar-code type when the bank
  // changed or the row has no type, then the type's exit.
  void SaidaBancoBoleto(const std::string& sufixo);
  // Leaving the bar-code type: a bank is needed; the type's name and the grid.
  void SaidaTipoCodBar(const std::string& sufixo);
  // The type's name and the grid of the paying bank's bill sub-page, as the row stands.
  void AtualizaCodBarBoleto();
  // The type lookup over the bank's bar-code types; null when cancelled.
  db::Value PesquisaTipoCodBar();
  // --- the serial bar-code reader -------------------------------------------------------------
  // One line a packet (CR LF ends it), with the workstation's parameters of the company.
  sys::PortaSerial ComPortLeitor;
  ui::SpeedButton* B_Leitor;
  // (Re)opens the reader; a failure is not told on opening (the lights show the reader off) and the
  // dialog goes on without it.
  void ConectaLeitor();
  // Why the reader does not read, told when the clerk sets it up with "&Leitor".
  void AvisaLeitorFechado();
  // A line read: trimmed, into the bar-code field of the paying bank's page for the row's kind
  // (decoded only by that field's Enter or exit).
  void ComDataPacketLeitorPacket(const std::string& pacote);
  // The reader's settings for this dialog (not stored), the port reopened; a port that does not
  // open is told.
  void B_LeitorClick(ui::Component* sender);
  // The pages' reader lights follow the port.
  void LuzesLeitor(bool aberta);
  // Leaving a bill sub-page's bar-code edit: the slip tested when the kind asks for it (Santander
  // keeps its bar code), a typed line cut at once.
  void SaidaCodBarBoleto(const std::string& sufixo);
  // The slip in a bill sub-page's bar-code edit, for the page's kinds: its bank needed first where the
  // page asks for it, then its length, digits and check digits; a refusal says why, puts the clerk back
  // in the edit with the text as typed, and aborts.
  void TestaCodBarDigitado(const std::string& sufixo);
  // Before the row is stored: a slip typed or pasted in the paying bank's edit and not cut since is
  // tested and cut now, so no untested code and no stale pieces are stored.
  void ConfereCodBarBoleto();
  // Each opening: the bill pages' edits empty and on the bar-code layout.
  void LimpaCodBarBoleto();
  // --- the bar code of the utility and tax sub-pages ("Contas e Tributos com Código de Barras") ---
  // The suffix of the paying bank's utility sub-page ("" when it has none).
  std::string SufixoConta() const;
  // The entry mode of the paying bank's utility sub-page: "B" the bar code, any other the blocks.
  void AjustaEntradaCodBarra(const std::string& modo);
  // Leaving the bar code: read into the blocks, the line, the due date it carries and the value.
  void SaidaCodBarConta(const std::string& sufixo);
  // Leaving a block of the line (i from 0): checked, and the four blocks complete make the bar code.
  void SaidaBlocoConta(const std::string& sufixo, int i);

  // --- the pages of the list banks (U_Titulo_Pagar_Detalhe_Modalidade_Paginas.cpp) --------
  // The kind list of a list bank's page (237: the "CNAB 240" page); nullptr for other banks.
  ui::DBComboBox* FormaLancamento(int banco) const;
  // A kind chosen in a bank's list: its code and defaults, then the layout.
  void FormaLancamentoChange(int banco);
  // Banco do Brasil's kind from its list's caption (nothing unless the paying bank is 1).
  void DefineModalidadeBB();
  // Lays the paying bank's page out for the row's kind and writes the kind's defaults.
  void AjustaLayoutModalidade();
  void AplicaLayout(const TLayoutModalidade& l);
  // Itaú's PIX key: digits only for phone and CPF/CNPJ keys, checked and trimmed on exit.
  void memoChaveKeyPress(ui::Component* sender, char16_t& key);
  void memoChaveExit(ui::Component* sender);
  ui::DBRadioGroup* cxTipoChave = nullptr;
  ui::DBMemo* memoChave = nullptr;
  // Bradesco "CNAB 240"'s PIX key, by the same rules.
  ui::DBRadioGroup* cxDBRG_tipo_chave_pix = nullptr;
  ui::DBMemo* DBM_chave_pix = nullptr;
  // A key kind chosen: the key's length follows it (Itaú's page also empties the key).
  void TipoChaveChange(ui::DBRadioGroup* tipo, ui::DBMemo* chave, bool limpa);
  // An FGTS box ticked or not: a new row pays as contributor 2, then the layout.
  void FgtsChange();
  // --- the older Bradesco and HSBC pages: their kind lists lay them out --------------------------
  void DBComboBox1Change(ui::Component* sender);
  void DBComboBox2Change(ui::Component* sender);
  // The page shown laid out for the row's stored kind, as the dialog opens.
  void LayoutFormaAbertura();
  // Older Bradesco "Tipo DOC/TED": the purposes of the choice.
  void DezeziRadioGroup2Click(ui::Component* sender);
  // --- the pages of Banrisul, Safra, Sofisa and SICOOB (kinds from the database) ---------------
  // The paying bank's kinds and its DOC purposes, service-type complements and TED purposes.
  db::Query Q_ModalidadePagFor;
  db::Query Q_FinalidadeDocPagto;
  db::Query Q_CompTipoServicoPagto;
  db::Query Q_FinalidadeTedPagto;
  // Reopens the four lists for the row's paying bank and refills the pages' selectors.
  void AbreListasBanco();
  // The kind selector of such a bank's page (nullptr for other banks).
  ui::DBLookupComboBox* SeletorModalidade(int banco) const;
  // A kind chosen: its description, then the layout (with the defaults of a new row).
  void SeletorModalidadeChange(int banco);
  // Banrisul's key kind: the account fields are typed only for "Dados Bancários" (or no kind).
  void TipoChaveBanrisulClick();
  // Banrisul's or Safra's clearing channel clicked: the PIX fields follow the PIX channel, a key
  // outside the PIX transfer is cleared, and the PIX channel is refused for other kinds.
  void CanalCompensacaoClick(int banco);
  // A PIX key memo following the key rules of its row's key kind.
  void LigaChavePix(ui::DBMemo* memo);
  ui::DBRadioGroup* ckb_Banrisul_tipo_chave_pix = nullptr;
  ui::DBMemo* edt_Banrisul_chave_pix = nullptr;
  ui::DBRadioGroup* ckb_Sofisa_tipo_chave_pix = nullptr;
  ui::DBMemo* edt_Sofisa_chave_pix = nullptr;
  // "&Atualizar Fornecedor": the row's PIX key (a PIX kind of 341 or 237) or its bank account
  // into the supplier, after the question.
  ui::SpeedButton* B_AtualizaCadForn;
  void B_AtualizaCadFornClick(ui::Component* sender);

private:
  db::Field& F(const char* campo) const;
  void CriaPaginas();
  // The pieces of a list bank's page.
  void CriaPaginaLista(int banco, ui::TabSheet* pagina);
  // A slip's sub-page (bank, dates, bar-code type, layout, bar-code edit and field grid) of the page
  // whose control names end in 's'.
  void CriaFolhaBoleto(int banco, const std::string& s, ui::TabSheet* folha);
  void CriaPaginaBradescoAntigo();
  void CriaPaginaHsbc();
  void AplicaFormaPropria(const TLayoutFormaPropria& r);
  // A field filled from a constant list by its button (column 'coluna' into 'destino', as text)
  // and F3 (only while the button is visible when 'f3SoVisivel').
  void ListaConstante(ui::DBEdit* campo, ui::SpeedButton* botao, const std::string& sql, int coluna,
                      const char* destino, bool f3SoVisivel);
  // The data controls the dialog binds to the modality rows (Liga).
  std::vector<std::function<void(db::DataSource*)>> ligacoes_;
  std::map<int, ui::DBComboBox*> formas_;
  std::map<int, ui::DBLookupComboBox*> seletores_;
  // The purpose selectors of the database banks' pages, with the list each shows.
  std::vector<std::pair<ui::DBLookupComboBox*, db::Query*>> finalidades_;
  // Applies the defaults of a new row of a database bank after its layout.
  void DefineModalidadeListaBanco();
  int BancoModalidadeAtual() const;
  std::vector<std::vector<ui::Panel*>> fluxos_;
  // What the favoured third party's lock closed, opened again at the next showing.
  std::vector<ui::Control*> travadosFavorecido_;
  // Per bill sub-page, the text last cut into the row.
  std::map<std::string, std::string> codBarCortado_;
  std::vector<std::pair<ui::Label*, ui::Label*>> luzes_;  // each page's light and its caption
  // The light and caption of a page with a reader field.
  void LuzLeitor(QWidget* pai, const std::string& sufixo, int x, int y);  // the tax panels of each tax sub-page, in order
};

extern TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade;
