#pragma once
// The preview of a document painted by the caller (a DANFE, a DACTE): its
// pages as the printer would get them, page navigation, zoom and, when the
// caller gives one, the print button. The painting runs when the window is
// made; a failure of it reaches the caller and no window is shown.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QPagedPaintDevice;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

namespace print {

class JanelaPaginas : public QDialog {
public:
  using Pintura = std::function<void(QPagedPaintDevice&)>;
  // `pintar` paints the whole document on the device (it begins and ends its
  // own painter); `imprimir` runs on the print button (none without it), a
  // failure it raises is shown and the window stays open.
  JanelaPaginas(const std::string& titulo, Pintura pintar, std::function<void()> imprimir,
                QWidget* parent = nullptr);
  ~JanelaPaginas() override;

  int QtePaginas() const;
  int PaginaMostrada() const;  // 1-based
  void MostraPagina(int pagina);
  QPushButton* BotaoImprimir() const { return imprimir_; }

private:
  void Atualiza();

  Pintura pintar_;
  std::function<void()> acao_;
  std::string erro_;
  std::unique_ptr<QPrinter> impressora_;
  QPrintPreviewWidget* paginas_ = nullptr;
  QLabel* rotulo_ = nullptr;
  QPushButton* imprimir_ = nullptr;
};

// Where nobody can see a window (a host without a screen) the function set here
// is told the window's title and the document is not shown. Gives the previous one.
using SemTelaFn = std::function<void(const std::string& titulo)>;
SemTelaFn DefineSemTela(SemTelaFn fn);

// Shows the document modally; the painting's failure reaches the caller.
void MostraPaginas(const std::string& titulo, JanelaPaginas::Pintura pintar, std::function<void()> imprimir,
                   QWidget* parent = nullptr);

}  // namespace print
