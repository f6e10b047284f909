#pragma once
// TF_Nota_Entrada_Novo: the purchase-invoice list "Notas Entrada". It owns the
// header dataset Q_Nota_Entrada, which the header/detail form edits, and
// carries the header record's rules as the dataset's events: the defaults of
// a new invoice, the save checks and numbering, the follow-ups of a save and
// the purchase-order check before a deletion. While the list lives the
// session's purchase-invoice state is 1.
#include <QByteArray>
#include <QColor>
#include <map>
#include <string>

#include "foundation/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "purchases/U_Nota_Entrada_NovoSql.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"
#include <vector>

class TF_Nota_Entrada_Detalhe_Novo;
class TF_Dados_XML_Novo;
namespace ui {
class OpenDialog;
}

// Set by the XML import right before it drives the list and the header form
// unattended; cleared when the list opens an invoice for editing.
extern bool ImportacaoAutomatica;
// The design-time text of Q_Nota_Entrada, kept by the list's creation.
extern std::string SQLOriginalNotaEntradaUnidade;

// The origin of a complementary invoice.
struct TRetornoNFOrigem {
  double codigo_empresa = 0;
  double sequencial_nota_entrada = 0;
  double cod_cli_for = 0;  // supplier, or client for return categories
  int devolucao = 0;
  double Nota_Entrada = 0;
  std::string Serie;
  double Nota_Complemento = 0;
  std::string Serie_Complemento;
};

class TF_Nota_Entrada_Novo : public TF_EntryGrid2 {
public:
  explicit TF_Nota_Entrada_Novo(ui::Component* owner);
  ~TF_Nota_Entrada_Novo() override;

  db::Query Q_Nota_Entrada;
  db::UpdateSQL Upd_Nota_Entrada;
  db::DataSource DS_Nota_Entrada{&Q_Nota_Entrada};
  db::Query Q_Empresa;
  db::DataSource DSEmpresa{&Q_Empresa};
  db::Query Q_NotaEntradaParametro;
  db::Query Q_ConfigTalvo;
  db::Query qryFluxoEntrada;
  db::Query Q_ParametrosEDoc;
  db::Query Q_BuscaNFOrigem;
  db::StoredProc SP_DESCRICAO_SITUACAO_TELAS;

  ui::PageControl* pgPrincipal;
  ui::TabSheet* tsNotas;
  ui::TabSheet* tsImportaXML;
  ui::TabSheet* tsMultiCTe;
  ui::SpeedButton* btnExportarXmlLocal;  // "Exportar XML em pasta local"

  // --- the intake page "Importação XML": the documents the tax authority addressed to the company.
  db::Query Q_ImportaXML;     // cached; only the selection is edited, in memory
  db::UpdateSQL UpImportaXML;  // never applied
  db::DataSource DS_ImportaXML{&Q_ImportaXML};
  db::Query Q_ResultadoCiencia;
  std::string SQLOriginalImportaXML;
  ui::DateEdit* cxDataInicial;  // "Período Emissão"
  ui::DateEdit* cxDataFinal;
  ui::CheckBox* cbExibiDocumentosImportacaoXmllgnorada;
  ui::SpeedButton* b_importa_nota;   // "&Gerar Nota Entrada"
  ui::SpeedButton* b_mde;            // "Manifestação"
  ui::SpeedButton* b_download;       // "Forçar download do XML no servidor", disabled
  ui::SpeedButton* cxButton1;        // "Fazer carga do XML manualmente"
  ui::SpeedButton* b_DadosXML;       // "Dados XML": the intake dialog for the chosen company
  ui::OpenDialog* OpenDialogXml;
  ui::SpeedButton* btnIgnorarImportacao;
  ui::SpeedButton* btnDesfazerIgnorarImportacao;
  ui::SpeedButton* btnForcarDownloadXML;  // "Forçar importação do XML"
  ui::SpeedButton* b_SelecionarTodos;
  ui::SpeedButton* b_DesmarcarTodos;
  ui::SpeedButton* b_InverterSelecao;
  ui::Button* btnExportaExcel;
  ui::GridTableView* view_ImportaXML;
  ui::GridColumn* view_ImportaXMLMARCA;
  ui::GridColumn* view_ImportaXMLMANIFESTO;  // "MDe": the history's ellipsis
  ui::ProgressBar* pbManifesto;
  ui::RichLog* redtResultado;
  std::string ServerURL;
  std::string e_delimitador = "|";
  double codEmpresa = 0;

