#include "platform/print/ImpressoraMatricial.h"

#include <filesystem>

#include <QApplication>
#include <QPrinter>
#include <QProgressDialog>
#include <cctype>
#include <memory>

#include "platform/print/DialogoSetup.h"
#include "platform/print/EscP.h"
#include "platform/print/JanelaPreview.h"
#include "platform/print/Pintura.h"

namespace print {

namespace {

DialogoSetupFn& HookSetup() {
  static DialogoSetupFn fn;
  return fn;
}

EntregaFn& HookEntrega() {
  static EntregaFn fn;
  return fn;
}

bool TemJanelas() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// A progress window with a cancel button while pages go out; without a
// widget application it reports nothing and never cancels.
class JanelaProgresso {
public:
  JanelaProgresso(const std::string& titulo, int total) {
    if (!TemJanelas()) return;
    dlg_ = std::make_unique<QProgressDialog>(QString::fromUtf8("Imprimindo..."),
                                             QString::fromUtf8("Cancelar"), 0, total);
    dlg_->setWindowTitle(QString::fromStdString(titulo));
    dlg_->setMinimumDuration(500);
    dlg_->setWindowModality(Qt::ApplicationModal);
  }
  Progresso Funcao() {
    return [this](int feitas, int) {
      if (!dlg_) return true;
      dlg_->setValue(feitas);
      QCoreApplication::processEvents();
      return !dlg_->wasCanceled();
    };
  }

private:
  std::unique_ptr<QProgressDialog> dlg_;
};

}  // namespace

DialogoSetupFn DefineDialogoSetup(DialogoSetupFn fn) {
  DialogoSetupFn antes = std::move(HookSetup());
  HookSetup() = std::move(fn);
  return antes;
}

EntregaFn DefineEntrega(EntregaFn fn) {
  EntregaFn antes = std::move(HookEntrega());
  HookEntrega() = std::move(fn);
  return antes;
}

void ImpressoraMatricial::Abrir() {
  if (TamanhoQteLinhas < 1 || TamanhoQteLinhas > 999 || TamanhoQteColunas < 1 ||
      TamanhoQteColunas > 999)
    throw ErroImpressao("Tamanho de página inválido: " + std::to_string(TamanhoQteLinhas) +
                        " linhas x " + std::to_string(TamanhoQteColunas) + " colunas");
  LeGeometria();
  paginas_.clear();
  mudancasLPP_.clear();
  NovaPagina();
  atual_ = 0;
  estado_ = Estado::Aberto;
  semTexto_ = true;
  saiu_ = false;
}

void ImpressoraMatricial::LeGeometria() {
  geo_ = Geometria{TamanhoQteLinhas, TamanhoQteColunas, TamanhoQteLPP, FonteTamanhoPadrao};
  acentuacao_ = Acentuacao;
  titulo_ = Titulo;
}

bool ImpressoraMatricial::Setup() {
  if (HookSetup()) return HookSetup()(*this);
  if (!TemJanelas()) throw ErroImpressao("A configuração da impressora precisa de uma janela");
  DialogoSetup dlg(*this);
  return dlg.Executa();
}

bool ImpressoraMatricial::Ativo(const char* operacao) {
  if (estado_ == Estado::Aberto) return true;
  if (estado_ == Estado::Descartado) return false;
  throw ErroImpressao(std::string(operacao) + ": nenhum trabalho de impressão aberto");
}

void ImpressoraMatricial::Imp(int linha, int coluna, const std::string& texto) {
  if (Ativo("Imp")) Coloca(linha, coluna, texto, Fontes{});
}

void ImpressoraMatricial::ImpF(int linha, int coluna, const std::string& texto, Fontes fontes,
                               uint32_t /*cor*/) {
  if (Ativo("ImpF")) Coloca(linha, coluna, texto, fontes);
}

void ImpressoraMatricial::Coloca(int linha, int coluna, const std::string& texto, Fontes f) {
  if (linha < 1 || coluna < 1 || linha > 9999 || coluna > 9999)
    throw ErroImpressao("Posição de impressão inválida: linha " + std::to_string(linha) +
                        ", coluna " + std::to_string(coluna));
  if (semTexto_) {
    // Settings made after Abrir still shape the job until its first text.
    semTexto_ = false;
    if (TamanhoQteLinhas >= 1 && TamanhoQteLinhas <= 999 && TamanhoQteColunas >= 1 && TamanhoQteColunas <= 999) {
      LeGeometria();
      for (Pagina& p : paginas_) p = Pagina(geo_.linhas, geo_.padrao, geo_.lpp);
      AplicaLPP(0);
    }
  }
  std::u32string u = ParaU32(texto);
  if (acentuacao_ == TipoAcentuacao::SemAcento) u = SemAcentos(u);
  // Continuous forms: a line past the end of the page is on the next one.
  const size_t indice = static_cast<size_t>(atual_) + static_cast<size_t>((linha - 1) / geo_.linhas);
  while (paginas_.size() <= indice) NovaPagina();
  paginas_[indice].Escreve((linha - 1) % geo_.linhas + 1, coluna, u, f);
}

void ImpressoraMatricial::MudaLPP(int linha, TamanhoLPP lpp) {
  if (!Ativo("MudaLPP")) return;
  if (linha < 1 || linha > 9999) throw ErroImpressao("Linha inválida para o espaçamento: " + std::to_string(linha));
  const size_t indice = static_cast<size_t>(atual_) + static_cast<size_t>((linha - 1) / geo_.linhas);
  mudancasLPP_[{indice, (linha - 1) % geo_.linhas + 1}] = lpp;
  AplicaLPP(indice);
}

void ImpressoraMatricial::NovaPagina() {
  paginas_.emplace_back(geo_.linhas, geo_.padrao, geo_.lpp);
  AplicaLPP(paginas_.size() - 1);
}

void ImpressoraMatricial::AplicaLPP(size_t desde) {
  for (size_t i = desde; i < paginas_.size(); ++i) {
    auto it = mudancasLPP_.lower_bound({i, 1});
    paginas_[i].MudaLPP(1, it == mudancasLPP_.begin() ? geo_.lpp : std::prev(it)->second);
    for (; it != mudancasLPP_.end() && it->first.first == i; ++it) paginas_[i].MudaLPP(it->first.second, it->second);
  }
}

void ImpressoraMatricial::Novapagina() {
  if (!Ativo("Novapagina")) return;
  NovaPagina();
  atual_ = static_cast<int>(paginas_.size()) - 1;
  if (OnNewPage) OnNewPage(*this, atual_ + 1);
}

void ImpressoraMatricial::Fechar() {
  saiu_ = false;
  if (!Ativo("Fechar")) {
    estado_ = Estado::Fechado;
    return;
  }
  Trabalho t;
  t.geometria = geo_;
  t.titulo = titulo_;
  t.paginas = std::move(paginas_);
  t.copias = Copias < 1 ? 1 : Copias;
  t.acentuacao = acentuacao_;
  t.preview = OpcoesPreview.Preview;
  t.botaoImprimir = OpcoesPreview.BotaoImprimir == EstadoBotao::Ativo;
  paginas_.clear();
  mudancasLPP_.clear();
  atual_ = 0;
  estado_ = Estado::Fechado;
  ultimo_ = std::move(t);
  Entrega(ultimo_);
}

void ImpressoraMatricial::DescartaPaginasDesde(int pagina) {
  if (!Ativo("DescartaPaginasDesde")) return;
  if (pagina < 1) pagina = 1;
  if (static_cast<size_t>(pagina) > paginas_.size()) return;
  paginas_.resize(static_cast<size_t>(pagina - 1));
  // The dropped pages' spacing goes with them.
  mudancasLPP_.erase(mudancasLPP_.lower_bound({paginas_.size(), 1}), mudancasLPP_.end());
  if (paginas_.empty()) NovaPagina();
  atual_ = static_cast<int>(paginas_.size()) - 1;
}

void ImpressoraMatricial::Abortar() {
  saiu_ = false;
  if (estado_ == Estado::Fechado) return;
  paginas_.clear();
  mudancasLPP_.clear();
  atual_ = 0;
  estado_ = Estado::Descartado;
}

void ImpressoraMatricial::Cancelar() {
  Abortar();
  if (OnCancel) OnCancel(*this);
}

void ImpressoraMatricial::Entrega(const Trabalho& t) {
  if (HookEntrega()) {
    saiu_ = !t.preview;
    try {
      HookEntrega()(t, *this);
    } catch (...) {
      saiu_ = false;  // a delivery that failed sent nothing
      throw;
    }
    return;
  }
  if (!t.preview) {
    EnviaSemPreview(t);
    return;
  }
  if (!TemJanelas()) throw ErroImpressao("A visualização da impressão precisa de uma janela");
  JanelaPreview janela(t, [this, &t] { EnviaSemPreview(t); });
  janela.exec();
}

void ImpressoraMatricial::EnviaSemPreview(const Trabalho& t) {
  if (Envio) {
    saiu_ = false;
    Envio(t);
    saiu_ = true;
    return;
  }
  JanelaProgresso progresso(t.titulo, static_cast<int>(t.paginas.size()) * t.copias);
  bool completo;
  if (!ArquivoPdf.empty()) {
    completo = GravaPdf(t, ArquivoPdf, progresso.Funcao());
  } else if (UsaGerenciadorImpr) {
    QPrinter impressora(QPrinter::HighResolution);
    if (!Impressora.empty()) impressora.setPrinterName(QString::fromStdString(Impressora));
    // Without that printer Qt falls back to PDF output with no file, which
    // would print nothing and report success.
    if (!impressora.isValid() || impressora.outputFormat() != QPrinter::NativeFormat ||
        (!Impressora.empty() && impressora.printerName() != QString::fromStdString(Impressora)))
      throw ErroImpressao("Impressora não encontrada: " +
                          (Impressora.empty() ? std::string("(padrão)") : Impressora));
    completo = ImprimeEm(impressora, t, progresso.Funcao());
  } else {
    completo = GravaEscP(t, CaminhoDaPorta(PortaComunicacao), progresso.Funcao());
  }
  saiu_ = completo;
  if (!completo && OnCancel) OnCancel(*this);
}

std::string CaminhoDaPorta(const std::string& porta) {
  std::string p;
  for (char c : porta) p += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!p.empty() && p.back() == ':') p.pop_back();
  auto numero = [&](size_t prefixo) -> int {
    if (p.size() <= prefixo) return -1;
    for (size_t i = prefixo; i < p.size(); ++i)
      if (!std::isdigit(static_cast<unsigned char>(p[i]))) return -1;
    return std::stoi(p.substr(prefixo));
  };
  if (p == "PRN") return "/dev/lp0";
  if (p.rfind("LPT", 0) == 0 && numero(3) >= 1) return "/dev/lp" + std::to_string(numero(3) - 1);
  if (p.rfind("COM", 0) == 0 && numero(3) >= 1) return "/dev/ttyS" + std::to_string(numero(3) - 1);
  return porta;
}

