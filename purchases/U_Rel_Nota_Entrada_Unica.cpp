/*
 * Runs the dialog that picks a destination company and hands it, with the invoice header on
 * screen, to the single-invoice report. Showing the form copies the invoice and origin company
 * into read-only boxes. A destination code is typed or picked from a search; both ways go through
 * the same exit handler, which looks up the name and sets the flag that preview and print depend
 * on. The preview and print buttons share one handler, which repeats that check before it builds
 * the report.
 */
#include "purchases/U_Rel_Nota_Entrada_Unica.h"

#include <QString>
#include <memory>

#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Relatorio_Nota_Entrada_Unica.h"

namespace {

using F = TF_Rel_Nota_Entrada_Unica;

std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// A closed dataset, an absent field and a null all give an empty text, so the form can be shown
// without an invoice loaded.
std::string Texto(db::DataSet& ds, const char* campo) {
  const db::Field* f = ds.Active() ? ds.FindField(campo) : nullptr;
  return f && !f->IsNull() ? f->DisplayText() : "";
}

// The typed code as an integer; what is no integer is the conversion error of the error dialog.
long long Inteiro(const std::string& texto) {
  long long n = 0;
  if (!db::TryStrToInt(texto, n)) throw ui::EConvertError("'" + texto + "' não é um valor inteiro válido");
  return n;
}

}  // namespace

// Only a reference to the header dataset is kept, so that dataset must outlive the dialog.
F::TF_Rel_Nota_Entrada_Unica(ui::Component* owner, db::DataSet& nota)
    : TF_Print_Form(owner, "F_Rel_Nota_Entrada_Unica"), nota_(nota) {
  SetCaption("Nota de Entrada");
  SetBorderStyle(ui::BorderStyle::Dialog);
  SetClientSize(460, 190);
  BuscaEmpresa.SetDatabase(&DataModule_Library->Database1);
  BuscaEmpresa.SQL().SetText(
      "SELECT /*PRG#1761*/ CODIGO_EMPRESA, RAZAO_SOCIAL FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CodEmpresa");

  auto rotulo = [this](const char* nome, const char* texto, int x, int y, QWidget* pai) {
    auto* l = new ui::Label(this, nome, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, 120, 16);
    return l;
  };
  // These boxes only display values, so they are also taken out of the tab order; the destination
  // code is the one box here built without this helper.
  auto somenteLeitura = [this](const char* nome, int x, int y, int w, QWidget* pai) {
    auto* e = new ui::Edit(this, nome, pai);
    e->SetReadOnly(true);
    e->SetTabStop(false);
    e->SetBounds(x, y, w, 21);
    return e;
  };
  rotulo("Label1", "Nota", 12, 48, this);
  NotaEntradaID = somenteLeitura("NotaEntradaID", 12, 64, 100, this);
  GroupBox1 = new ui::GroupBox(this, "GroupBox1", this);
  GroupBox1->SetCaption("Empresa");
  GroupBox1->SetBounds(8, 94, 444, 88);
  rotulo("Label2", "Origem", 10, 22, GroupBox1);
  EmpresaOrigemID = somenteLeitura("EmpresaOrigemID", 70, 20, 56, GroupBox1);
  EmpresaOrigemRazaoSocial = somenteLeitura("EmpresaOrigemRazaoSocial", 156, 20, 278, GroupBox1);
  rotulo("Label3", "Destino", 10, 52, GroupBox1);
  EmpresaDestinoID = new ui::Edit(this, "EmpresaDestinoID", GroupBox1);
  EmpresaDestinoID->SetBounds(70, 50, 56, 21);
  BtnPesquisaEmpresaDestino = new ui::SpeedButton(this, "BtnPesquisaEmpresaDestino", GroupBox1);
  BtnPesquisaEmpresaDestino->SetCaption("...");
  BtnPesquisaEmpresaDestino->SetHint("Pesquisar Empresa");
  BtnPesquisaEmpresaDestino->SetBounds(128, 50, 24, 21);
  EmpresaDestinoRazaoSocial = somenteLeitura("EmpresaDestinoRazaoSocial", 156, 50, 278, GroupBox1);

  BtnPesquisaEmpresaDestino->OnClick = ui::Handler(this, &F::BtnPesquisaEmpresaDestinoClick);
  EmpresaDestinoID->OnExit = ui::Handler(this, &F::EmpresaDestinoIDExit);
  B_Visualiza->OnClick = ui::Handler(this, &F::B_VisualizaClick);
  // Print uses the preview handler too; the handler tells them apart by its sender.
  B_Imprime->OnClick = ui::Handler(this, &F::B_VisualizaClick);
  // The base form's own show step runs first and needs its qualified name, because this class
  // declares a FormShow as well.
  OnShow = [this](ui::Component* s) {
    TF_Print_Form::FormShow(s);
    FormShow(s);
  };
}