  // --- the "Multi CTe" page: the freight platform's CT-e of the company's loads, each turned into a
  // purchase invoice without the clerk; an import's failure is kept on its row ("Erro").
  db::Query Q_MultiCTE;
  db::DataSource DS_MultiCTE{&Q_MultiCTE};
  std::string SQLOriginalMultiCTE;
  ui::DateEdit* cxDataInicialMultiCTe;
  ui::DateEdit* cxDataFinalMultiCTe;
  ui::SpeedButton* btnImportarMultiCTE;         // "Importar Multi CTe"
  ui::SpeedButton* btnPosicinarInconcistencia;  // "Posicionar na Inconsistência"
  ui::GridTableView* view_MultiCTE;
  ui::Panel* pnlAguarde;  // "Aguarde, criando nota!"
  double id_categoria_MultiCTe = 0;
  void PesquisaMultiCTE();
  void btnImportarMultiCTEClick(ui::Component* sender);
  void btnPosicinarInconcistenciaClick(ui::Component* sender);
  // The error text of a multi-CT-e row (the current row's table; empty clears it).
  void GravaLogErroMultiCTE(double FProtocoloIntegracao, const std::string& FMessage);
  // As an application exception handler: the message goes to the current multi-CT-e row.
  void NotificarErroMultiCTE(ui::Component* sender, const std::exception& E);

  // The search of the intake page (the list's search while that page is active).
  void PesquisaImportaXML();
  bool PreparaPesquisaPagina(db::Query& q, const std::string& sql, nota_entrada_sql::Pagina pagina, ui::DateEdit* inicial,
                             ui::DateEdit* final);
  void b_mdeClick(ui::Component* sender);
  // The manual load: an XML file the clerk picks, sent to the document manager's store (a note
  // addressed to another firm is not sent), then looked for on the page at its own issue date.
  void cxButton1Click(ui::Component* sender);
  struct DocumentoXml {
    std::string chave, destinatario;  // access key; an NF-e's recipient CNPJ or CPF, digits only
    bool destinatarioCpf = false;     // the recipient is a person (CPF)
    double emissao = 0;               // the issue day, 0 when the file has none
  };
  static DocumentoXml LeDocumentoXml(const QByteArray& conteudo);
  static std::string SoDigitos(const std::string& s);
  void MostraDocumentoCarregado(const DocumentoXml& doc);
  void b_DadosXMLClick(ui::Component* sender);
  void b_importa_notaClick(ui::Component* sender);
  void btnForcarDownloadXMLClick(ui::Component* sender);
  void btnIgnorarImportacaoClick(ui::Component* sender);
  void btnDesfazerIgnorarImportacaoClick(ui::Component* sender);
  void cbExibiDocumentosImportacaoXmllgnoradaClick(ui::Component* sender);
  // The font of an intake row by its situation, manifestation and XML (black when no rule matches).
  struct FonteLinha {
    QColor cor;
    bool riscada = false;
  };
  FonteLinha FonteImportaXML(const ui::GridRecord& linha) const;
  // The log line: coloured, the view kept on it and the screen repainted.
  void Registra(const std::string& texto, const QColor& cor);
  ui::Panel* pnlPesquisa;
  ui::Label* lblEmpresa;
  ui::ComboBox* Combo_Empresa;
  ui::Label* lblSituacao;
  ui::CheckBox* CkbAbertas;
  ui::CheckBox* CkbDivergentes;
  ui::CheckBox* CkbAdvertencia;
  ui::CheckBox* ChkAgAnalise;
  ui::CheckBox* ChkAnalisado;
  ui::CheckBox* CkbFechadas;
  ui::CheckBox* CkbCanceladas;
  ui::CheckBox* CkbDenegadas;
  ui::Label* lblPeriodoEntrada;
  ui::DateEdit* edtDataInicial;
  ui::DateEdit* edtDataFinal;
  ui::ComboBox* ComboCampo;
  ui::ComboBox* ComboOperador;
  ui::Edit* Word_Search;
  ui::SpeedButton* btnPesquisaEmitente;
  ui::Label* lbEmitente;
  ui::Button* btnLocaliza;
  ui::SpeedButton* BtneDoc;
  ui::MenuItem* ImportaXml1;  // "Importa XML": the search of the active page
  ui::MenuItem* eDoc1;        // "eDoc": clicks "e&Doc" while it is enabled
  // The invoice's prints: the materials receipt, the single-invoice report and the invoice itself.
  ui::SpeedButton* b_recibo;        // "Recibo"
  ui::SpeedButton* BtnImprime1;     // "Nota de Entrada"
  ui::SpeedButton* b_imprime_nota;  // "Imprime Nota"
  ui::GridTableView* view_NotasEntrada;
  ui::GridColumn* view_NotasEntradaULTIMO_EVENTO = nullptr;  // "MDe"
  // The manifestation history of the invoice row's key, for an imported invoice or a confirmed one.
  void AbreHistoricoManifestoNota();
  ui::Button* btn_ExportaExcelNotaEntrada;

