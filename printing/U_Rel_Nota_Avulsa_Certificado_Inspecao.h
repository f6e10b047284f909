#pragma once
// TF_Rel_Nota_Avulsa_Certificado_Inspecao ("Parâmetros de Impressão do
// Certificado / Guia"): prints, for one invoiced outgoing document, the
// sanitary certificate or the animal transit guide on the customer firm's
// pre-printed form. The dialog reads the report rows of the invoice, sets the
// page of its dot-matrix job for the configured layout, opens the job and
// hands it to the layout through the print dispatch (configuration columns
// imprime_certificado_inspecao and imprime_guia_transito); the layouts print
// the item lines and read the dialog through F_Rel_Nota_Avulsa_Certificado_Inspecao,
// calling VerificaDiversos, RemoveChar and the closing blocks below.
//
// The document managers open one dialog per selected NF-e and hand over the
// document: its company, its outgoing invoice and the company's city and name.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "foundation/C_Print_Form.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/Query.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/ui/Controls.h"
#include "printing/TelaCertificadoInspecao.h"  // EditHora

// The document the dialog prints for.
struct DocumentoCertificado {
  int codigoEmpresa = 0;
  int64_t sequencialNotaSaida = 0;
  std::string cidadeEmpresa;  // the company's city and state ("CAMPO GRANDE - MS")
  std::string nomeEmpresa;    // the company's legal name
};

// A layout's page: a value of 0 (or no pitch) keeps what the job holds.
struct GeometriaCertificado {
  int linhas = 0;
  int colunas = 0;
  std::optional<print::TamanhoLPP> lpp;
  std::optional<print::FonteTamanho> cpi;
};

class TF_Rel_Nota_Avulsa_Certificado_Inspecao : public TF_Print_Form {
public:
  TF_Rel_Nota_Avulsa_Certificado_Inspecao(ui::Component* owner, DocumentoCertificado documento);
  ~TF_Rel_Nota_Avulsa_Certificado_Inspecao() override;

  void FormShow(ui::Component* sender);
  // Both print buttons: the preview when the sender is B_Visualiza.
  void B_VisualizaClick(ui::Component* sender);

  // One print of a layout: the report rows of the invoice, the page of the
  // layout named `nome` (kind 0 guide, 1 certificate), the job opened, the
  // layout run by `layout` (false: it did not print, the job is dropped)
  // and the job closed; false when the layout did not print. An invoice
  // without rows: the message and a silent abort. The buttons run the
  // configured layout; the host runs the export it was asked for.
  bool ImprimeLayoutNomeado(int tipo, const std::string& nome, bool visualiza, const std::function<bool()>& layout);

  // When set, both print buttons run this instead of the configured layout
  // (the argument: the preview button): a host that was asked for one
  // export opens the dialog for the clerk's values and prints that export.
  std::function<void(bool visualiza)> ImprimeNoLugar;

  // The dispatch of the configured layouts; false after the kind's message.
  bool ImprimeCertificadoConfigurado();
  bool ImprimeGuiaTransitoConfigurada();
  // After each item row: consignee and destination of the row, and (once per
  // dialog) whether both differ from the first row's, printed as "DIVERSOS".
  void VerificaDiversos();
  // The text with every carriage return and line feed as one blank.
  static std::string RemoveChar(const std::string& Line);
  // 1 when the invoice's first distinct product is edible, else 0; no item:
  // the error message and a silent abort.
  int VerificaProdutoComestivelNaoComestivel();

  // The closing blocks of the page the layouts leave to the dialog.
  void ImprimeTotaisCertificadoSanitario();
  void ImprimeTotaisCertificadoSanitarioCordeva();
  void ImprimeTotaisGuiaTransitoCordeva();
  void ImprimeTotaisGuiaTransitoZembra();
  void ImprimeTotaisGuiaTransitoLusterna();

  const DocumentoCertificado& Documento() const { return documento_; }

  db::Query Q_Relatorio;
  db::Query Q_Verifica_Imprime_Dados;
  db::Query Q_Parametro_Impressao;
  db::Query Q_RelatorioZembra;
  print::ImpressoraMatricial RDprint1;

  ui::RadioGroup* rgTipoDocumento;  // 0 "Guia Trânsito", 1 "Certificado Sanitário"
  ui::Edit* edSerie;
  ui::Edit* edGrau1;
  ui::Edit* edGrau2;
  ui::NumberEdit* edVias;
  EditHora* DezeziDateTimeEdit3;  // seal time
  ui::Edit* edMeioTransporte;
  ui::Edit* edPlaca;
  ui::Edit* edNumeroLacre;
  ui::Label* LblSIF;
  ui::Edit* EdtSif;
  ui::Edit* edtEstabelecimentoOrigem;
  ui::Memo* Memo1;

  int Col = 0;
  double Total_Quantidade = 0, Total_Peso = 0;
  double Total_Formulario_Qtde = 0, Total_Formulario_Peso = 0;
  std::string Consignatario_Ini, Destino_Ini, Consignatario_Fim, Destino_Fim;
  bool ImprimeDiversos = false;
  bool ChecouDiversos = false;
  int layout_comestivel = 0;

  // The day the blocks date the form with (a test sets a fixed one).
  std::function<db::TDateTime()> Hoje = [] { return db::NowLocal(); };

  // The form's own page: 44 lines of 142 columns, six lines an inch, 17 cpi.
  static constexpr int kLinhasFormulario = 44;
  static constexpr int kColunasFormulario = 142;

  // The report statement of one invoice (:NOTA_SAIDA, its sequential key);
  // `zembra` adds the product's code and SIF as the first column.
  static std::string SqlRelatorio(bool zembra);

private:
  void AplicaGeometria(const GeometriaCertificado& g);
  void PaginaDoFormulario();
  void Imp(int linha, int coluna, const std::string& texto, bool normal = false);
  bool Flag();
  bool MetodoC();

public:
  struct Bloco;  // one closing block's positions

private:
  void ImprimeBloco(const Bloco& b);

  DocumentoCertificado documento_;
};

extern TF_Rel_Nota_Avulsa_Certificado_Inspecao* F_Rel_Nota_Avulsa_Certificado_Inspecao;

// The page a configured layout prints on (the name trimmed, compared
// exactly; a name of no row gets the last row). The guide's first variant
// applies to edible products when `verificaComestivel` is set.
struct LinhaGeometria {
  // Most layouts give only the general geometry.
  LinhaGeometria(GeometriaCertificado g, std::optional<GeometriaCertificado> c = std::nullopt, bool verifica = false)
      : geral(g), comestivel(c), verificaComestivel(verifica) {}
  GeometriaCertificado geral;
  std::optional<GeometriaCertificado> comestivel;
  bool verificaComestivel = false;
};
LinhaGeometria GeometriaGuia(const std::string& nome);
LinhaGeometria GeometriaCertificadoSanitario(const std::string& nome);

// The configured transit guide that reads the alternative report statement.
inline constexpr const char* kGuiaTransitoQuarne = "ex_impressao_guia_transito_quarne";
