#pragma once
// The preview window of a closed job: one page at a time, page navigation,
// zoom, and the print button when the job allows it.
#include <QDialog>
#include <functional>

#include "platform/print/Pagina.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace print {

class JanelaPreview : public QDialog {
public:
  // `imprimir` runs when the print button is pressed; a failure it raises is
  // shown in a message box and the window stays open. The job must outlive
  // the window.
  JanelaPreview(const Trabalho& t, std::function<void()> imprimir, QWidget* parent = nullptr);

  void MostraPagina(int indice);  // 0-based, clamped to the job's pages
  int PaginaMostrada() const { return pagina_; }
  void Zoom(double fator);
  double FatorZoom() const { return zoom_; }

  QPushButton* BotaoImprimir() const { return imprimir_; }
  const Trabalho& TrabalhoMostrado() const { return trabalho_; }
  QLabel* RotuloPagina() const { return rotulo_; }

private:
  void Atualiza();

  const Trabalho& trabalho_;
  std::function<void()> acao_;
  int pagina_ = 0;
  double zoom_ = 1.0;
  QLabel* imagem_ = nullptr;
  QLabel* rotulo_ = nullptr;
  QScrollArea* rolagem_ = nullptr;
  QPushButton* imprimir_ = nullptr;
  QPushButton* primeira_ = nullptr;
  QPushButton* anterior_ = nullptr;
  QPushButton* proxima_ = nullptr;
  QPushButton* ultima_ = nullptr;
};

}  // namespace print
