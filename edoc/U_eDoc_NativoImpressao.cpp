// The official print of the ticked documents on the native manager: DANFE,
// DACTE and DAMDFE through the fiscal engines in process (the default printer,
// the DANFE on the company's template), the NFS-e through the document-manager
// service of the company.
#include <QFile>
#include <QFileInfo>

#include "edoc/U_eDocImpressao.h"
#include "edoc/U_eDocImpressaoServico.h"
#include "edoc/U_eDocImpressaoTela.h"
#include "edoc/U_eDoc_Nativo.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/fiscal/Danfe.h"
#include "platform/print/JanelaPaginas.h"
#include "platform/ui/Messages.h"

namespace {

using edocimpressao::Documento;
using edocimpressao::Especie;

class MotorNativo : public edocimpressao::MotorImpressaoArquivos {
public:
  explicit MotorNativo(TF_eDoc_Nativo& tela) : tela_(tela) {}
  void Imprime(const Documento& d, Especie especie, const std::string& impressora) override {
    switch (especie) {
      case Especie::NFe:
        tela_.spdNFe->ImprimirDanfe("1", d.xml, "", impressora);
        return;
      case Especie::CTe:
        tela_.spdCTe->ImprimirDACTE(d.xml, "", impressora);
        return;
      case Especie::MDFe:
        tela_.spdMDFe->ImprimirMDFe(d.xml, "", impressora);
        return;
      case Especie::NFSe:
        Servico().Imprime(d, especie, impressora);
        return;
    }
  }
  void Exporta(const Documento& d, Especie especie, const std::string& arquivo) override {
    switch (especie) {
      case Especie::NFe:
        tela_.spdNFe->ExportarDanfe("1", XmlDaNota(d), Modelo(), 1, arquivo, false);
        return;
      case Especie::CTe:
        tela_.spdCTe->ExportarDACTEParaPDF(d.xml, "", arquivo, 1);
        return;
      case Especie::MDFe:
        tela_.spdMDFe->ExportarMDFe(d.xml, "", arquivo, 1);
        return;
      case Especie::NFSe:
        Servico().Exporta(d, especie, arquivo);
        return;
    }
  }

  // The DANFE of the notes in the system's own window, its print button on the printer the prints name.
  bool Mostra(const std::vector<Documento>& documentos, Especie especie, const std::string& impressora) override {
    if (especie != Especie::NFe || documentos.empty()) return false;
    std::vector<std::string> xmls;
    for (const Documento& d : documentos) xmls.push_back(XmlDaNota(d));
    fiscal::DanfeOptions o;
    o.logotipo = tela_.spdNFe->DanfeSettings.LogotipoEmitente;
    const std::string lote = edocimpressao::LoteXml(xmls);
    print::MostraPaginas(
        documentos.size() == 1 ? "DANFE da NF-e " + documentos.front().numero : "DANFE das NF-e selecionadas",
        [lote, o](QPagedPaintDevice& d) { fiscal::paintDanfe(lote, d, o); },
        [this, documentos, impressora] {
          for (const Documento& d : documentos) Imprime(d, Especie::NFe, impressora);
        });
    return true;
  }

private:
  // The company's DANFE template (arquivo_rtm), else the engine's own.
  std::string Modelo() {
    db::Query& p = tela_.Q_Parametros;
    if (p.Active() && !p.IsEmpty() && p.FindField("ARQUIVO_RTM") && !p.FieldByName("ARQUIVO_RTM").AsString().empty())
      tela_.Caminho_RTM = p.FieldByName("ARQUIVO_RTM").AsString();
    if (tela_.Caminho_RTM.empty())
      tela_.Caminho_RTM = edocimpressao::ModeloDanfePadrao(tela_.spdNFe->DiretorioTemplates());
    return tela_.Caminho_RTM;
  }
  // A note kept without its XML takes the engine's "-nfe.xml" file of it, stored with the note.
  std::string XmlDaNota(const Documento& d) {
    if (!d.xml.empty()) return d.xml;
    const QString arquivo =
        QString::fromStdString(tela_.spdNFe->GetDiretorioXmlDestinatario() + d.chave + "-nfe.xml");
    QFile f(arquivo);
    if (!QFileInfo::exists(arquivo) || !f.open(QIODevice::ReadOnly)) return d.xml;
    const std::string xml = f.readAll().toStdString();
    tela_.GravaXmlNFe(static_cast<double>(d.id), xml);
    return xml;
  }
  // The NFS-e come from the service of the screen's company.
  edocimpressao::MotorImpressaoServico& Servico() {
    if (!servico_) {
      if (!conexao_.ConfiguraConexaoManager(tela_.EmpresaTela(), {}, "Atenção")) ui::Abort();
      const std::string cidade = tela_.Q_Parametros.Active() && !tela_.Q_Parametros.IsEmpty()
                                     ? tela_.Q_Parametros.FieldByName("CIDADE").AsString()
                                     : std::string();
      servico_ = std::make_unique<edocimpressao::MotorImpressaoServico>(conexao_, cidade);
    }
    return *servico_;
  }

  TF_eDoc_Nativo& tela_;
  TConexaoManagerEdoc conexao_;
  std::unique_ptr<edocimpressao::MotorImpressaoServico> servico_;
};

}  // namespace

edocimpressao::TImpressaoTela TF_eDoc_Nativo::ImpressaoTela() {
  return {*this, [this] { return std::make_unique<MotorNativo>(*this); }, {}, {}};
}

void TF_eDoc_Nativo::btnImprimeClick(ui::Component*) { imprimeFacade(); }
void TF_eDoc_Nativo::btnPreviewClick(ui::Component*) { previewFacade(); }
void TF_eDoc_Nativo::BtnCertificadosClick(ui::Component*) { edocimpressao::CertificadosFacade(*this); }
void TF_eDoc_Nativo::imprimeFacade() { edocimpressao::ImprimeFacade(ImpressaoTela()); }
void TF_eDoc_Nativo::previewFacade() { edocimpressao::PreviewFacade(ImpressaoTela()); }
void TF_eDoc_Nativo::previewNFe() { edocimpressao::PreviewNFe(ImpressaoTela()); }
