#include "platform/report/JanelaPreview.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QEvent>
#include <algorithm>
#include <cmath>

#include "platform/report/Pintura.h"

namespace report {

namespace {
constexpr double kDpiTela = 96.0;
const int kPercentuais[] = {10, 25, 50, 75, 100, 150};
}  // namespace

JanelaPreview::JanelaPreview(const Documento& d, std::function<void()> imprimir, QWidget* parent)
    : QDialog(parent), doc_(d), acao_(std::move(imprimir)) {
  setWindowTitle(QString::fromUtf8("Visualização"));
  auto* barra = new QHBoxLayout;
  auto* sair = new QPushButton(QString::fromUtf8("&Sair"), this);
  sair->setToolTip(QString::fromUtf8("Fechar a janela"));
  imprimir_ = new QPushButton(QString::fromUtf8("&Imprime"), this);
  imprimir_->setToolTip(QString::fromUtf8("Imprimir o relatório"));
  imprimir_->setVisible(static_cast<bool>(acao_));
  auto* primeira = new QPushButton(QString::fromUtf8("|<"), this);
  auto* anterior = new QPushButton(QString::fromUtf8("<"), this);
  auto* proxima = new QPushButton(QString::fromUtf8(">"), this);
  auto* ultima = new QPushButton(QString::fromUtf8(">|"), this);
  primeira->setToolTip(QString::fromUtf8("Primeira página"));
  anterior->setToolTip(QString::fromUtf8("Página anterior"));
  proxima->setToolTip(QString::fromUtf8("Próxima página"));
  ultima->setToolTip(QString::fromUtf8("Última página"));
  numero_ = new QSpinBox(this);
  numero_->setRange(1, std::max(1, d.QtePaginas()));
  numero_->setToolTip(QString::fromUtf8("Ir para a página ..."));
  comboZoom_ = new QComboBox(this);
  comboZoom_->addItems({QString::fromUtf8("Largura da Página"), QString::fromUtf8("Página Inteira"),
                        QString::fromUtf8("Tamanho Normal")});
  for (int p : kPercentuais) comboZoom_->addItem(QString::number(p) + QLatin1Char('%'));

  barra->addWidget(sair);
  barra->addWidget(imprimir_);
  barra->addWidget(primeira);
  barra->addWidget(anterior);
  barra->addWidget(proxima);
  barra->addWidget(ultima);
  barra->addWidget(new QLabel(QString::fromUtf8("Paginação"), this));
  barra->addWidget(numero_);
  barra->addWidget(new QLabel(QString::fromUtf8("Zoom"), this));
  barra->addWidget(comboZoom_);
  barra->addStretch();

  imagem_ = new QLabel;
  imagem_->setAlignment(Qt::AlignCenter);
  rolagem_ = new QScrollArea(this);
  rolagem_->setWidget(imagem_);
  rolagem_->setAlignment(Qt::AlignHCenter);
  rolagem_->setBackgroundRole(QPalette::Dark);
  status_ = new QLabel(this);
  rolagem_->viewport()->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(barra);
  layout->addWidget(rolagem_, 1);
  layout->addWidget(status_);

  connect(sair, &QPushButton::clicked, this, &QDialog::accept);
  connect(primeira, &QPushButton::clicked, this, [this] { MostraPagina(0); });
  connect(anterior, &QPushButton::clicked, this, [this] { MostraPagina(pagina_ - 1); });
  connect(proxima, &QPushButton::clicked, this, [this] { MostraPagina(pagina_ + 1); });
  connect(ultima, &QPushButton::clicked, this, [this] { MostraPagina(doc_.QtePaginas() - 1); });
  connect(numero_, &QSpinBox::editingFinished, this, [this] { MostraPagina(numero_->value() - 1); });
  connect(comboZoom_, &QComboBox::currentIndexChanged, this, [this](int i) { EscolheZoom(i); });
  connect(imprimir_, &QPushButton::clicked, this, [this] {
    if (!acao_) return;
    try {
      acao_();
    } catch (const std::exception& e) {
      QMessageBox::critical(this, windowTitle(), QString::fromUtf8(e.what()));
    } catch (...) {
      // A silent abort ends the printing quietly; nothing may leave through
      // the event loop.
    }
  });
  resize(1000, 760);
  CalculaZoom();
  Atualiza();
}

void JanelaPreview::MostraPagina(int indice) {
  pagina_ = std::clamp(indice, 0, std::max(0, doc_.QtePaginas() - 1));
  Atualiza();
}

void JanelaPreview::EscolheZoom(int entrada) {
  if (comboZoom_->currentIndex() != entrada) {
    comboZoom_->setCurrentIndex(entrada);  // comes back here through the signal
    return;
  }
  CalculaZoom();
  Atualiza();
}

void JanelaPreview::CalculaZoom() {
  const int entrada = comboZoom_->currentIndex();
  const double larguraPx = doc_.larguraPt * kDpiTela / 72.0;
  const double alturaPx = doc_.alturaPt * kDpiTela / 72.0;
  // Room for the vertical scroll bar the page width fit will bring.
  const QSize vista = rolagem_->viewport()->size() - QSize(8 + rolagem_->verticalScrollBar()->sizeHint().width(), 8);
  if (entrada == 0 && larguraPx > 0) zoom_ = std::max(0.1, vista.width() / larguraPx);
  else if (entrada == 1 && alturaPx > 0)
    zoom_ = std::max(0.1, std::min(vista.width() / larguraPx, vista.height() / alturaPx));
  else if (entrada == 2) zoom_ = 1.0;
  else if (entrada >= 3) zoom_ = kPercentuais[entrada - 3] / 100.0;
}

bool JanelaPreview::eventFilter(QObject* alvo, QEvent* e) {
  if (alvo == rolagem_->viewport() && e->type() == QEvent::Resize && comboZoom_->currentIndex() <= 1) {
    const double antes = zoom_;
    CalculaZoom();
    if (std::abs(antes - zoom_) > 1e-3) Atualiza();
  }
  return QDialog::eventFilter(alvo, e);
}

void JanelaPreview::Atualiza() {
  const int total = doc_.QtePaginas();
  if (total == 0) {
    imagem_->setText(QString::fromUtf8("O relatório não tem páginas."));
    imagem_->adjustSize();
    status_->setText(QString());
    return;
  }
  const QImage img = ImagemDaPagina(doc_, pagina_, kDpiTela * zoom_);
  imagem_->setPixmap(QPixmap::fromImage(img));
  imagem_->resize(img.size());
  numero_->blockSignals(true);
  numero_->setValue(pagina_ + 1);
  numero_->blockSignals(false);
  status_->setText(QString::fromUtf8("Página %1 de %2").arg(pagina_ + 1).arg(total));
}

}  // namespace report
