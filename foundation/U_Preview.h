#pragma once
// TF_Preview: the report preview the screens open for their reports. A page
// at a time, page navigation, the page to go to, zoom, and the print button;
// the page edit's keys scroll the page and turn to the next or prior one.
#include <QScrollArea>
#include <string>

#include "foundation/C_Global_Form5.h"
#include "platform/report/Relatorio.h"

class QLabel;

// The page viewer: shows one page of a laid-out report at a zoom.
class TppViewer : public ui::WidgetControl<QScrollArea> {
public:
  enum class Zoom { PageWidth, WholePage, Percentage };

  TppViewer(ui::Component* owner, std::string_view name, QWidget* parent = nullptr);

  void SetDocumento(const report::Documento* d);
  int PageCount() const;
  // 1-based; 0 with no pages.
  int AbsolutePageNo() const { return PageCount() ? pagina_ + 1 : 0; }
  void GotoPage(int pagina);  // 1-based, kept within the report's pages
  void FirstPage() { GotoPage(1); }
  void PriorPage() { GotoPage(AbsolutePageNo() - 1); }
  void NextPage() { GotoPage(AbsolutePageNo() + 1); }
  void LastPage() { GotoPage(PageCount()); }

  void SetZoom(Zoom z, int percentual = 100);
  Zoom ZoomSetting() const { return zoom_; }
  // Device pixels per inch of the page as shown.
  double Escala() const;

  // Scrolling by the scroll bars' single steps; true at the very top / bottom.
  void Rola(int passosHorizontais, int passosVerticais);
  void RolaParaTopo();
  void RolaParaBase();
  bool NoTopo() const;
  bool NaBase() const;

  std::string Status() const;

  ui::NotifyEvent OnPageChange;
  ui::NotifyEvent OnStatusChange;

protected:
  void resizeEvent(QResizeEvent* e) override;

private:
  void Desenha();

  const report::Documento* doc_ = nullptr;
  int pagina_ = 0;
  Zoom zoom_ = Zoom::PageWidth;
  int percentual_ = 100;
  QLabel* imagem_ = nullptr;
};

class TF_Preview : public TF_Global_Form5 {
public:
  explicit TF_Preview(ui::Component* owner, std::string_view name = "F_Preview");

  // Lays the report out, binds the viewer to it and shows the preview
  // modally. The report must outlive the call.
  void Execute(report::Relatorio& Report);

  void FormShow(ui::Component* sender);
  void SpeedButton3Click(ui::Component* sender);
  void SpeedButton4Click(ui::Component* sender);
  void SpeedButton5Click(ui::Component* sender);
  void SpeedButton6Click(ui::Component* sender);
  void B_ImprimeClick(ui::Component* sender);
  void B_SairClick(ui::Component* sender);
  void Imprime1Click(ui::Component* sender);
  void Sair1Click(ui::Component* sender);
  void Irparapgina1Click(ui::Component* sender);
  void Zoom1Click(ui::Component* sender);
  void NumEdit1Enter(ui::Component* sender);
  void NumEdit1Exit(ui::Component* sender);
  void NumEdit1KeyDown(ui::Component* sender, int& key, int shift);
  void DezeziComboBox1Change(ui::Component* sender);
  void ppViewer1StatusChange(ui::Component* sender);
  void ppViewer1PageChange(ui::Component* sender);

  TppViewer* ppViewer1;
  ui::Label* L_Status;
  ui::SpeedButton* B_Sair;
  ui::SpeedButton* B_Imprime;
  ui::SpeedButton* SpeedButton3;
  ui::SpeedButton* SpeedButton4;
  ui::SpeedButton* SpeedButton5;
  ui::SpeedButton* SpeedButton6;
  ui::Label* Label1;
  ui::NumberEdit* NumEdit1;
  ui::Label* Label2;
  ui::ComboBox* DezeziComboBox1;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Imprime1;
  ui::MenuItem* Irparapgina1;
  ui::MenuItem* Zoom1;
  ui::MenuItem* Sair1;

  bool Executado() const { return Executed; }

private:
  report::Relatorio* relatorio_ = nullptr;
  bool Executed = false;
};
