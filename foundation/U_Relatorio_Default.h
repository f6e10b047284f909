#pragma once
// TF_Relatorio_Default: the frame of the simple reports and listings — the
// company logo and a right-aligned title over a line at the top, a line,
// the footer caption, the issue date and time and the page number at the
// foot; A4 portrait, nothing printed when there are no rows.
#include <QImage>
#include <Qt>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/report/FonteDataSet.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Component.h"

// A column as a grid shows it, for a listing.
struct ColunaListagem {
  std::string Titulo;       // the column's caption
  int Largura = 64;         // screen pixels
  Qt::Alignment Alinhamento = Qt::AlignLeft;        // cells
  Qt::Alignment AlinhamentoTitulo = Qt::AlignLeft;  // caption
  std::string Campo;        // the field it shows
  bool Visivel = true;
};

// What a grid or grid view offers a listing: its dataset (none: nothing to
// list) and its columns in display order.
class GradeListavel {
public:
  virtual ~GradeListavel() = default;
  virtual db::DataSet* DataSetDaGrade() const = 0;
  virtual std::vector<ColunaListagem> ColunasDaGrade() const = 0;
};

class TF_Relatorio_Default : public ui::Component {
public:
  explicit TF_Relatorio_Default(ui::Component* owner, std::string_view name = "F_Relatorio_Default");

  struct Rotulo {
    std::string Caption;
  };
  struct Imagem {
    bool Enabled = true;
    int Tag = 0;  // 1 once the logo was loaded
    QImage Picture;
  };

  Rotulo QRLabel1{"Título do Relatório"};
  Imagem QRImage1;

  // The report's design and run; the listing descendants fill it.
  report::Relatorio Relatorio;
  // The dataset the report reads; none: it prints nothing.
  db::DataSet* DataSet = nullptr;

  // Loads the company logo once per report object; a failure leaves the
  // logo area empty.
  void F_Relatorio_DefaultBeforePrint();

  // The preview, the printer and a PDF file; nothing happens without a dataset.
  void Preview();
  void Print();
  void ExportaPdf(const std::string& caminho);

  // The report laid out as it would print (no pages without a dataset or rows).
  const report::Documento& Prepara();

  // The fields the report reads from the dataset (empty: all of them).
  std::vector<std::string> CamposDados;

private:
  bool PreparaDados();
  std::unique_ptr<report::FonteDataSet> fonte_;
};

// How the logo is obtained (the company's logo by default); tests replace it.
using FonteLogotipo = std::function<std::unique_ptr<QImage>()>;
FonteLogotipo DefineFonteLogotipo(FonteLogotipo f);
