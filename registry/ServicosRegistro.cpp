#include "registry/ServicosRegistro.h"

#include <QDesktopServices>
#include <QUrl>

#include "edoc/U_SEFAZ.h"
#include "foundation/LibraryApplication.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

namespace {

// The taxpayer lookup form of the fiscal side operations behind the detail's
// contract; the form is made on the first lookup and freed with the adapter.
class ConsultaSefazTela : public IConsultaSefaz {
public:
  ~ConsultaSefazTela() override {
    if (tela_) ui::Free(tela_);
  }
  int ConsultaCNPJ(const std::string& documento, const std::string& uf, double codigoEmpresa) override {
    const int r = Tela().ConsultaCNPJ(documento, uf, codigoEmpresa);
    Copia();
    return r;
  }
  int ConsultaNovoCNPJ(const std::string& documento, double codigoEmpresa) override {
    const int r = Tela().ConsultaNovoCNPJ(documento, codigoEmpresa);
    Copia();
    return r;
  }

private:
  TF_SEFAZ& Tela() {
    if (!tela_) tela_ = ui::Form::Create<TF_SEFAZ>(Application);
    // The detail forgets the last document by clearing its own copy.
    tela_->XMLCadastro.CNPJ = XMLCadastro.CNPJ;
    return *tela_;
  }
  void Copia() {
    const TXMLCadastro& x = tela_->XMLCadastro;
    XMLCadastro = {x.XML, x.SituacaoRetorno, x.MotivoRetorno, x.SituacaoCadastro, x.Nome, x.Fantasia, x.CNPJ, x.IE,
                   x.Endereco, x.Numero, x.Bairro, x.Cidade, x.CEP, x.UF, x.RegimeApuracao, x.CNAE};
  }
  TF_SEFAZ* tela_ = nullptr;
};

}  // namespace

FabricaSefaz& FabricaConsultaSefaz() {
  static FabricaSefaz fabrica = [] { return std::unique_ptr<IConsultaSefaz>(new ConsultaSefazTela()); };
  return fabrica;
}

FabricaCep& FabricaConsultaCep() {
  static FabricaCep fabrica;
  return fabrica;
}

AbridorShell& AbreNoShell() {
  static AbridorShell abridor = [](const std::string& alvo) {
    const QString a = QString::fromStdString(alvo);
    const QUrl url = a.startsWith("http://") || a.startsWith("https://") ? QUrl(a) : QUrl::fromLocalFile(a);
    return QDesktopServices::openUrl(url);
  };
  return abridor;
}

EscolhaArquivo& EscolheArquivo() {
  // The screens give the filter as "Nome (*.pdf)|*.pdf"; the dialog layer shows it as such (and is
  // answered in a run without a screen).
  static EscolhaArquivo escolha = [](const std::string& filtro) {
    ui::OpenDialog d(nullptr);
    d.Filter = filtro;
    return d.Execute() ? d.FileName : std::string();
  };
  return escolha;
}

EscolhaArquivo& EscolheArquivoGravacao() {
  static EscolhaArquivo escolha = [](const std::string& filtro) {
    ui::SaveDialog d(nullptr);
    d.Filter = filtro;
    d.OverwritePrompt = true;
    return d.Execute() ? d.FileName : std::string();
  };
  return escolha;
}

AbridorRepresentante& AbreRepresentanteSomenteLeitura() {
  static AbridorRepresentante abridor;
  return abridor;
}

SolicitacaoCredito& SolicitaCreditoEntidade() {
  static SolicitacaoCredito solicita;
  return solicita;
}

AbridorPesquisaCep& AbrePesquisaCep() {
  static AbridorPesquisaCep abridor;
  return abridor;
}
