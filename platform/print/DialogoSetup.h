#pragma once
// The printer object's set-up dialog: where the job goes (a system printer,
// the printer port as ESC/P commands, or a PDF file), copies, and whether to
// preview first.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace print {

class ImpressoraMatricial;

class DialogoSetup : public QDialog {
public:
  explicit DialogoSetup(ImpressoraMatricial& impressora, QWidget* parent = nullptr);

  // Runs the dialog; on confirmation writes the choices back to the printer
  // object. False when cancelled (nothing is changed).
  bool Executa();
  // Writes the current choices back (what confirming does).
  void Aplica();

  QComboBox* Destino() const { return destino_; }
  QSpinBox* Copias() const { return copias_; }
  QCheckBox* Preview() const { return preview_; }
  QLineEdit* ArquivoPdf() const { return arquivo_; }

private:
  ImpressoraMatricial& impressora_;
  QComboBox* destino_ = nullptr;
  QSpinBox* copias_ = nullptr;
  QCheckBox* preview_ = nullptr;
  QLineEdit* arquivo_ = nullptr;
};

}  // namespace print