std::string ArquivoPdfDaParte(const std::string& arquivo, const std::string& parte) {
  if (arquivo.empty()) return arquivo;
  const std::filesystem::path p(arquivo);
  const std::string stem = p.stem().string();
  const std::string sufixo = "-" + parte;
  if (stem.size() >= sufixo.size() && stem.compare(stem.size() - sufixo.size(), sufixo.size(), sufixo) == 0)
    return arquivo;
  return (p.parent_path() / (stem + sufixo + p.extension().string())).string();
}

Captura::Captura(bool respostaSetup) : resposta_(respostaSetup) {
  setupAnterior_ = DefineDialogoSetup([this](ImpressoraMatricial&) {
    ++chamadasSetup_;
    return resposta_;
  });
  entregaAnterior_ = DefineEntrega(
      [this](const Trabalho& t, ImpressoraMatricial& rd) {
        trabalhos_.push_back(t);
        const bool sai = !t.preview || (imprimeDoPreview_ && t.botaoImprimir);
        rd.RegistraSaida(false);
        if (sai && rd.Envio) rd.Envio(t);
        rd.RegistraSaida(sai);
      });
}

Captura::~Captura() {
  DefineDialogoSetup(std::move(setupAnterior_));
  DefineEntrega(std::move(entregaAnterior_));
}

}  // namespace print
