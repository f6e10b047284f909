#pragma once
// The report preview: a page at a time, page navigation, the page number to
// go to, zoom (page width, whole page, normal size, percentages) and the
// print button.
#include <QDialog>
#include <functional>

#include "platform/report/Documento.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace report {

class JanelaPreview : public QDialog {
public:
  // `imprimir` runs when the print button is pressed (no button without it);
  // a failure it raises is shown in a message box and the window stays open.
  // The report must outlive the window.
  JanelaPreview(const Documento& d, std::function<void()> imprimir, QWidget* parent = nullptr);

  void MostraPagina(int indice);  // 0-based, clamped to the report's pages
  int PaginaMostrada() const { return pagina_; }
  // Zoom entries in the order of the combo: "Largura da Página", "Página
  // Inteira", "Tamanho Normal", then percentages.
  void EscolheZoom(int entrada);
  double FatorZoom() const { return zoom_; }

  QPushButton* BotaoImprimir() const { return imprimir_; }
  QLabel* Status() const { return status_; }
  QSpinBox* NumeroPagina() const { return numero_; }
  QComboBox* ComboZoom() const { return comboZoom_; }

protected:
  // The fitting zooms follow the size of the page area.
  bool eventFilter(QObject* alvo, QEvent* e) override;

private:
  void Atualiza();
  void CalculaZoom();

  const Documento& doc_;
  std::function<void()> acao_;
  int pagina_ = 0;
  double zoom_ = 1.0;
  QLabel* imagem_ = nullptr;
  QLabel* status_ = nullptr;
  QScrollArea* rolagem_ = nullptr;
  QPushButton* imprimir_ = nullptr;
  QSpinBox* numero_ = nullptr;
  QComboBox* comboZoom_ = nullptr;
};

}  // namespace report
