#include "platform/print/JanelaPreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/print/Pintura.h"

namespace print {

JanelaPreview::JanelaPreview(const Trabalho& t, std::function<void()> imprimir, QWidget* parent)
    : QDialog(parent), trabalho_(t), acao_(std::move(imprimir)) {
  setWindowTitle(t.titulo.empty() ? QString::fromUtf8("Visualização da impressão")
                                  : QString::fromStdString(t.titulo));
  auto* barra = new QHBoxLayout;
  imprimir_ = new QPushButton(QString::fromUtf8("&Imprimir"), this);
  primeira_ = new QPushButton(QString::fromUtf8("<<"), this);
  anterior_ = new QPushButton(QString::fromUtf8("<"), this);
  proxima_ = new QPushButton(QString::fromUtf8(">"), this);
  ultima_ = new QPushButton(QString::fromUtf8(">>"), this);
  auto* menos = new QPushButton(QString::fromUtf8("-"), this);
  auto* mais = new QPushButton(QString::fromUtf8("+"), this);
  auto* fechar = new QPushButton(QString::fromUtf8("&Fechar"), this);
  rotulo_ = new QLabel(this);
  primeira_->setToolTip(QString::fromUtf8("Primeira página"));
  anterior_->setToolTip(QString::fromUtf8("Página anterior"));
  proxima_->setToolTip(QString::fromUtf8("Próxima página"));
  ultima_->setToolTip(QString::fromUtf8("Última página"));
  menos->setToolTip(QString::fromUtf8("Reduzir"));
  mais->setToolTip(QString::fromUtf8("Ampliar"));
  // An inactive print button is not offered at all.
  imprimir_->setVisible(t.botaoImprimir);
  imprimir_->setEnabled(t.botaoImprimir);
  for (QWidget* w : std::initializer_list<QWidget*>{imprimir_, primeira_, anterior_, rotulo_,
                                                    proxima_, ultima_, menos, mais})
    barra->addWidget(w);
  barra->addStretch();
  barra->addWidget(fechar);

  imagem_ = new QLabel;
  imagem_->setAlignment(Qt::AlignCenter);
  rolagem_ = new QScrollArea(this);
  rolagem_->setWidget(imagem_);
  rolagem_->setAlignment(Qt::AlignHCenter);
  rolagem_->setBackgroundRole(QPalette::Dark);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(barra);
  layout->addWidget(rolagem_, 1);

  connect(primeira_, &QPushButton::clicked, this, [this] { MostraPagina(0); });
  connect(anterior_, &QPushButton::clicked, this, [this] { MostraPagina(pagina_ - 1); });
  connect(proxima_, &QPushButton::clicked, this, [this] { MostraPagina(pagina_ + 1); });
  connect(ultima_, &QPushButton::clicked, this,
          [this] { MostraPagina(static_cast<int>(trabalho_.paginas.size()) - 1); });
  connect(menos, &QPushButton::clicked, this, [this] { Zoom(zoom_ / 1.25); });
  connect(mais, &QPushButton::clicked, this, [this] { Zoom(zoom_ * 1.25); });
  connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
  connect(imprimir_, &QPushButton::clicked, this, [this] {
    if (!trabalho_.botaoImprimir || !acao_) return;
    try {
      acao_();
    } catch (const std::exception& e) {
      QMessageBox::critical(this, windowTitle(), QString::fromUtf8(e.what()));
    } catch (...) {
      // A silent abort (the cancel handler's) ends the printing quietly;
      // nothing may leave through the event loop.
    }
  });
  resize(900, 700);
  Atualiza();
}

void JanelaPreview::MostraPagina(int indice) {
  const int ultima = std::max(0, static_cast<int>(trabalho_.paginas.size()) - 1);
  pagina_ = std::clamp(indice, 0, ultima);
  Atualiza();
}

void JanelaPreview::Zoom(double fator) {
  zoom_ = std::clamp(fator, 0.25, 4.0);
  Atualiza();
}

void JanelaPreview::Atualiza() {
  const int total = static_cast<int>(trabalho_.paginas.size());
  rotulo_->setText(QString::fromUtf8("Página %1 de %2").arg(total ? pagina_ + 1 : 0).arg(total));
  primeira_->setEnabled(pagina_ > 0);
  anterior_->setEnabled(pagina_ > 0);
  proxima_->setEnabled(pagina_ + 1 < total);
  ultima_->setEnabled(pagina_ + 1 < total);
  if (total == 0) {
    imagem_->clear();
    return;
  }
  const double dpi = logicalDpiX() * zoom_;
  imagem_->setPixmap(QPixmap::fromImage(ImagemDaPagina(trabalho_, pagina_, dpi)));
  imagem_->adjustSize();
}

}  // namespace print
