#include "foundation/U_RelatorioExportar.h"

#include <QFileInfo>

#include "foundation/C_Print_Form5.h"
#include "platform/ui/Application.h"

TF_RelatorioExportar::TF_RelatorioExportar(ui::Component* owner, std::string_view name)
    : TF_Consult_Form5(owner, name) {
  SetCaption("Exportar");
  SetClientSize(420, 130);
  B_Localiza->SetCaption("&Salvar");
  B_Localiza->SetHint("Salvar");
  b_detalhe->SetVisible(false);
  b_imprime->SetVisible(false);

  Label1 = new ui::Label(this, "Label1");
  Label1->SetCaption("Formato");
  Label1->SetBounds(10, 52, 60, 16);
  cxComboFormaExportar = new ui::ComboBox(this, "cxComboFormaExportar");
  cxComboFormaExportar->SetStyle(ui::ComboStyle::DropDownList);
  cxComboFormaExportar->SetItems({"Excel", "PDF"});
  cxComboFormaExportar->SetBounds(75, 48, 120, 22);
  Label2 = new ui::Label(this, "Label2");
  Label2->SetCaption("Caminho");
  Label2->SetBounds(10, 86, 60, 16);
  caminho = new ui::Edit(this, "caminho");
  caminho->SetBounds(75, 82, 300, 22);
  b_arquivo = new ui::SpeedButton(this, "b_arquivo");
  b_arquivo->SetCaption("...");
  b_arquivo->SetBounds(380, 82, 26, 22);
  SaveDialog1 = new ui::SaveDialog(this, "SaveDialog1");
  SaveDialog1->DefaultExt = "xlsx";

  b_arquivo->OnClick = ui::Handler(this, &TF_RelatorioExportar::b_arquivoClick);
  B_Localiza->OnClick = ui::Handler(this, &TF_RelatorioExportar::B_LocalizaClick);
  OnCreate = ui::Handler(this, &TF_RelatorioExportar::FormCreate);
  OnDestroy = ui::Handler(this, &TF_RelatorioExportar::FormDestroy);
  OnShow = ui::Handler(this, &TF_RelatorioExportar::FormShow);
}

void TF_RelatorioExportar::FormCreate(ui::Component* sender) {
  TF_Consult_Form5::FormCreate(sender);
  ui::Application* app = GetApplication();
  printForm_ = ui::Form::Create<TF_Print_Form5>(app ? static_cast<ui::Component*>(app) : this);
}

void TF_RelatorioExportar::FormDestroy(ui::Component* sender) {
  TF_Consult_Form5::FormDestroy(sender);
  ui::Free(printForm_);
  printForm_ = nullptr;
}

void TF_RelatorioExportar::FormShow(ui::Component* sender) {
  TF_Consult_Form5::FormShow(sender);
  cxComboFormaExportar->SetItemIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick(ui::Component*) {
  if (SaveDialog1->Execute()) caminho->SetText(SaveDialog1->WithDefaultExt(SaveDialog1->FileName));
}

void TF_RelatorioExportar::B_LocalizaClick(ui::Component*) {
  SetActiveControl(nullptr);
  const std::string arquivo = caminho->Text();
  if (arquivo.empty()) {
    ui::MessageDlg("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!", ui::mtInformation,
                   ui::mbOK);
    SetActiveControl(caminho);
    return;
  }
  const std::string forma = cxComboFormaExportar->Text();
  if (forma == "PDF") {
    if (!ppRelatorio) return;
    // A name that already ends in ".pdf" is not given a second extension.
    const bool temPdf = QFileInfo(QString::fromStdString(arquivo)).suffix().compare(QLatin1String("pdf"),
                                                                                    Qt::CaseInsensitive) == 0;
    printForm_->exportar_pdf(*ppRelatorio, temPdf ? arquivo : arquivo + ".pdf");
  } else if (forma == "Excel") {
    if (!Q_Registro) return;
    printForm_->exportar_excel2(*Q_Registro, arquivo);
  }
}
