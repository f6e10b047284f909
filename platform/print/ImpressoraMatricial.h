#pragma once
// The character-mode page printer the dot-matrix layouts drive. A layout sets
// the page geometry, opens a job, places texts at (line, column) of the page
// grid, changes pages and closes the job; closing sends the pages to the
// preview window, the system print service, the printer port as ESC/P
// commands, or a PDF file.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/print/Pagina.h"
#include "platform/sys/GanchoDefinido.h"

namespace print {

enum class EstadoBotao { Ativo, Inativo };

struct OpcoesDePreview {
  bool Preview = false;
  EstadoBotao BotaoImprimir = EstadoBotao::Ativo;
};

// The colour argument of ImpF when the caller gives none.
constexpr uint32_t SemCor = 0x1FFFFFFF;

class ImpressoraMatricial {
public:
  // Page settings: read when the job is opened, and again by its first text,
  // so settings made between Abrir (or Setup) and the first text apply to
  // the job; changing them later does not touch the open job.
  int TamanhoQteLinhas = 66;
  int TamanhoQteColunas = 80;
  TamanhoLPP TamanhoQteLPP = TamanhoLPP::Seis;
  FonteTamanho FonteTamanhoPadrao = FonteTamanho::S10cpp;
  TipoAcentuacao Acentuacao = TipoAcentuacao::Transliterate;
  std::string Titulo;

  // Output settings: read when the job is closed.
  OpcoesDePreview OpcoesPreview;
  bool UsaGerenciadorImpr = true;       // through the system print service
  std::string Impressora;               // system printer name; empty: the default one
  std::string PortaComunicacao = "LPT1";  // ESC/P commands go here without the print service
  std::string ArquivoPdf;               // when set, the job is written to this PDF instead
  int Copias = 1;
  // When set, a job that goes out (directly or with the preview's print
  // button) is handed to it instead of the outputs above: a layout that sends
  // a printer file of its own shows its pages here first. A failure it raises
  // leaves the job not gone out.
  std::function<void(const Trabalho&)> Envio;
  // Free for the caller, as the component's Tag.
  int Tag = 0;

  // Raised after Novapagina has started a page, with its number (1-based).
  std::function<void(ImpressoraMatricial&, int pagina)> OnNewPage;
  // Raised when the user cancels a running job; the job is already dropped.
  std::function<void(ImpressoraMatricial&)> OnCancel;

  // Starts a job with the page settings above. A job still open is dropped
  // unprinted (a run that failed half-way never closed it).
  void Abrir();
  // The set-up dialog (printer, copies, preview). False when cancelled; the
  // caller decides what a cancel means.
  bool Setup();
  // Text from (linha, coluna) of the current page in the default pitch.
  // Lines and columns are 1-based. Text past the last declared column stays
  // on its line at its columns; a line past the page's last one lands on the
  // following page(s), as on continuous forms.
  void Imp(int linha, int coluna, const std::string& texto);
  void ImpF(int linha, int coluna, const std::string& texto, Fontes fontes, uint32_t cor = SemCor);
  // The line spacing changed mid-job, as on the printer: from `linha` of the
  // current page on (counted as Imp counts them), lines are advanced at `lpp`,
  // on this page and the ones after it, up to the next change further down
  // the job. The form's length stays as the job set it.
  void MudaLPP(int linha, TamanhoLPP lpp);
  // Ends the current page; the next starts after the last page written.
  void Novapagina();
  // Ends the job and sends it out (or to the preview window).
  void Fechar();
  // Drops the job without output. Later calls up to the next Abrir are ignored.
  void Abortar();
  // Drops the pages of the open job from `pagina` (1-based) on; the page
  // before it becomes the current one. From page 1 the job is left with one
  // blank page (callers that have nothing left drop the job with Abortar).
  void DescartaPaginasDesde(int pagina);
  // The user's cancel from a progress or preview window: drops the job, as
  // Abortar, and raises OnCancel.
  void Cancelar();

