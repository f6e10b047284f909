#include "foundation/C_Print_Form5.h"

#include <QFileInfo>

#include "foundation/C_Print_Form.h"
#include "foundation/U_Preview.h"
#include "foundation/U_RelatorioExportar.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "platform/office/Planilha.h"
#include "platform/report/FonteDataSet.h"
#include "platform/ui/Application.h"

namespace {

const char* const kSobrescrever = "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?";

int Caixa(ui::Component& c, const std::string& texto, const std::string& titulo, unsigned flags) {
  if (ui::Application* app = c.GetApplication()) return app->MessageBox(texto, titulo, flags);
  ui::MessageRequest r;
  r.kind = ui::MessageKind::MessageBox;
  r.text = texto;
  r.caption = titulo;
  r.flags = flags;
  r.buttons = ui::MessageBoxButtons(flags);
  return ui::Messages().Show(r).result;
}

// False when the file exists and the user will not replace it.
bool PodeGravar(const std::string& arquivo) {
  if (!QFileInfo::exists(QString::fromStdString(arquivo))) return true;
  return ui::MessageDlg(kSobrescrever, ui::mtWarning, ui::mbYesNo) == ui::mrYes;
}

// The first `quantidade` fields of the dataset (0 or more than it has: all).
std::vector<std::string> PrimeirosCampos(db::DataSet& ds, int quantidade) {
  std::vector<std::string> r;
  if (quantidade <= 0 || quantidade >= ds.FieldCount()) return r;
  for (int i = 0; i < quantidade; ++i) r.push_back(ds.Fields(i).FieldName());
  return r;
}

}  // namespace

TF_Print_Form5::TF_Print_Form5(ui::Component* owner, std::string_view name) : TF_Global_Form5(owner, name) {
  SetCaption("Relatorio");
  SetBorderStyle(ui::BorderStyle::Single);
  SetBorderIcons(ui::biSystemMenu);
  SetPosition(ui::Position::ScreenCenter);
  SetKeyPreview(true);

  B_Visualiza = AddToolButton(*this, ToolBar1, "B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo", true);
  B_Imprime = AddToolButton(*this, ToolBar1, "B_Imprime", "&Imprime", "Imprimir o relatório", true);
  B_Exportar = AddToolButton(*this, ToolBar1, "B_Exportar", "E&xportar", "Exportar", true);
  B_Exportar->SetVisible(false);
  B_Envia = AddToolButton(*this, ToolBar1, "B_Envia", "&Envia", "Enviar E-mail", true);
  B_Envia->SetVisible(false);
  ToolButton1 = AddToolDivider(*this, ToolBar1, "ToolButton1");
  B_Sair = AddToolButton(*this, ToolBar1, "B_Sair", "&Sair", "Fechar a janela", true);
  PrintDialog1 = new ui::PrintDialog(this, "PrintDialog1");
  PrintDialog1->AllowPageNumbers = true;

  B_Visualiza->OnClick = ui::Handler(this, &TF_Print_Form5::B_VisualizaClick);
  B_Imprime->OnClick = ui::Handler(this, &TF_Print_Form5::B_ImprimeClick);
  B_Sair->OnClick = ui::Handler(this, &TF_Print_Form5::B_SairClick);
  OnCreate = ui::Handler(this, &TF_Print_Form5::FormCreate);
  OnShow = ui::Handler(this, &TF_Print_Form5::FormShow);
  OnKeyPress = ui::KeyHandler(this, &TF_Print_Form5::FormKeyPress);
}

void TF_Print_Form5::FormCreate(ui::Component*) {
  ui::Application::ProcessMessages();
  EventoVisualizaFilho = B_Visualiza->OnClick;
  EventoImprimeFilho = B_Imprime->OnClick;
  B_Visualiza->OnClick = [this](ui::Component* s) {
    ExecutaCliqueProtegido(*this, BotaoClicado, s, EventoVisualizaFilho);
  };
  B_Imprime->OnClick = [this](ui::Component* s) {
    ExecutaCliqueProtegido(*this, BotaoClicado, s, EventoImprimeFilho);
  };
  BotaoClicado = false;
}

void TF_Print_Form5::FormKeyPress(ui::Component*, char16_t& key) {
  HandleEnterKey(*this, key, EnterRule::MemoKeepsEnter);
}

void TF_Print_Form5::B_ConfiguraClick(ui::Component*) { PrintDialog1->Execute(); }

void TF_Print_Form5::B_SairClick(ui::Component*) { Close(); }

void TF_Print_Form5::ToolButton6Click(ui::Component*) { Close(); }

void TF_Print_Form5::Preview(ui::Component*, report::Relatorio& Report) {
  ui::Application* app = GetApplication();
  auto* f = ui::Form::Create<TF_Preview>(app ? static_cast<ui::Component*>(app) : this);
  try {
    f->Execute(Report);
  } catch (...) {
    ui::Free(f);
    throw;
  }
  ui::Free(f);
}

void TF_Print_Form5::exportar_relatorio(db::DataSet* Q_Registro, report::Relatorio* Relatorio, int NumeroTotalColunas) {
  ui::Application* app = GetApplication();
  auto* f = ui::Form::Create<TF_RelatorioExportar>(app ? static_cast<ui::Component*>(app) : this);
  try {
    f->Q_Registro = Q_Registro;
    f->ppRelatorio = Relatorio;
    f->NumeroTotalColunas = NumeroTotalColunas;
    f->ShowModal();
  } catch (...) {
    ui::Free(f);
    throw;
  }
  ui::Free(f);
}

void TF_Print_Form5::exportar_excel(db::DataSet& Q_Registro, const std::string& arquivo, int NumeroTotalColunas) {
  if (!PodeGravar(arquivo)) return;
  {
    ui::WaitCursor espera;
    // Cells take the kind of their field: a code of digits stays text with
    // its leading zeros, instead of becoming a number.
    report::FonteDataSet fonte(Q_Registro, report::FonteDataSet::Modo::Valores,
                               PrimeirosCampos(Q_Registro, NumeroTotalColunas));
    office::ExportaPlanilha(fonte, arquivo);
  }
  ui::MessageDlg("Relatório exportado com sucesso", ui::mtInformation, ui::mbOK);
}

void TF_Print_Form5::exportar_excel2(db::DataSet& Q_Registro, const std::string& arquivo) {
  try {
    report::FonteDataSet fonte(Q_Registro);
    office::ExportaPlanilha(fonte, arquivo, "Relatório");
  } catch (const std::exception&) {
    ui::MessageDlg("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.",
                   ui::mtInformation, ui::mbOK);
    return;
  }
  if (Caixa(*this, "Exportação concluída! \r\nDeseja visualizar a planilha?", ".:: Processo Concluído ::.",
            ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES)
    AbrePlanilha(arquivo);
}

void TF_Print_Form5::exportar_pdf(report::Relatorio& Relatorio, const std::string& arquivo) {
  if (!PodeGravar(arquivo)) return;
  Relatorio.ExportaPdf(arquivo);
  ui::MessageDlg("Relatório exportado com sucesso", ui::mtInformation, ui::mbOK);
}

void AbrePlanilha(const std::string& arquivo) {
  if (AbreArquivo(arquivo)) return;
  ui::MessageRequest r;
  r.kind = ui::MessageKind::MessageBox;
  r.text = "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes softwares estão instalado!";
  r.caption = ".:: Advertência ::.";
  r.flags = ui::MB_ICONWARNING;
  r.buttons = ui::MessageBoxButtons(r.flags);
  ui::Messages().Show(r);
}
