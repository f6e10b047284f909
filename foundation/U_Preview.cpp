#include "foundation/U_Preview.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <algorithm>

#include "platform/report/Pintura.h"

namespace {

constexpr double kDpiTela = 96.0;
const int kPercentuais[] = {10, 25, 50, 75, 100, 150};

}  // namespace

// --- viewer -------------------------------------------------------------------------

TppViewer::TppViewer(ui::Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QScrollArea>(owner, name, parent) {
  imagem_ = new QLabel;
  imagem_->setAlignment(Qt::AlignCenter);
  setWidget(imagem_);
  setAlignment(Qt::AlignHCenter);
  setBackgroundRole(QPalette::Dark);
  setFocusPolicy(Qt::NoFocus);
}

void TppViewer::SetDocumento(const report::Documento* d) {
  doc_ = d;
  pagina_ = 0;
  Desenha();
  if (OnPageChange) ui::Fire(this, [&] { OnPageChange(this); });
}

int TppViewer::PageCount() const { return doc_ ? doc_->QtePaginas() : 0; }

void TppViewer::GotoPage(int pagina) {
  const int nova = std::clamp(pagina, 1, std::max(1, PageCount())) - 1;
  if (nova == pagina_ && doc_) return;
  pagina_ = nova;
  Desenha();
  if (OnPageChange) ui::Fire(this, [&] { OnPageChange(this); });
}

void TppViewer::SetZoom(Zoom z, int percentual) {
  zoom_ = z;
  percentual_ = percentual;
  Desenha();
}

double TppViewer::Escala() const {
  if (!doc_ || doc_->larguraPt <= 0) return kDpiTela;
  const double larguraPx = doc_->larguraPt * kDpiTela / 72.0;
  const double alturaPx = doc_->alturaPt * kDpiTela / 72.0;
  const QSize vista = viewport()->size() - QSize(8 + verticalScrollBar()->sizeHint().width(), 8);
  switch (zoom_) {
    case Zoom::PageWidth: return kDpiTela * std::max(0.1, vista.width() / larguraPx);
    case Zoom::WholePage:
      return kDpiTela * std::max(0.1, std::min(vista.width() / larguraPx, vista.height() / alturaPx));
    default: return kDpiTela * percentual_ / 100.0;
  }
}

void TppViewer::Rola(int passosHorizontais, int passosVerticais) {
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() +
                                  passosHorizontais * horizontalScrollBar()->singleStep());
  verticalScrollBar()->setValue(verticalScrollBar()->value() + passosVerticais * verticalScrollBar()->singleStep());
}

void TppViewer::RolaParaTopo() { verticalScrollBar()->setValue(verticalScrollBar()->minimum()); }
void TppViewer::RolaParaBase() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }
bool TppViewer::NoTopo() const { return verticalScrollBar()->value() <= verticalScrollBar()->minimum(); }
bool TppViewer::NaBase() const { return verticalScrollBar()->value() >= verticalScrollBar()->maximum(); }

std::string TppViewer::Status() const {
  if (!PageCount()) return "O relatório não tem páginas.";
  return "Página " + std::to_string(pagina_ + 1) + " de " + std::to_string(PageCount());
}

void TppViewer::resizeEvent(QResizeEvent* e) {
  WidgetControl<QScrollArea>::resizeEvent(e);
  if (zoom_ != Zoom::Percentage) Desenha();
}

void TppViewer::Desenha() {
  if (!PageCount()) {
    imagem_->setPixmap(QPixmap());
    imagem_->setText(QString::fromStdString(Status()));
    imagem_->adjustSize();
  } else {
    const QImage img = report::ImagemDaPagina(*doc_, pagina_, Escala());
    imagem_->setPixmap(QPixmap::fromImage(img));
    imagem_->resize(img.size());
  }
  if (OnStatusChange) ui::Fire(this, [&] { OnStatusChange(this); });
}

// --- form ---------------------------------------------------------------------------

