#pragma once
// TF_Nota_Faturada ("Notas Faturadas"): the outgoing invoices of one load
// list. The billing screen creates it once, hidden, and shows it for the load
// list chosen there; from it the clerk prints invoices, duplicates, bank slips
// and delivery orders. It is also the data container of the invoice and
// duplicate print layouts: they receive the address of F_Nota_Faturada and
// work through its public fields, data sets, write-back statements and
// printer components, so their names, types and order below are an interface.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/report/FonteDataSet.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"

namespace report {
class FonteConsulta;
}
class TF_Faturamento;
class TRegrasNotaFiscal;

// Amount in words with the currency words it is given (the layouts fill
// Valor and read Texto()).
class TExtenso {
public:
  std::string MoedaSingular = "real";
  std::string MoedaPlural = "reais";
  std::string CentavoSingular = "centavo";
  std::string CentavoPlural = "centavos";
  double Valor = 0;
  std::string Texto() const;
};

// A write-back statement of the print layouts: parameters by name as a query
// has them; ExecSQL checks the number and writes the invoice, its order, its
// titles and the company's last number in one short transaction under the
// write lock (or inside the caller's open transaction, which the caller then
// ends). A number another invoice of the company, series and species already
// holds is refused with " Já existe uma Nota impressa com este mesmo número!"
// and nothing is written.
class TAtualizacaoNota {
public:
  enum class Tipo {
    Nota,    // series "1", the invoice's species, advances keep their number
    NotaC,   // series and species from the parameters, the entity account's document too
    Titulo,  // only the title renumbering
  };
  TAtualizacaoNota(db::Database* database, Tipo tipo);

  db::QueryParams& Params() { return params_; }
  db::QueryParam& ParamByName(const std::string& name) { return params_.ParamByName(name); }
  void ExecSQL();
  Tipo tipo() const { return tipo_; }

private:
  db::Database* database_;
  Tipo tipo_;
  db::QueryParams params_;
};

class TF_Nota_Faturada : public TF_EntryGrid2 {
public:
  explicit TF_Nota_Faturada(ui::Component* owner);
  ~TF_Nota_Faturada() override;

  // --- public fields (read and written by the print layouts) ----------------------
  int utiliza_nfe = 0;
  int tipo_ambiente = 0;
  int tipo_emissor = 0;
  int num = 0;
  int novo_registro = 0;
  std::string sql_impressao;
  std::string sql_generico;
  std::string clausula_in;
  std::string extenso;
  std::string texto1;
  std::string texto2;
  std::string texto3;
  std::string sql_impressao_duplicata;
  std::ofstream F;
  double sequencial_romaneio = 0;
  double numero_nota_inicial = 0;
  double controla_formulario = 0;
  double v_numero_aux = 0;
  std::string v_aux;
  std::string forma_faturamento;
  std::string CondEspeciais;
  double numero_nota = 0;
  bool VerificouCondEspeciais = false;
  std::string SQL_Exportacao;
  std::string SQL_Somas;

  // --- the list ----------------------------------------------------------------------
  db::Query Q_Nota_Fiscal;
  db::UpdateSQL Upd_Nota_Fiscal;
  db::DataSource DS_Nota_Fiscal{&Q_Nota_Fiscal};
  db::Query Q_Total;
  db::Query Q_Parametros;
  db::Query Q_Peso_Romaneio;
  db::DataSource DS_Peso_Romaneio{&Q_Peso_Romaneio};

  // --- header and list data sets ------------------------------------------------------
  db::Query Q_Imprime_Nota;
  db::Query Q_Empresa;
  db::Query Q_PesquisaEmpresa;
  db::Query Q_Romaneio;
  db::Query Q_VerificaFreteCTRC;

  // --- item data sets -------------------------------------------------------------------
  db::Query Q_Item_Nota;
  db::Query Q_Item_Nota_MetodoC;
  db::Query Q_Item_Nota_Frig;
  db::Query Q_Item_Nota_Geral;
  db::Query Q_Item_Nota_Marvosa;
  db::Query Q_Item_Nota_QZD;
  db::Query Q_Item_Pedido;
  db::Query Q_Item_Nota_Bralmira;
  db::Query Q_PesoNota;
  db::Query Q_PesoFrigorifico;
  db::Query Q_Nota_Farinha;
  db::Query Q_SomaPesoNotas;
  db::Query Q_TipoFrete;
  db::Query Q_VerificaPauta;
  db::Query Q_VerificaReducao;
  db::Query Q_Frete;

  // --- observation and tax data sets ------------------------------------------------------
  db::Query Q_Observacao;
  db::Query Q_Observacao_MetodoC;
  db::Query Q_ObservacaoMarchant;
  db::Query Q_Obs_Pastri;
  db::Query Q_Resumo;
  db::Query Q_Ipi;

