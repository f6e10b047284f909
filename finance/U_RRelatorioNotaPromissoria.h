#pragma once
// TF_RRelatorioNotaPromissoria: one promissory note per title whose key is
// under key 0 of the scratch list TALVO.CLAUSULA_IN, on a form of 210.08 x
// 137.58 mm: due date, number and value, payee, amount and due date in words
// (each on two lines filled with " *" up to the end of the line), issuer and
// place, and under each note the settled titles it refers to.
#include <memory>
#include <string>
#include <utility>

#include "platform/report/Documento.h"
#include "platform/report/FonteDeLinhas.h"
#include "platform/report/Gerador.h"
#include "platform/report/Modelo.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Component.h"

namespace nota_promissoria {

// The design (page, bands and labels) of the notes.
report::Modelo Modelo();
// The two captions of a text in words broken as a word-wrapping label of
// the font and width (mm) of the first line would, each filled with " *" to
// the end of its own label (second label's width in mm).
std::pair<std::string, std::string> QuebraExtenso(const std::string& texto, const report::Fonte& fonte,
                                                  double larguraPrimeiraMm, double larguraSegundaMm);
// "<day> dia(s) do mês de <Month> do ano de <year>", day and year in words.
std::string VencimentoPorExtenso(double data);
// The notes of the titles under scratch key 0, laid out.
report::Documento Gera();
// Their rows, and the sources of a report run (the notes and their titles).
std::unique_ptr<report::TabelaMemoria> Notas(const report::Fonte& fonte);
void Liga(report::Dados& dados, report::TabelaMemoria& notas);

}  // namespace nota_promissoria

// The report page of the notes (F_RRelatorioNotaPromissoria), created by the conversion screen
// and the settled-titles tab of the settlement screen and freed when its preview closes.
class TF_RRelatorioNotaPromissoria : public ui::Component {
public:
  explicit TF_RRelatorioNotaPromissoria(ui::Component* owner);
  ~TF_RRelatorioNotaPromissoria() override;
  // Reads the notes of the titles under scratch key 0 again (the report's query closed and opened).
  void AbreRelatorio();
  // The notes laid out as they print, from what AbreRelatorio read.
  const report::Documento& Prepara();
  // The preview window, with printing.
  void Preview();
  report::Relatorio Relatorio;

private:
  std::unique_ptr<report::TabelaMemoria> notas_;
};

extern TF_RRelatorioNotaPromissoria* F_RRelatorioNotaPromissoria;

// The caller's part: the keys are under scratch key 0; the report is created, its notes read,
// previewed with printing, and freed.
void ImprimeNotasPromissorias();
