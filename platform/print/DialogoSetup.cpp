#include "platform/print/DialogoSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>

#include "platform/print/ImpressoraMatricial.h"

namespace print {

namespace {
// Item data of the destination list: a printer name, or one of these.
const QString kPorta = QStringLiteral("\x01porta");
const QString kPdf = QStringLiteral("\x01pdf");
}  // namespace

DialogoSetup::DialogoSetup(ImpressoraMatricial& impressora, QWidget* parent)
    : QDialog(parent), impressora_(impressora) {
  setWindowTitle(QString::fromUtf8("Configuração"));
  destino_ = new QComboBox(this);
  const QString padrao = QPrinterInfo::defaultPrinterName();
  for (const QString& nome : QPrinterInfo::availablePrinterNames())
    destino_->addItem(nome == padrao ? nome + QString::fromUtf8(" (padrão)") : nome, nome);
  destino_->addItem(QString::fromUtf8("Porta %1 (comandos da impressora)")
                        .arg(QString::fromStdString(impressora.PortaComunicacao)),
                    kPorta);
  destino_->addItem(QString::fromUtf8("Arquivo PDF"), kPdf);
  arquivo_ = new QLineEdit(QString::fromStdString(impressora.ArquivoPdf), this);
  copias_ = new QSpinBox(this);
  copias_->setRange(1, 99);
  copias_->setValue(std::max(1, impressora.Copias));
  preview_ = new QCheckBox(QString::fromUtf8("Visualizar antes de imprimir"), this);
  preview_->setChecked(impressora.OpcoesPreview.Preview);

  int atual = -1;
  if (!impressora.ArquivoPdf.empty()) atual = destino_->findData(kPdf);
  else if (!impressora.UsaGerenciadorImpr) atual = destino_->findData(kPorta);
  else if (!impressora.Impressora.empty())
    atual = destino_->findData(QString::fromStdString(impressora.Impressora));
  else if (!padrao.isEmpty()) atual = destino_->findData(padrao);
  destino_->setCurrentIndex(std::max(0, atual));
  auto ajusta = [this] { arquivo_->setEnabled(destino_->currentData().toString() == kPdf); };
  connect(destino_, &QComboBox::currentIndexChanged, this, ajusta);
  ajusta();

  auto* botoes = new QDialogButtonBox(this);
  botoes->addButton(QString::fromUtf8("&Confirmar"), QDialogButtonBox::AcceptRole);
  botoes->addButton(QString::fromUtf8("C&ancelar"), QDialogButtonBox::RejectRole);
  connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* form = new QFormLayout(this);
  form->addRow(QString::fromUtf8("Impressora:"), destino_);
  form->addRow(QString::fromUtf8("Arquivo:"), arquivo_);
  form->addRow(QString::fromUtf8("Cópias:"), copias_);
  form->addRow(preview_);
  form->addRow(botoes);
}

bool DialogoSetup::Executa() {
  if (exec() != QDialog::Accepted) return false;
  Aplica();
  return true;
}

void DialogoSetup::Aplica() {
  const QString d = destino_->currentData().toString();
  impressora_.Copias = copias_->value();
  impressora_.OpcoesPreview.Preview = preview_->isChecked();
  if (d == kPdf) {
    impressora_.ArquivoPdf = arquivo_->text().trimmed().toStdString();
  } else {
    impressora_.ArquivoPdf.clear();
    impressora_.UsaGerenciadorImpr = d != kPorta;
    if (d != kPorta) impressora_.Impressora = d.toStdString();
  }
}

}  // namespace print