  // --- title and duplicate data sets --------------------------------------------------------
  db::Query Q_Fatura;
  db::Query Q_Fatura_QZD;
  db::Query Q_TituloNota;
  db::Query Q_Impressao_Duplicata;
  db::Query Q_Impressao_Duplicata_MetodoC;
  db::Query Q_Duplicata_Marchant;
  db::Query Q_DuplicataSemTitulo;
  db::Query Q_Impressao_Duplicata_Pastrilo;
  db::Query Q_Impressao_Duplicatas_Notas;
  db::Query Q_Titulo_Observacao;

  // --- checks ------------------------------------------------------------------------------
  db::Query Q_VerificaMarchant;
  db::Query Q_VerificaDistribuicao;
  db::Query Q_Distribuido;
  db::Query Q_ItemPedidoLote;
  db::Query Q_VerificaBExcluir;
  db::Query Q_ConferePedido;
  db::Query Q_ConfereTitulo;
  db::Query Q_ManifestoCarga;

  // --- write-back statements of the layouts ------------------------------------------------------
  TAtualizacaoNota Q_Atualiza_Nota;
  TAtualizacaoNota Q_Atualiza_NotaC;
  TAtualizacaoNota Q_Atualiza_Titulo;

  // --- other data sets and the two reports ----------------------------------------------------------
  db::Query Q_Exportacao_Frete_Ostreva;
  db::Query Q_Receituario;
  // The delivery order: the billing screen's design over the invoices of scratch key 0.
  db::Query Q_Ordem_Carregamento;
  report::FonteDataSet BD_Ordem_Carregamento{Q_Ordem_Carregamento};
  report::Relatorio RP_Ordem_Carregamento;
  // The document without fiscal validity: master Q_Doc, details Q_Tit and Q_Item.
  db::Query Q_Doc;
  db::Query Q_Tit;
  db::Query Q_Item;
  report::FonteDataSet ppBDEPipeline_Doc{Q_Doc};
  report::FonteDataSet ppBDEPipeline_Tit{Q_Tit};
  report::FonteDataSet ppBDEPipeline_Item{Q_Item};
  report::Relatorio ppReport_Doc;

  // --- printers and amount-in-words components ---------------------------------------------------------
  print::ImpressoraMatricial RDprint;
  print::ImpressoraMatricial RDprint1;
  print::ImpressoraMatricial RDprint2;
  print::ImpressoraMatricial RDprint3;
  print::ImpressoraMatricial RDprint4;
  print::ImpressoraMatricial RDPrintDup;
  print::ImpressoraMatricial RDReceituario;
  TExtenso Extenso1;
  TExtenso Extenso2;
  ui::PrintDialog* PrintDialog1 = nullptr;

  // --- screen ------------------------------------------------------------------------------------------
  ui::Panel* Panel1 = nullptr;       // command buttons
  ui::Panel* Panel2 = nullptr;       // counters and legend
  ui::DBGrid* DBGrid1 = nullptr;
  ui::SpeedButton* b_Adiciona = nullptr;
  ui::SpeedButton* b_modifica = nullptr;
  ui::SpeedButton* b_excluir = nullptr;
  ui::SpeedButton* b_Cancelar = nullptr;
  ui::SpeedButton* b_imprime_nota = nullptr;
  ui::SpeedButton* b_imprime_boleto = nullptr;
  ui::SpeedButton* b_imprime_duplicata = nullptr;
  ui::SpeedButton* b_Selecionar = nullptr;
  ui::SpeedButton* B_Desfazer = nullptr;
  ui::SpeedButton* SpeedButton1 = nullptr;  // "Liberar Notas"
  ui::SpeedButton* b_volumes = nullptr;
  ui::SpeedButton* SpeedButton2 = nullptr;  // "Alterar Obs"
  ui::SpeedButton* b_Exportacao_Frete = nullptr;
  ui::SpeedButton* b_ordem_entrega = nullptr;
  ui::SpeedButton* b_receituario = nullptr;
  ui::Label* lblQuantidade = nullptr;
  ui::Label* lblTotal = nullptr;
  ui::Label* lblLegenda = nullptr;
  ui::Label* lblGerada = nullptr;
  ui::Label* lblImpressa = nullptr;
  ui::Label* lblCancelada = nullptr;
  ui::Label* lblDenegada = nullptr;
  ui::PopupMenu* PopupMenu2 = nullptr;
  ui::MenuItem* Adiciona1 = nullptr;
  ui::MenuItem* Modifica1 = nullptr;
  ui::MenuItem* Exclui2 = nullptr;
  ui::MenuItem* Cancela1 = nullptr;
  ui::MenuItem* NotaFiscal1 = nullptr;  // "&Nota Fiscal"
  ui::MenuItem* Boleto1 = nullptr;
  ui::MenuItem* Duplicata1 = nullptr;
  ui::MenuItem* SelecionarTodos1 = nullptr;
  ui::MenuItem* Legenda1 = nullptr;