TF_Preview::TF_Preview(ui::Component* owner, std::string_view name) : TF_Global_Form5(owner, name) {
  SetCaption("Visualização");
  SetMaximized(true);
  SetClientSize(1000, 740);
  SetKeyPreview(true);

  B_Sair = AddToolButton(*this, ToolBar1, "B_Sair", "&Sair", "Fechar a janela", true);
  B_Imprime = AddToolButton(*this, ToolBar1, "B_Imprime", "&Imprime", "Imprimir o relatório", true);
  SpeedButton3 = AddToolButton(*this, ToolBar1, "SpeedButton3", "|<", "Primeira página");
  SpeedButton4 = AddToolButton(*this, ToolBar1, "SpeedButton4", "<", "Página anterior");
  SpeedButton5 = AddToolButton(*this, ToolBar1, "SpeedButton5", ">", "Próxima página");
  SpeedButton6 = AddToolButton(*this, ToolBar1, "SpeedButton6", ">|", "Última página");
  Label1 = new ui::Label(this, "Label1", ToolBar1);
  Label1->SetCaption("Paginação");
  NumEdit1 = new ui::NumberEdit(this, "NumEdit1", ToolBar1);
  NumEdit1->SetDecimalPlaces(0);
  NumEdit1->SetHint("Ir para a página ...");
  NumEdit1->SetWidth(50);
  Label2 = new ui::Label(this, "Label2", ToolBar1);
  Label2->SetCaption("Zoom");
  DezeziComboBox1 = new ui::ComboBox(this, "DezeziComboBox1", ToolBar1);
  DezeziComboBox1->SetStyle(ui::ComboStyle::DropDownList);
  std::vector<std::string> zooms = {"Largura da Página", "Página Inteira", "Tamanho Normal"};
  for (int p : kPercentuais) zooms.push_back(std::to_string(p) + "%");
  DezeziComboBox1->SetItems(zooms);
  DezeziComboBox1->SetWidth(130);

  L_Status = new ui::Label(this, "L_Status");
  L_Status->SetAlign(ui::Align::Bottom);
  L_Status->SetAutoSize(false);
  L_Status->SetHeight(18);
  ppViewer1 = new TppViewer(this, "ppViewer1");
  ppViewer1->SetAlign(ui::Align::Client);

  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  Imprime1 = AddMenuItem(*this, PopupMenu1, "Imprime1", "Imprime", "Ctrl+P");
  Irparapgina1 = AddMenuItem(*this, PopupMenu1, "Irparapgina1", "Ir para página ...", "Ctrl+G");
  Zoom1 = AddMenuItem(*this, PopupMenu1, "Zoom1", "Zoom", "Ctrl+Z");
  Sair1 = AddMenuItem(*this, PopupMenu1, "Sair1", "Sair", "Esc");
  SetPopupMenu(PopupMenu1);

  B_Sair->OnClick = ui::Handler(this, &TF_Preview::B_SairClick);
  B_Imprime->OnClick = ui::Handler(this, &TF_Preview::B_ImprimeClick);
  SpeedButton3->OnClick = ui::Handler(this, &TF_Preview::SpeedButton3Click);
  SpeedButton4->OnClick = ui::Handler(this, &TF_Preview::SpeedButton4Click);
  SpeedButton5->OnClick = ui::Handler(this, &TF_Preview::SpeedButton5Click);
  SpeedButton6->OnClick = ui::Handler(this, &TF_Preview::SpeedButton6Click);
  Imprime1->OnClick = ui::Handler(this, &TF_Preview::Imprime1Click);
  Sair1->OnClick = ui::Handler(this, &TF_Preview::Sair1Click);
  Irparapgina1->OnClick = ui::Handler(this, &TF_Preview::Irparapgina1Click);
  Zoom1->OnClick = ui::Handler(this, &TF_Preview::Zoom1Click);
  NumEdit1->OnEnter = ui::Handler(this, &TF_Preview::NumEdit1Enter);
  NumEdit1->OnExit = ui::Handler(this, &TF_Preview::NumEdit1Exit);
  NumEdit1->OnKeyDown = [this](ui::Component* s, int& k, int sh) { NumEdit1KeyDown(s, k, sh); };
  DezeziComboBox1->OnChange = ui::Handler(this, &TF_Preview::DezeziComboBox1Change);
  ppViewer1->OnStatusChange = ui::Handler(this, &TF_Preview::ppViewer1StatusChange);
  ppViewer1->OnPageChange = ui::Handler(this, &TF_Preview::ppViewer1PageChange);
  OnShow = ui::Handler(this, &TF_Preview::FormShow);
}