  // Public state the header form and the import read.
  bool vAtivaCadNotaEntrada = true;
  bool telaChamadaNotaEntrada = false;
  std::string SQLOriginalNotaEntrada;
  std::string vCalculoFaturamento;
  std::string vFluxoEntrada;
  int utiliza_nfe = 0;
  int tipo_ambiente = 0;
  int tipo_emissor = 0;
  std::string v_numero_titulo;
  bool vLimpaMemo = false;
  bool vAtivaModoDesenvolvedor = false;
  TF_Nota_Entrada_Detalhe_Novo* Detalhe = nullptr;
  TF_Dados_XML_Novo* DadosXML = nullptr;

  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormDestroy(ui::Component* sender);
  void btnLocalizaClick(ui::Component* sender);
  void B_NovoClick(ui::Component* sender);
  void B_AlteraClick(ui::Component* sender);
  void B_ExcluiClick(ui::Component* sender);
  void BtneDocClick(ui::Component* sender);
  void b_reciboClick(ui::Component* sender);
  void BtnImprime1Click(ui::Component* sender);
  void b_imprime_notaClick(ui::Component* sender);
  void btn_ExportaExcelNotaEntradaClick(ui::Component* sender);
  void ComboCampoCloseUp(ui::Component* sender);
  void Word_SearchChange(ui::Component* sender);
  void Word_SearchExit(ui::Component* sender);
  // The page change: the page's search runs again, the record buttons act on the invoices only.
  void pgPrincipalChange(ui::Component* sender);
  // "Pesquisar Emitente": a supplier picked becomes the search text.
  void btnPesquisaEmitenteClick(ui::Component* sender);

  // The company chosen on the combo (0 "<Todas>").
  double EmpresaEscolhida() const;
  void EscolheEmpresa(double codigo);
  // The font colour of the situation box of a letter (black for another letter).
  QColor CorSituacao(const std::string& letra) const;

  // The header record's rules.
  void Q_Nota_EntradaAfterInsert(db::DataSet& ds);
  void Q_Nota_EntradaBeforePost(db::DataSet& ds);
  void Q_Nota_EntradaAfterPost(db::DataSet& ds);
  void Q_Nota_EntradaBeforeDelete(db::DataSet& ds);
  void Q_Nota_EntradaBeforeOpen(db::DataSet& ds);
  void Q_Nota_EntradaAfterOpen(db::DataSet& ds);
  void Q_Nota_EntradaAfterScroll(db::DataSet& ds);
  TRetornoNFOrigem BuscaNFOrigem(TRetornoNFOrigem registro);
  bool ModeloDocumentoEletronico();

private:
  void CriaPaginaImportaXML(ui::Panel* ferramentas);
  void MarcaImportaXML(int marca);  // 1 all, 0 none, -1 inverted
  void AbreHistoricoManifesto();
  // The manifestation history of a key, in the list's chosen company; `sincroniza` offers "&Sincronizar".
  void MostraHistoricoManifesto(const std::string& especie, const std::string& chave, bool sincroniza);
  // Checks the company's document-manager settings (a red line for each one missing) and sets
  // ServerURL; a missing one raises the "Host não configurado" error.
  void ConectaEdoc();
  void RegistraManifesto(const std::string& escolha, const std::string& justificativa,
                         const std::vector<std::string>& chaves, const std::string& especie);
  // The import of one document through the XML import form; false when it was refused.
  bool ImportaDocumento(double empresa, const std::string& chave, const std::string& especie);
  void CriaPaginaMultiCTE();
  // The unattended import of the current multi-CT-e row's freight bill; a refusal raises.
  void importaCTeMultiCTe(double empresa, const std::string& chave);
  void ParametrosPadrao();
  void DefinePeriodo();
  void EstadoSuprimento(int valor);
  ui::CheckBox* CaixaSituacao(const std::string& letra) const;
  std::map<const ui::CheckBox*, QColor> coresSituacao_;
};

extern TF_Nota_Entrada_Novo* F_Nota_Entrada_Novo;