  // --- text routines of the layouts ----------------------------------------------------------------------
  // Blanks on the left up to the width (right-aligned); longer text unchanged.
  std::string RetRec(const std::string& texto, int tamanho) const;
  // "0" on the left up to the width; longer text unchanged.
  std::string RetZero(const std::string& texto, int tamanho) const;
  // Blanks on the right up to the width, then cut to exactly the width.
  std::string RetSpace(const std::string& texto, int tamanho) const;
  // Writes `num` empty lines to F.
  void pula_linha(ui::Component* sender);

  // --- operations other forms call --------------------------------------------------------------------------
  // Reopens the list for the load list, back on the invoice that was current
  // (the first row when it is gone), and the total.
  void Ativa_Query(double Sequencial_Romaneio);
  // Reopens the weight of the billing screen's load list.
  void CalculaPeso();
  void Imprime_Receituario();

  // --- printing (U_Nota_Faturada_Impressao.cpp) ----------------------------------------------------------------
  void b_imprime_notaClick(ui::Component* sender);
  void b_imprime_duplicataClick(ui::Component* sender);
  // The open titles of the invoices under scratch key 1, under key 2: the
  // duplicate layouts that print title by title read them there.
  void ListaTitulosDuplicatas();
  void b_imprime_boletoClick(ui::Component* sender);

  // --- handlers ---------------------------------------------------------------------------------------------
  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormDestroy(ui::Component* sender);
  void Q_Nota_FiscalAfterScroll(db::DataSet& ds);
  void Q_Nota_FiscalAfterOpen(db::DataSet& ds);
  void DBGrid1DrawColumnCell(ui::GridView* view, ui::CellDrawInfo& info);
  void b_SelecionarClick(ui::Component* sender);
  // The commands whose screens come later: the shared not-available message.
  void NaoDisponivel(ui::Component* sender);

  // --- the list's commands (U_Nota_Faturada_Comandos.cpp) ----------------------------------------------
  void b_AdicionaClick(ui::Component* sender);
  void b_modificaClick(ui::Component* sender);
  void b_excluirClick(ui::Component* sender);
  void b_CancelarClick(ui::Component* sender);
  void B_DesfazerClick(ui::Component* sender);
  void SpeedButton1Click(ui::Component* sender);  // "Liberar Notas"
  void b_volumesClick(ui::Component* sender);
  void SpeedButton2Click(ui::Component* sender);  // "Alterar Obs"
  void b_Exportacao_FreteClick(ui::Component* sender);
  void b_ordem_entregaClick(ui::Component* sender);
  void b_receituarioClick(ui::Component* sender);
  // The insert, save and delete rules of Q_Nota_Fiscal (billing/NotaFiscalRegras.h).
  std::unique_ptr<TRegrasNotaFiscal> Regras;

  // The situation's font colour of the list and the legend (RGB).
  static uint32_t CorSituacao(const std::string& descricaoSituacao);
  // The load list the form was shown for (the billing screen's).
  double RomaneioAtual() const { return romaneio_; }
  // Shows the form for a load list (the billing screen's double click and Enter).
  void MostraRomaneio(double romaneio);
  // Readies the form for a load list as the print exports find it, without
  // showing it (what FormShow opens): how the host hands it to a layout.
  void PreparaRomaneio(double romaneio);

  // The load list shown: the one given to MostraRomaneio, else the billing screen's current one.
  double RomaneioTela() const;

private:
  friend class TRegrasNotaFiscal;
  void MontaTela();
  void LigaComandos();
  // The audit row of a command, its text kept in Log_Talvo.
  void Auditoria(const std::string& texto, const std::string& acao);
  // After a change or deletion: "FRIG"/"SOAP" lists take no new invoice once distributed.
  void DepoisDeAlterar();
  void MontaDados();
  void AjustaBotoes();
  void ArrumaBotoes();
  // The branch of the company of the current invoice.
  std::string RamoAtual();
  // Billing screen's values this form reads; a form shown without it uses its own.
  TF_Faturamento* Faturamento() const;
  double EmpresaTela() const;
  bool DistribuidoTela() const;
  std::string CaptionFreteCTRC();

  bool Permite_Cancelar = false;
  double romaneio_ = 0;
  double faturamento_manual_ = 0;
  double exportacao_frete_ = 0;
  int utiliza_selo_fiscal_ = 0;
};

extern TF_Nota_Faturada* F_Nota_Faturada;
