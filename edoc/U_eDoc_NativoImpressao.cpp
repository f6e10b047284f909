// The official print of the ticked NF-e on the native manager: the DANFE
// through the NF-e engine in process, on the default printer.
#include <QDir>

#include "edoc/U_eDocImpressao.h"
#include "edoc/U_eDoc_Nativo.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/Messages.h"

namespace {

class MotorNativo : public edocimpressao::MotorImpressaoArquivos {
public:
  MotorNativo(fiscal::NFe& nfe, std::string modelo) : nfe_(nfe), modelo_(std::move(modelo)) {}
  void Imprime(const edocimpressao::Documento& d, bool nfse, const std::string& impressora) override {
    if (nfse) throw std::runtime_error("A impressão de NFS-e pelo serviço não está disponível nesta versão.");
    nfe_.ImprimirDanfe("1", d.xml, "", impressora);
  }
  void Exporta(const edocimpressao::Documento& d, bool nfse, const std::string& arquivo) override {
    if (nfse) throw std::runtime_error("O PDF de NFS-e pelo serviço não está disponível nesta versão.");
    nfe_.ExportarDanfe("1", d.xml, modelo_, 1, arquivo, false);
  }

private:
  fiscal::NFe& nfe_;
  std::string modelo_;
};

// The ticked documents; none stops the action with its warning.
std::vector<edocimpressao::Documento> DocumentosDaSelecao(db::Query& selecao) {
  std::vector<edocimpressao::Documento> documentos;
  for (selecao.First(); !selecao.Eof(); selecao.Next())
    documentos.push_back(edocimpressao::Documento::DaSelecao(selecao));
  if (documentos.empty()) {
    ui::MessageDlg("Nenhum Documento Selecionado para ser Impresso!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  return documentos;
}

}  // namespace

void TF_eDoc_Nativo::btnImprimeClick(ui::Component*) { imprimeFacade(); }

void TF_eDoc_Nativo::imprimeFacade() {
  ui::TabSheet* pagina = PageControl1->ActivePage();
  if (pagina == TabSheetMDFe || PaginaCTeAtiva()) {
    FuncaoNaoDisponivel("Imprime");
    return;
  }
  struct Reabilita {
    TF_eDoc_Frame* f;
    ~Reabilita() { f->HabilitaBotoes(true, false); }
  } reabilita{this};
  LimpaClausulaIn(5);
  HabilitaBotoes(false, false);
  const std::vector<edocimpressao::Documento> documentos = DocumentosDaSelecao(*selecionarNFe());
  edocimpressao::Opcoes opcoes;
  opcoes.paginaNFSe = pagina == TabSheetNFSe;
  opcoes.pastaTemporaria = DiretorioTemporario();
  opcoes.agora = db::NowLocal();
  if (Caminho_RTM.empty()) Caminho_RTM = QDir::toNativeSeparators("Danfe/retrato.rtm").toStdString();
  MotorNativo motor(*spdNFe, Caminho_RTM);
  const edocimpressao::Resultado r = edocimpressao::ImprimeDocumentos(documentos, motor, opcoes);
  for (int64_t id : r.conferencia) InsereClausulaIn(5, TVariant::Float(static_cast<double>(id)));
  if (!r.erro.empty()) exibirLog("Falha na impressão dos documentos: " + r.erro, clLogVermelho);
  const edocimpressao::Mensagem m = edocimpressao::MensagemResultado(r);
  ui::MessageDlg(m.texto, m.aviso ? ui::mtWarning : ui::mtInformation, ui::mbOK);
  if (r.erro.empty() && r.imprimeCanceladaNaConferencia) FuncaoNaoDisponivel("Relatório de conferência");
}

void TF_eDoc_Nativo::btnPreviewClick(ui::Component*) { previewNFe(); }

void TF_eDoc_Nativo::previewNFe() {
  ui::TabSheet* pagina = PageControl1->ActivePage();
  if (pagina == TabSheetMDFe || pagina == TabSheetNFSe || PaginaCTeAtiva()) {
    FuncaoNaoDisponivel("Preview");
    return;
  }
  struct Reabilita {
    TF_eDoc_Frame* f;
    ~Reabilita() { f->HabilitaBotoes(true, false); }
  } reabilita{this};
  LimpaClausulaIn(5);
  HabilitaBotoes(false, false);
  const std::vector<edocimpressao::Documento> documentos = DocumentosDaSelecao(*selecionarNFe());
  edocimpressao::Opcoes opcoes;
  opcoes.pastaTemporaria = DiretorioTemporario();
  opcoes.agora = db::NowLocal();
  if (Caminho_RTM.empty()) Caminho_RTM = QDir::toNativeSeparators("Danfe/retrato.rtm").toStdString();
  MotorNativo motor(*spdNFe, Caminho_RTM);
  const edocimpressao::Resultado r = edocimpressao::PreviewDocumentos(
      documentos, motor, opcoes, [this](const std::string& t) { exibirLog(t, 0); });
  for (int64_t id : r.conferencia) InsereClausulaIn(5, TVariant::Float(static_cast<double>(id)));
  if (!r.erro.empty()) {
    exibirLog("Falha ao gerar os documentos: " + r.erro, clLogVermelho);
    ui::MessageDlg(edocimpressao::MensagemResultado(r).texto, ui::mtWarning, ui::mbOK);
  } else if (!r.arquivoJunto.empty()) {
    AbreArquivo(r.arquivoJunto);
  }
  if (!r.conferencia.empty()) {
    if (edocimpressao::RecusaConferenciaCancelada(documentos)) {
      ui::MessageDlg("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!", ui::mtWarning,
                     ui::mbOK);
      ui::Abort();
    }
    FuncaoNaoDisponivel("Relatório de conferência");
  }
}
