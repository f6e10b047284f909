#include "platform/print/JanelaPaginas.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

namespace print {

JanelaPaginas::JanelaPaginas(const std::string& titulo, Pintura pintar, std::function<void()> imprimir,
                             QWidget* parent)
    : QDialog(parent), pintar_(std::move(pintar)), acao_(std::move(imprimir)) {
  setObjectName("JanelaPaginas");
  setWindowTitle(QString::fromStdString(titulo));
  // The pages are painted as for the printer, never sent to one from here.
  impressora_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  impressora_->setOutputFormat(QPrinter::PdfFormat);
  impressora_->setFullPage(true);
  paginas_ = new QPrintPreviewWidget(impressora_.get(), this);
  paginas_->setObjectName("paginas");
  connect(paginas_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
    if (!erro_.empty()) return;
    try {
      pintar_(*p);
    } catch (const std::exception& e) {
      erro_ = e.what();
    } catch (...) {
      erro_ = "falha ao montar as páginas";
    }
  });

  auto* barra = new QHBoxLayout;
  imprimir_ = new QPushButton(QString::fromUtf8("&Imprimir"), this);
  imprimir_->setObjectName("btnImprimir");
  imprimir_->setVisible(static_cast<bool>(acao_));
  auto* primeira = new QPushButton(QString::fromUtf8("<<"), this);
  auto* anterior = new QPushButton(QString::fromUtf8("<"), this);
  auto* proxima = new QPushButton(QString::fromUtf8(">"), this);
  auto* ultima = new QPushButton(QString::fromUtf8(">>"), this);
  auto* menos = new QPushButton(QString::fromUtf8("-"), this);
  auto* mais = new QPushButton(QString::fromUtf8("+"), this);
  auto* largura = new QPushButton(QString::fromUtf8("Largura da Página"), this);
  auto* inteira = new QPushButton(QString::fromUtf8("Página Inteira"), this);
  auto* fechar = new QPushButton(QString::fromUtf8("&Fechar"), this);
  fechar->setObjectName("btnFechar");
  primeira->setToolTip(QString::fromUtf8("Primeira página"));
  anterior->setToolTip(QString::fromUtf8("Página anterior"));
  proxima->setToolTip(QString::fromUtf8("Próxima página"));
  ultima->setToolTip(QString::fromUtf8("Última página"));
  menos->setToolTip(QString::fromUtf8("Reduzir"));
  mais->setToolTip(QString::fromUtf8("Ampliar"));
  rotulo_ = new QLabel(this);
  for (QWidget* w : std::initializer_list<QWidget*>{imprimir_, primeira, anterior, rotulo_, proxima, ultima, menos,
                                                    mais, largura, inteira})
    barra->addWidget(w);
  barra->addStretch();
  barra->addWidget(fechar);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(barra);
  layout->addWidget(paginas_, 1);

  connect(primeira, &QPushButton::clicked, this, [this] { MostraPagina(1); });
  connect(anterior, &QPushButton::clicked, this, [this] { MostraPagina(PaginaMostrada() - 1); });
  connect(proxima, &QPushButton::clicked, this, [this] { MostraPagina(PaginaMostrada() + 1); });
  connect(ultima, &QPushButton::clicked, this, [this] { MostraPagina(QtePaginas()); });
  connect(menos, &QPushButton::clicked, paginas_, [this] { paginas_->zoomOut(); });
  connect(mais, &QPushButton::clicked, paginas_, [this] { paginas_->zoomIn(); });
  connect(largura, &QPushButton::clicked, paginas_, &QPrintPreviewWidget::fitToWidth);
  connect(inteira, &QPushButton::clicked, paginas_, &QPrintPreviewWidget::fitInView);
  connect(paginas_, &QPrintPreviewWidget::previewChanged, this, [this] { Atualiza(); });
  connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
  connect(imprimir_, &QPushButton::clicked, this, [this] {
    if (!acao_) return;
    try {
      acao_();
    } catch (const std::exception& e) {
      QMessageBox::critical(this, windowTitle(), QString::fromUtf8(e.what()));
    } catch (...) {
      // A silent abort ends the printing quietly; nothing leaves through the event loop.
    }
  });
  resize(900, 760);
  // Painted now, so a document that cannot be painted is never shown.
  paginas_->updatePreview();
  if (!erro_.empty()) {
    delete paginas_;  // before the printer it paints on
    paginas_ = nullptr;
    throw std::runtime_error(erro_);
  }
  paginas_->fitToWidth();
  Atualiza();
}

JanelaPaginas::~JanelaPaginas() { delete paginas_; }

int JanelaPaginas::QtePaginas() const { return paginas_->pageCount(); }
int JanelaPaginas::PaginaMostrada() const { return paginas_->currentPage(); }

void JanelaPaginas::MostraPagina(int pagina) {
  paginas_->setCurrentPage(std::clamp(pagina, 1, std::max(1, QtePaginas())));
  Atualiza();
}

void JanelaPaginas::Atualiza() {
  rotulo_->setText(QString::fromUtf8("Página %1 de %2").arg(QtePaginas() ? PaginaMostrada() : 0).arg(QtePaginas()));
}

namespace {
SemTelaFn& SemTela() {
  static SemTelaFn fn;
  return fn;
}
}  // namespace

SemTelaFn DefineSemTela(SemTelaFn fn) {
  SemTelaFn anterior = std::move(SemTela());
  SemTela() = std::move(fn);
  return anterior;
}

void MostraPaginas(const std::string& titulo, JanelaPaginas::Pintura pintar, std::function<void()> imprimir,
                   QWidget* parent) {
  if (SemTela()) {
    SemTela()(titulo);
    return;
  }
  if (!parent) parent = QApplication::activeWindow();
  JanelaPaginas janela(titulo, std::move(pintar), std::move(imprimir), parent);
  janela.exec();
}

}  // namespace print