  bool Aberto() const { return estado_ == Estado::Aberto; }
  int PaginaAtual() const { return estado_ == Estado::Aberto ? atual_ + 1 : 0; }
  int QtePaginas() const { return static_cast<int>(paginas_.size()); }
  // The pages of the open job (read-only), for callers that look back.
  const std::vector<Pagina>& Paginas() const { return paginas_; }
  // Whether the last job closed with Fechar went out: all its pages sent to
  // the printer, port or PDF, directly or with the preview's print button. A
  // preview closed without printing, an output cancelled half-way, a dropped
  // job or one still open did not. Delivery hooks count a job that is no
  // preview as gone out; they tell otherwise with RegistraSaida.
  bool Saiu() const { return saiu_; }
  void RegistraSaida(bool saiu) { saiu_ = saiu; }
  // The last job closed with Fechar; null before the first.
  const Trabalho* UltimoTrabalho() const { return ultimo_.paginas.empty() ? nullptr : &ultimo_; }

  // Sends a closed job to the output the settings choose, skipping the
  // preview: PDF file, system printer or printer port. The preview window's
  // print button comes here.
  void EnviaSemPreview(const Trabalho& t);

private:
  enum class Estado { Fechado, Aberto, Descartado };
  void Coloca(int linha, int coluna, const std::string& texto, Fontes f);
  bool Ativo(const char* operacao);
  void Entrega(const Trabalho& t);

  void LeGeometria();
  void NovaPagina();            // one more page, its lines at the pitches in force
  void AplicaLPP(size_t desde); // the pitches again, on the pages from `desde` on

  Estado estado_ = Estado::Fechado;
  bool semTexto_ = false;  // no text placed since Abrir: settings still apply
  bool saiu_ = false;
  Geometria geo_;
  TipoAcentuacao acentuacao_ = TipoAcentuacao::Transliterate;
  std::string titulo_;
  std::vector<Pagina> paginas_;
  std::map<std::pair<size_t, int>, TamanhoLPP> mudancasLPP_;  // (page index, line): pitch from there
  int atual_ = 0;
  Trabalho ultimo_;
};

// Hooks for the modal parts, so that tests and the host's dialog runner can
// answer them. Each returns the hook it replaces; an empty hook restores the
// built-in behaviour. They are process-wide and meant for the UI thread.
using DialogoSetupFn = std::function<bool(ImpressoraMatricial&)>;
using EntregaFn = std::function<void(const Trabalho&, ImpressoraMatricial&)>;
DialogoSetupFn DefineDialogoSetup(DialogoSetupFn fn);
EntregaFn DefineEntrega(EntregaFn fn);

// One of the hooks above for as long as it lives (sys::GanchoDefinido).
using EntregaDefinida = sys::GanchoDefinido<EntregaFn, DefineEntrega>;
using DialogoSetupDefinido = sys::GanchoDefinido<DialogoSetupFn, DefineDialogoSetup>;

// While alive, every job closed by any printer object is kept here instead of
// being printed or previewed, and Setup answers `respostaSetup` without a
// dialog; a job that goes out still reaches the printer object's own Envio.
// Layout tests compare the kept pages with golden files.
class Captura {
public:
  explicit Captura(bool respostaSetup = true);
  ~Captura();
  Captura(const Captura&) = delete;
  Captura& operator=(const Captura&) = delete;

  void RespostaSetup(bool r) { resposta_ = r; }
  // What the clerk does in a preview: true prints it with the print button
  // (when the job's button is active), false closes it unprinted.
  void ImprimeDoPreview(bool imprime) { imprimeDoPreview_ = imprime; }
  int ChamadasSetup() const { return chamadasSetup_; }
  const std::vector<Trabalho>& Trabalhos() const { return trabalhos_; }

private:
  bool resposta_;
  bool imprimeDoPreview_ = true;
  int chamadasSetup_ = 0;
  std::vector<Trabalho> trabalhos_;
  DialogoSetupFn setupAnterior_;
  EntregaFn entregaAnterior_;
};

// The device a port name stands for on this system ("LPT1" is /dev/lp0,
// "COM1" is /dev/ttyS0); any other name is taken as a file path.
std::string CaminhoDaPorta(const std::string& porta);

// The PDF file of one part of a run that writes a file a part (a bank's
// slips): "boletos.pdf" of part "237" is "boletos-237.pdf", in the same folder.
// A name already ending in "-<parte>" is kept; an empty name stays empty.
std::string ArquivoPdfDaParte(const std::string& arquivo, const std::string& parte);

}  // namespace print
