/*
 * Prints the open Q_Relatorio rows on RDprint1, ten lines a page, and leaves the closing block to
 * the form's own ImprimeTotaisCertificadoSanitario. The two share the form: after each item the
 * page's sums and the first row's consignee and destination are stored there. The batches are
 * written before the first item, and the observation follows the last one.
 */
#include "printing/U_Impressao_Certificado_Sanitario_Ostreva.h"

#include <QString>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/TelaCertificadoInspecao.h"

namespace {

using certificado::Txt;
using certificado::Num;
constexpr int kBase = 12;
constexpr int kItensPagina = 10;
constexpr int kPedacoObservacao = 126;

}  // namespace

void ImprimeCertificadoSanitarioOstreva(TF_CertificadoInspecao& f) {
  using F = TF_CertificadoInspecao;
  const db::Value metodo = LeConfiguracao("calculo_faturamento");
  // METODO_C moves each text printed here ten columns to the left, so the description starts at
  // column 10, not 20. A null setting counts as any other method.
  const int c = !metodo.IsNull() && metodo.AsString() == "METODO_C" ? -10 : 0;
  print::ImpressoraMatricial& rd = f.RDprint1;
  db::Query& r = f.Q_Relatorio;
  int l = kBase, ultima = 0, itens = 0;
  double qtde = 0, peso = 0;

  auto quebra = [&] {
    F::ImprimeTotaisCertificadoSanitario(f);
    l = kBase;
    rd.ImpF(ultima, c + 140, "CONTINUA...", {print::comp17});
    rd.Novapagina();
    qtde = peso = 0;
  };

  r.First();
  const std::string consignatario = r.IsEmpty() ? std::string() : Txt(r, "CONSIGNATARIO");
  const std::string destino = r.IsEmpty() ? std::string() : Txt(r, "DESTINO");
  // An empty report writes no batches, though its closing block still prints.
  if (!r.IsEmpty()) F::GravaDocumentoLotes(f, F::LotesDocumento::Selecao);

  for (; !r.Eof(); ) {
    if (l - kBase == kItensPagina) quebra();
    rd.ImpF(l, c + 20, Txt(r, "DESCRICAO"), {print::comp17});
    rd.ImpF(l, c + 98, AlinhaDireita(db::FormatFloat(",0.000", Num(r, "PESO")), 15), {print::comp17});
    rd.ImpF(l, c + 117, AlinhaDireita(db::FormatFloat(",0.00", Num(r, "QUANTIDADE")), 12), {print::comp17});
    rd.ImpF(l, c + 137, Txt(r, "NATUREZA_VOLUME"), {print::comp17});
    qtde += Num(r, "QUANTIDADE");
    peso += Num(r, "PESO");
    r.Next();
    ultima = l++;
    ++itens;
    f.Consignatario_Primeiro = consignatario;
    f.Destino_Primeiro = destino;
    // Stored after each item so that the form holds the page's sums when quebra prints the block.
    f.Total_Pagina_Qtde = qtde;
    f.Total_Pagina_Peso = peso;
    F::VerificaDiversos(f);
  }
  // itens runs on over page breaks, so the mark appears once the report has ten items or more;
  // seven items get none.
  if (itens >= kItensPagina) rd.ImpF(ultima, c + 140, "FINALIZADO   ", {print::comp17});

  if (!f.Memo1->Lines().empty() || l - kBase < kItensPagina) {
    if (l - kBase == kItensPagina) quebra();
    if (l != kBase) rd.ImpF(l++, c + 15, RepeteCaractere("*", 89), {print::normal});
  }

  // Every character of the observation prints, 126 a line, on further pages when needed.
  const QString obs = QString::fromStdString(f.Memo1->Text()).trimmed();
  // A trimmed text of 300 characters takes three lines, of 126, 126 and 48; an empty one takes
  // none.
  for (int i = 0; i < obs.size(); i += kPedacoObservacao) {
    if (l - kBase == kItensPagina) quebra();
    rd.ImpF(l++, c + 15, F::RemoveChar(f, obs.mid(i, kPedacoObservacao).trimmed().toStdString()),
            {print::comp17});
  }

  F::ImprimeTotaisCertificadoSanitario(f);
}

void RegistraLayoutCertificadoSanitarioOstreva() {
  RegistraLayoutImpressao("ImprimeCertificadoSanitarioOstreva", TipoImpressao::CertificadoSanitario,
                          [](void* formulario) {
                            ImprimeCertificadoSanitarioOstreva(**static_cast<TF_CertificadoInspecao**>(formulario));
                          });
}
