#pragma once
// TF_ImprimeDocumento ("Impressão de Documentos"): prints or shows a document
// template of TALVO.MODELO_DOCUMENTO. The clerk types (or looks up) a template
// of a document group that lists him; the screen builds one input per
// parameter of the template, binds them to the template's named queries and
// sends the template to the report path ("R": a platform/report design in
// JSON, one data table per query under its NOME) or to the office path (an
// ODT or DOCX file filled once per master row, shown through the shell or
// converted by LibreOffice and printed, one document at a time).
//
// Other screens print a template without showing this one through
// ImprimeDocumentoSemTela / VisualizaDocumentoSemTela.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/C_Print_Form.h"
#include "platform/db/Query.h"
#include "platform/db/DataSource.h"
#include "platform/db/Value.h"
#include "platform/ui/Controls.h"

#include "platform/office/Mesclagem.h"

// The steps of a template run that the screens printing templates share.
namespace modelodoc {
// A data query of a template (lookups left out), master queries first.
struct ConsultaModelo {
  std::string nome;
  bool mestre = false;
  std::string nomeMestre;  // the master query's name; empty for a master
  std::unique_ptr<db::Query> query;
  std::unique_ptr<db::DataSource> fonte;  // over the query, once LigaDetalhes ran
};
std::vector<ConsultaModelo> ConsultasModelo(int idModelo);
// Makes each detail query read its unbound parameters from its master's current row
// (the master's data source), so it follows the master as it scrolls. A detail
// whose master is not among the queries stays on its own parameters.
void LigaDetalhes(std::vector<ConsultaModelo>& consultas);
// Writes the template file into `pasta` under the file name alone (a ".doc"
// converted to ODT by LibreOffice); the files go to `temporarios`.
std::string GravaModelo(const db::Blob& modelo, const std::string& nomeArquivo, const std::string& pasta,
                        std::vector<std::string>& temporarios);
// One merge row per row of every master query, the queries one after another.
std::vector<office::RegistroMescla> RegistrosMestres(std::vector<ConsultaModelo>& consultas);
// A report design (JSON) over the queries, one data table each under its name.
void ExecutaRelatorio(const db::Blob& modelo, std::vector<ConsultaModelo>& consultas, bool visualiza);
// Opens the documents through the shell (an opened one leaves `temporarios`:
// the desktop's program still reads it), or prints them one at a time,
// waiting for the printer's queue at most the deployment setting
// esperaFilaImpressaoSegundos (120): false (after saying so) when it did not
// empty. The numbers of the documents that failed go to `falhas`. A suite
// that will not start raises office::ErroInicioOffice (the next ones would
// not print either).
bool SaidaOffice(const std::vector<std::string>& documentos, bool visualiza, const std::string& impressora, int copias,
                 const std::string& pasta, std::vector<std::string>& temporarios, std::vector<std::string>& falhas);
void AvisaSemOffice();
void AvisaModeloInacessivel();
// The suite was found but would not start.
void AvisaOfficeNaoIniciado();
// "Processo Concluído!", or the documents that failed.
void AvisaConclusao(const std::vector<std::string>& falhas, size_t documentos, bool visualiza);
}  // namespace modelodoc

class TF_ImprimeDocumento : public TF_Print_Form {
public:
  explicit TF_ImprimeDocumento(ui::Component* owner);
  ~TF_ImprimeDocumento() override;

  // Named values copied into the parameter controls of the same name.
  using Parametros = std::vector<std::pair<std::string, db::Value>>;
  void ImprimeDocumentoSemTela(double ID, const Parametros& Params, ui::Component* Sender);
  void VisualizaDocumentoSemTela(double ID, const Parametros& Params, ui::Component* Sender);

  void B_VisualizaClick(ui::Component* sender);
  void edtDocumentoExit(ui::Component* sender);
  void btnDocumentoClick(ui::Component* sender);
  void FormClose(ui::Component* sender);

  ui::Edit* edtDocumento;
  ui::SpeedButton* btnDocumento;
  ui::Label* lblDocumento;
  ui::GroupBox* gbParametros;
  db::Query qryParametros;
  db::Query Q_Reports;

  std::string NovoDocumento, AntigoDocumento;
  std::string DiretorioTemp;

  // Heights: the panel when empty and the screen with it.
  static constexpr int kPainelVazio = 25;
  static constexpr int kTelaVazia = 145;
  // The display height the screen grows within (a test sets a small one).
  int AlturaTela = 0;

  // The parameter control of that name in the panel, or null.
  ui::Control* ControleParametro(const std::string& nome) const;
  // The description shown beside a parameter with a lookup (empty when none).
  std::string DescricaoParametro(const std::string& nome) const;
  // The documents the office path wrote to the temporary folder, removed
  // when the screen releases its documents.
  const std::vector<std::string>& ArquivosTemporarios() const { return temporarios_; }
  void FechaOffice();

private:
  struct Parametro {
    std::string nome, tipo, valorDefault;
    int ordem = 0;
    bool pesquisa = false;
    ui::Control* controle = nullptr;
    ui::Label* descricao = nullptr;
  };
  void LimpaParametros();
  void MontaParametros();
  void ParametroExit(const std::string& nome);
  void PesquisaParametro(const std::string& nome, bool lista);
  std::string ComandoPesquisa(const std::string& nome);
  // The template's data queries (no lookups) with their parameters bound.
  void CriaConsultas();
  void AtribuiParametros();
  void LiberaConsultas();
  void Despacha(ui::Component* sender, bool visualiza);
  void Relatorio(bool visualiza);
  void Office(bool visualiza);
  void SemTela(double ID, const Parametros& Params, ui::Component* Sender, bool visualiza);
  int IdModelo() const;

  std::vector<Parametro> parametros_;
  std::vector<ui::Control*> rotulos_;  // captions and lookup buttons of the panel
  std::vector<modelodoc::ConsultaModelo> consultas_;
  std::vector<std::string> temporarios_;
};

extern TF_ImprimeDocumento* F_ImprimeDocumento;
