#include "foundation/U_Relatorio_Default.h"

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/report/Listagem.h"

namespace {

FonteLogotipo& Logotipo() {
  static FonteLogotipo f;
  return f;
}

}  // namespace

FonteLogotipo DefineFonteLogotipo(FonteLogotipo f) {
  std::swap(Logotipo(), f);
  return f;
}

TF_Relatorio_Default::TF_Relatorio_Default(ui::Component* owner, std::string_view name) : Component(owner, name) {
  // The frame of a listing without columns: header and footer bands only.
  report::Listagem frame = report::MontaListagem(QRLabel1.Caption, {});
  frame.modelo.cabecalhoColunas = {};
  frame.modelo.detalhe = {};
  Relatorio.modelo = frame.modelo;
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint() {
  if (!QRImage1.Enabled || QRImage1.Tag != 0) return;
  QRImage1.Tag = 1;
  try {
    // Without the data module (before DBSync) there is no company to ask.
    std::unique_ptr<QImage> logo = Logotipo()           ? Logotipo()()
                                   : DataModule_Library ? LogotipoEmpresa()
                                                        : nullptr;
    if (logo && !logo->isNull()) QRImage1.Picture = *logo;
  } catch (...) {
    // printed without logo
  }
}

bool TF_Relatorio_Default::PreparaDados() {
  if (!DataSet) return false;
  Relatorio.modelo.titulo = QRLabel1.Caption;
  F_Relatorio_DefaultBeforePrint();
  if (!QRImage1.Picture.isNull()) Relatorio.dados.Imagem("logotipo", QRImage1.Picture);
  fonte_ = std::make_unique<report::FonteDataSet>(*DataSet, report::FonteDataSet::Modo::TextosExibidos, CamposDados);
  Relatorio.dados.Tabela(Relatorio.modelo.dados, *fonte_);
  return true;
}

const report::Documento& TF_Relatorio_Default::Prepara() {
  if (!PreparaDados()) {
    static const report::Documento vazio;
    return vazio;
  }
  return Relatorio.Prepara();
}

void TF_Relatorio_Default::Preview() {
  if (PreparaDados()) Relatorio.Visualiza();
}

void TF_Relatorio_Default::Print() {
  if (PreparaDados()) Relatorio.Imprime();
}

void TF_Relatorio_Default::ExportaPdf(const std::string& caminho) {
  if (PreparaDados()) Relatorio.ExportaPdf(caminho);
}