void F::FormShow(ui::Component*) {
  NotaEntradaID->SetText(Texto(nota_, "NOTA_ENTRADA"));
  EmpresaOrigemID->SetText(Texto(nota_, "CODIGO_EMPRESA"));
  EmpresaOrigemRazaoSocial->SetText(Texto(nota_, "RAZAO_SOCIAL_EMPRESA"));
}

void F::BtnPesquisaEmpresaDestinoClick(ui::Component*) {
  if (EmpresaDestinoID->Enabled() && EmpresaDestinoID->CanFocus()) EmpresaDestinoID->SetFocus();
  // The search form is created on first use and kept in the global pointer for later searches.
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value v = F_PesquisaGlobal2->Open(
      "SELECT /*PRG#1761*/ CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\" FROM TALVO_FIS.EMPRESA", 1, 2,
      1, pgWordSearch);
  // A null result means nothing was chosen: the code, name and flag already on the form stay as
  // they are.
  if (v.IsNull()) return;
  EmpresaDestinoID->SetText(v.AsString());
  // The exit handler is called directly so that the name and the flag follow the picked code at
  // once, without waiting for the focus to leave the box.
  EmpresaDestinoIDExit(EmpresaDestinoID);
}

// The flag and the name are cleared before anything can return or throw. An empty, non-integer or
// unknown code therefore leaves the flag false and no name from an earlier code.
void F::EmpresaDestinoIDExit(ui::Component*) {
  EmpresaDestinoOK = false;
  EmpresaDestinoRazaoSocial->SetText("");
  const std::string codigo = Trim(EmpresaDestinoID->Text());
  if (codigo.empty()) return;
  // A text such as "12A" throws here, before the query is touched.
  const long long empresa = Inteiro(codigo);
  BuscaEmpresa.Close();
  BuscaEmpresa.ParamByName("CodEmpresa").SetAsFloat(static_cast<double>(empresa));
  BuscaEmpresa.Open();
  EmpresaDestinoRazaoSocial->SetText(BuscaEmpresa.IsEmpty() ? "" : BuscaEmpresa.FieldByName("RAZAO_SOCIAL").AsString());
  EmpresaDestinoOK = !BuscaEmpresa.IsEmpty();
  BuscaEmpresa.Close();
}

void F::B_VisualizaClick(ui::Component* sender) {
  const std::string codigo = Trim(EmpresaDestinoID->Text());
  if (codigo.empty()) {
    ui::MessageDlg("A empresa destino deve ser informada!", ui::mtError, ui::mbOK);
    if (EmpresaDestinoID->CanFocus()) EmpresaDestinoID->SetFocus();
    return;
  }
  // The flag answers for the code as typed now, whether or not its exit ran.
  EmpresaDestinoIDExit(EmpresaDestinoID);
  // Reached only with a code that converted to an integer, so a false flag means that the company
  // query returned no row.
  if (!EmpresaDestinoOK) {
    ui::MessageDlg("A empresa " + codigo + " não existe.", ui::mtWarning, ui::mbOK);
    if (EmpresaDestinoID->CanFocus()) EmpresaDestinoID->SetFocus();
    return;
  }
  // The report lives for this one preview or print.
  TF_Relatorio_Nota_Entrada_Unica relatorio(nullptr, nota_);
  // The conversion cannot fail at this point, since the exit handler has just converted the same
  // trimmed text. The company must be set before Preview or Print, which copy it into the printed
  // values.
  relatorio.SetEmpresaDestino(static_cast<int>(Inteiro(codigo)));
  if (sender == B_Imprime) {
    // Cancelling the printer dialog ends the handler without printing; the preview branch never
    // asks for a printer.
    if (!PrintDialog1->Execute()) return;
    relatorio.Relatorio.Impressora = PrintDialog1->PrinterName;
    // A copy count below 1 is raised to 1, so 0 prints one copy and 3 prints three.
    relatorio.Relatorio.Copias = PrintDialog1->Copies < 1 ? 1 : PrintDialog1->Copies;
    relatorio.Print();
  } else {
    relatorio.Preview();
  }
}
