/*
 * Prints the open Q_Relatorio rows on RDprint2 as a certificate, one item line per row, and
 * registers that routine for the layout list. Consignee, sender and shipper come from the first
 * row; then l tracks the next free line while qtde and peso add up the current page. A full page
 * goes through quebra, which has Totais print the closing block before the next page starts. The
 * asterisks, the observation and a last closing block follow the rows. Nothing here opens the
 * report, so the caller must have it ready.
 */
#include "printing/U_Impressao_Certificado_Sanitario_Kalumbo.h"

#include <QString>
#include <memory>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/TelaCertificadoInspecao.h"

namespace {

using F = TF_CertificadoInspecao;

using certificado::Txt;
using certificado::Num;
constexpr int kBase = 11;
constexpr int kItensPagina = 12;
constexpr int kPedacoObservacao = 126;
constexpr int kLinhasObservacao = 3;

struct Cabecalho {
  std::string consignatario, remetente, embarcador;
};

void Totais(F& f, const Cabecalho& cab, double qtde, double peso) {
  print::ImpressoraMatricial& rd = f.RDprint2;
  db::Query& r = f.Q_Relatorio;
  auto imp = [&](int l, int c, const std::string& t, print::TipoFonte fonte = print::comp17) {
    rd.ImpF(l, c, t, {fonte});
  };
  imp(24, 22, Txt(r, "NOTAS"));
  imp(24, 52, f.edSerie->Text());
  imp(24, 76, AlinhaDireita(db::FormatFloat(",0.000", peso), 15));
  imp(24, 97, AlinhaDireita(db::FormatFloat(",0.00", qtde), 10));
  imp(24, 116, f.edGrau1->Text() + " " + f.edGrau2->Text());
  // With CheckBox2 marked, the typed sender and shipper replace those of the first row.
  imp(26, 86, f.CheckBox2->Checked() ? f.edtRemetente->Text() : cab.remetente);
  imp(27, 86, f.ImprimeDiversos ? "DIVERSOS" : cab.consignatario);
  imp(28, 86, f.CheckBox2->Checked() ? f.edtEmbarcador->Text() : cab.embarcador);
  imp(29, 29, Txt(r, "MEIO_TRANSPORTE"));
  imp(29, 86, f.ImprimeDiversos ? "DIVERSOS" : Txt(r, "DESTINO"));
  imp(30, 30, db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat, f.DezeziDateTimeEdit3->Time()));
  imp(30, 86, Txt(r, "NUMERO_LACRE"));
  imp(31, 61, db::FormatFloat("00", f.edVias->Value()));
  const db::TDateTime hoje = f.Hoje();
  imp(34, 76, db::FormatDateTime("dd", hoje), print::normal);
  imp(34, 86, MesPorExtenso(DecompoeDataHora(hoje).Mes), print::normal);
  imp(34, 126, db::FormatDateTime("yy", hoje), print::normal);
}

}  // namespace

void ImprimeCertificadoSanitarioKalumbo(TF_CertificadoInspecao& f) {
  print::ImpressoraMatricial& rd = f.RDprint2;
  db::Query& r = f.Q_Relatorio;
  int l = kBase, ultima = kBase;
  double qtde = 0, peso = 0;

  r.First();
  Cabecalho cab;
  if (!r.IsEmpty()) {
    cab.consignatario = Txt(r, "CONSIGNATARIO");
    if (Txt(r, "REMETENTE") == "CERPALHA") {
      cab.remetente = RazaoSocialEmpresa3(r.GetDatabase());
      cab.embarcador = "FRIGORIFICO KALUMBO LTDA";
    } else {
      cab.remetente = Txt(r, "REMETENTE");
      cab.embarcador = Txt(r, "EMBARCADOR");
    }
  }
  const std::string destino = r.IsEmpty() ? std::string() : Txt(r, "DESTINO");

  // The totals must go out before Novapagina and before the sums are cleared. CONTINUA... is put
  // beside the last item, whose line ultima keeps.
  auto quebra = [&] {
    Totais(f, cab, qtde, peso);
    rd.ImpF(ultima, 124, "CONTINUA...", {print::comp17});
    rd.Novapagina();
    qtde = peso = 0;
    l = kBase;
  };

  for (; !r.Eof();) {
    // Tested before printing, so exactly twelve items open no second page here: l is then 23, and
    // only a thirteenth row breaks.
    if (l - kBase == kItensPagina) quebra();
    rd.ImpF(l, 9, Txt(r, "DESCRICAO"), {print::comp17});
    rd.ImpF(l, 76, AlinhaDireita(db::FormatFloat(",0.000", Num(r, "PESO")), 15), {print::comp17});
    rd.ImpF(l, 97, AlinhaDireita(db::FormatFloat(",0.00", Num(r, "QUANTIDADE")), 10), {print::comp17});
    rd.ImpF(l, 110, Txt(r, "NATUREZA_VOLUME"), {print::comp17});
    qtde += Num(r, "QUANTIDADE");
    peso += Num(r, "PESO");
    r.Next();
    ultima = l++;
    // Under METODO_C the DIVERSOS decision compares with these.
    f.Consignatario_Primeiro = cab.consignatario;
    f.Destino_Primeiro = destino;
    F::VerificaDiversos(f);
  }

  if (!f.Memo1->Lines().empty() || l - kBase < kItensPagina) {
    if (l - kBase == kItensPagina) quebra();
    if (l != kBase) rd.ImpF(l++, 9, RepeteCaractere("*", 73), {print::normal});
  }

  // Up to three lines of 126 characters of the text as typed; every
  // character within them prints, also a single one.
  const QString obs = QString::fromStdString(f.Memo1->Text());
  for (int i = 0; i < kLinhasObservacao && i * kPedacoObservacao < obs.size(); ++i) {
    const QString pedaco = obs.mid(i * kPedacoObservacao, kPedacoObservacao).trimmed();
    // A blank piece ends the loop only when nothing but blanks follows; otherwise it still uses up
    // a line.
    if (pedaco.isEmpty() && obs.mid(i * kPedacoObservacao).trimmed().isEmpty()) break;
    if (l - kBase == kItensPagina) quebra();
    rd.ImpF(l++, 9, F::RemoveChar(f, pedaco.toStdString()), {print::comp17});
  }

  Totais(f, cab, qtde, peso);
}

std::string RazaoSocialEmpresa3(db::Database* banco) {
  auto q = std::make_unique<db::Query>(banco);
  q->SQL().SetText("Select Razao_Social\n  from talvo_fis.empresa\n where codigo_empresa = 3");
  q->Open();
  return q->IsEmpty() ? std::string() : Txt(*q, "Razao_Social");
}

void RegistraLayoutCertificadoSanitarioKalumbo() {
  RegistraLayoutImpressao("ImprimeCertificadoSanitarioKalumbo", TipoImpressao::CertificadoSanitario,
                          [](void* formulario) {
                            // The argument is the address of a form pointer, hence the double
                            // dereference.
                            ImprimeCertificadoSanitarioKalumbo(**static_cast<TF_CertificadoInspecao**>(formulario));
                          });
}