void TF_Preview::Execute(report::Relatorio& Report) {
  relatorio_ = &Report;
  Report.Prepara();
  ppViewer1->SetDocumento(&Report.Paginas());
  ShowModal();
}

void TF_Preview::FormShow(ui::Component*) {
  Executed = false;
  DezeziComboBox1->SetItemIndex(0);
  ppViewer1->SetZoom(TppViewer::Zoom::PageWidth);
}

void TF_Preview::SpeedButton3Click(ui::Component*) { ppViewer1->FirstPage(); }
void TF_Preview::SpeedButton4Click(ui::Component*) { ppViewer1->PriorPage(); }
void TF_Preview::SpeedButton5Click(ui::Component*) { ppViewer1->NextPage(); }
void TF_Preview::SpeedButton6Click(ui::Component*) { ppViewer1->LastPage(); }

void TF_Preview::B_ImprimeClick(ui::Component*) {
  if (relatorio_) relatorio_->Imprime();
}

void TF_Preview::B_SairClick(ui::Component*) { Close(); }
void TF_Preview::Imprime1Click(ui::Component*) { B_Imprime->Click(); }
void TF_Preview::Sair1Click(ui::Component*) { B_Sair->Click(); }
void TF_Preview::Irparapgina1Click(ui::Component*) { SetActiveControl(NumEdit1); }
void TF_Preview::Zoom1Click(ui::Component*) { SetActiveControl(DezeziComboBox1); }

// The pages are laid out before the window opens; the flag only records
// that the page edit was used.
void TF_Preview::NumEdit1Enter(ui::Component*) { Executed = true; }

void TF_Preview::NumEdit1Exit(ui::Component*) {
  ppViewer1->GotoPage(static_cast<int>(NumEdit1->Value()));
}

void TF_Preview::NumEdit1KeyDown(ui::Component*, int& key, int shift) {
  const bool ctrl = (shift & Qt::ControlModifier) != 0;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      double v = 0;
      if (ui::NumberEdit::ParseValue(NumEdit1->Text(), v)) ppViewer1->GotoPage(static_cast<int>(v));
      break;
    }
    case Qt::Key_PageUp:
      if (ppViewer1->NoTopo() && ppViewer1->AbsolutePageNo() > 1) {
        ppViewer1->PriorPage();
        ppViewer1->RolaParaBase();
      } else {
        ppViewer1->Rola(0, -10);
      }
      break;
    case Qt::Key_PageDown:
      if (ppViewer1->NaBase() && ppViewer1->AbsolutePageNo() < ppViewer1->PageCount()) {
        ppViewer1->NextPage();
        ppViewer1->RolaParaTopo();
      } else {
        ppViewer1->Rola(0, 10);
      }
      break;
    case Qt::Key_Home:
      if (ctrl) ppViewer1->FirstPage();
      else ppViewer1->RolaParaTopo();
      break;
    case Qt::Key_End:
      if (ctrl) ppViewer1->LastPage();
      else ppViewer1->RolaParaBase();
      break;
    case Qt::Key_Up: ppViewer1->Rola(0, -1); break;
    case Qt::Key_Down: ppViewer1->Rola(0, 1); break;
    case Qt::Key_Left: ppViewer1->Rola(-1, 0); break;
    case Qt::Key_Right: ppViewer1->Rola(1, 0); break;
    default: return;
  }
  key = 0;
}

void TF_Preview::DezeziComboBox1Change(ui::Component*) {
  const int i = DezeziComboBox1->ItemIndex();
  if (i == 0) ppViewer1->SetZoom(TppViewer::Zoom::PageWidth);
  else if (i == 1) ppViewer1->SetZoom(TppViewer::Zoom::WholePage);
  else if (i == 2) ppViewer1->SetZoom(TppViewer::Zoom::Percentage, 100);
  else if (i >= 3 && i < 3 + static_cast<int>(std::size(kPercentuais)))
    ppViewer1->SetZoom(TppViewer::Zoom::Percentage, kPercentuais[i - 3]);
  SetActiveControl(NumEdit1);
}

void TF_Preview::ppViewer1StatusChange(ui::Component*) { L_Status->SetCaption(ppViewer1->Status()); }

void TF_Preview::ppViewer1PageChange(ui::Component*) { NumEdit1->SetValue(ppViewer1->AbsolutePageNo()); }
