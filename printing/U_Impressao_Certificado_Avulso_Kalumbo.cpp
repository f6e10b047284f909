/*
 * Drives a page loop that knows no form: it walks the report, counts lines and sums, and calls the
 * form's item and block functions, which print at absolute positions. The query's current row is
 * shared state, read by those functions and moved only by the loop, so a block printed at a break
 * already sees the row that opens the next page. The Kalumbo form plugs its own functions into
 * that loop, and the registration at the end ties each layout to its routine name.
 */
#include "printing/U_Impressao_Certificado_Avulso_Kalumbo.h"

#include <QString>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/TelaCertificadoInspecao.h"
#include "printing/U_Impressao_Certificado_Avulso_Abrenta.h"
#include "printing/U_Impressao_Certificado_Avulso_Dranvik.h"
#include "printing/U_Impressao_Certificado_Avulso_KalumboNorte.h"
#include "printing/U_Impressao_Certificado_Avulso_Marvosa.h"
#include "printing/U_Impressao_Certificado_Sanitario_Kalumbo.h"  // RazaoSocialEmpresa3
#include "printing/U_Impressao_Guia_Transito_Avulso_Kalumbo.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace certificado_avulso {

using certificado::Num;
using certificado::Txt;

namespace {
void Cond(Dialogo& f, int l, int c, const std::string& t) { f.RDprint1.ImpF(l, c, t, {print::comp17}); }
void Normal(Dialogo& f, int l, int c, const std::string& t) { f.RDprint1.ImpF(l, c, t, {print::normal}); }
}  // namespace

// Trimmed only at the ends; blanks and line breaks inside the memo stay and count as characters.
std::string ObservacaoAparada(Dialogo& f) { return QString::fromStdString(f.Memo1->Text()).trimmed().toStdString(); }

// Counts QString characters, not UTF-8 bytes, so an accented letter takes one place and is never
// cut in half. Near the end of the text the piece is simply shorter.
std::string PedacoObservacao(const std::string& texto, int inicio, int largura) {
  const QString pedaco = QString::fromStdString(texto).mid(inicio, largura).trimmed();
  return Dialogo::RemoveChar(pedaco.toStdString());
}

// Reads the current row without moving the query, so the caller must have called First().
CabecalhoKalumbo CabecalhoDoPrimeiro(Dialogo& f) {
  db::Query& r = f.Q_Relatorio;
  CabecalhoKalumbo cab;
  cab.consignatario = Txt(r, "CONSIGNATARIO");
  if (Txt(r, "REMETENTE") == "CERPALHA") {
    // The legal name is looked up over the report's own database connection.
    cab.remetente = RazaoSocialEmpresa3(r.GetDatabase());
    cab.embarcador = "FRIGORIFICO KALUMBO LTDA";
  } else {
    cab.remetente = Txt(r, "REMETENTE");
    cab.embarcador = Txt(r, "EMBARCADOR");
  }
  return cab;
}

void ItemKalumbo(Dialogo& f, int l) {
  db::Query& r = f.Q_Relatorio;
  Cond(f, l, 9, Txt(r, "DESCRICAO"));
  Cond(f, l, 76, AlinhaDireita(db::FormatFloat(",0.000", Num(r, "PESO")), 15));
  Cond(f, l, 97, AlinhaDireita(db::FormatFloat(",0.00", Num(r, "QUANTIDADE")), 10));
  Cond(f, l, 110, Txt(r, "NATUREZA_VOLUME"));
}

// Positions are absolute, so the block can print after any number of items. The fields read
// through Txt come from the row current at the call; what must stay the same on all pages comes in
// through cab, and the sums through p.
void BlocoKalumbo(Dialogo& f, const CabecalhoKalumbo& cab, const Pagina& p, bool totais, const std::string& notas) {
  db::Query& r = f.Q_Relatorio;
  Cond(f, 24, 22, notas.empty() ? Txt(r, "NOTAS") : notas);
  Cond(f, 24, 52, f.edSerie->Text());
  if (totais) {
    Cond(f, 24, 76, AlinhaDireita(db::FormatFloat(",0.000", p.peso), 15));
    Cond(f, 24, 97, AlinhaDireita(db::FormatFloat(",0.00", p.quantidade), 10));
  }
  Cond(f, 24, 116, f.edGrau1->Text() + " " + f.edGrau2->Text());
  Cond(f, 26, 86, cab.remetente);
  Cond(f, 27, 86, cab.consignatario);
  Cond(f, 28, 86, cab.embarcador.empty() ? Txt(r, "EMBARCADOR") : cab.embarcador);
  Cond(f, 29, 29, f.edMeioTransporte->Text() + " - " + f.edPlaca->Text());
  Cond(f, 29, 86, Txt(r, "DESTINO"));
  Cond(f, 30, 30, db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat, f.DezeziDateTimeEdit3->Time()));
  Cond(f, 30, 86, f.edNumeroLacre->Text());
  // Two digits at least: 3 copies print as "03".
  Cond(f, 31, 61, db::FormatFloat("00", f.edVias->Value()));
  const db::TDateTime hoje = f.Hoje();
  Normal(f, 34, 76, db::FormatDateTime("dd", hoje));
  Normal(f, 34, 86, MesPorExtenso(DecompoeDataHora(hoje).Mes));
  Normal(f, 34, 126, db::FormatDateTime("yy", hoje));
}

// The caller fills in m.item and m.bloco, both of which are called without a test. The query is
// rewound here, whatever row the caller left it on.
void ImprimeFluxoKalumbo(Dialogo& f, const FormularioKalumbo& m) {
  print::ImpressoraMatricial& rd = f.RDprint1;
  db::Query& r = f.Q_Relatorio;
  auto padrao = [&](bool emPadrao, int l, int c, const std::string& t, print::TipoFonte fonte) {
    if (emPadrao)
      rd.Imp(l, c, t);
    else
      rd.ImpF(l, c, t, {fonte});
  };
  const int base = m.primeiraLinha;
  int l = base, ultima = 0;
  Pagina pagina;

  r.First();
  // The DIVERSOS decision the dialog keeps compares with the first row, as
  // the frame's loop has it.
  f.Consignatario_Ini = Txt(r, "CONSIGNATARIO");
  f.Destino_Ini = Txt(r, "DESTINO");
  auto cheia = [&] { return l - base == m.itensPagina; };
  // The block goes out before Novapagina because it belongs to the page being left. The sums are
  // cleared only after it has read them, and l returns to the first item line.
  auto quebra = [&](bool dentroDosItens) {
    pagina.dentroDosItens = dentroDosItens;
    m.bloco(f, pagina);
    l = base;
    padrao(m.continuaPadrao, ultima + m.linhaContinua, m.colunaContinua, "CONTINUA...", print::comp17);
    rd.Novapagina();
    pagina = Pagina{};
  };

  while (!r.Eof()) {
    // Tested before an item, not after it, so a report of exactly twelve rows ends without an
    // empty continuation page.
    if (cheia()) quebra(true);
    m.item(f, l);
    pagina.quantidade += Num(r, "QUANTIDADE");
    pagina.peso += Num(r, "PESO");
    r.Next();
    // Keeps the line of the last item for "CONTINUA..."; the rule and the observation do not move
    // it.
    ultima = l++;
    f.VerificaDiversos();
  }

  // A full page without a memo skips the rule and goes straight to its block. With a memo it
  // breaks first, and the rule is then left out because the new page has no items above it.
  if (!f.Memo1->Lines().empty() || !cheia()) {
    if (cheia()) quebra(true);
    if (l != base) padrao(m.asteriscosPadrao, l++, m.colunaAsteriscos, RepeteCaractere("*", m.asteriscos), print::normal);
  }

  // Each piece prints when the text without its outer blanks reaches its
  // first character; the pieces are cut from the text as typed.
  const std::string texto = f.Memo1->Text();
  const int n = static_cast<int>(QString::fromStdString(ObservacaoAparada(f)).size());
  // With pieces of 126, a length of 126 gives one piece and 127 gives two, since the second needs
  // n > 126. Text beyond the third piece does not print.
  for (int i = 0; i < 3 && n > i * m.pedaco; ++i) {
    if (cheia()) quebra(i == 0);
    padrao(m.observacaoPadrao, l++, m.colunaObservacao, PedacoObservacao(texto, i * m.pedaco, m.pedaco), print::comp17);
  }

  // The last block is never a break among the items, even when the flag was set earlier.
  pagina.dentroDosItens = false;
  m.bloco(f, pagina);
}

}  // namespace certificado_avulso

using namespace certificado_avulso;

void ImprimeCertificadoAvulsoKalumbo(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) {
  // CabecalhoDoPrimeiro takes the current row, so the query must stand on the first one.
  f.Q_Relatorio.First();
  const CabecalhoKalumbo cab = CabecalhoDoPrimeiro(f);
  FormularioKalumbo m;
  m.item = ItemKalumbo;
  m.bloco = [cab](Dialogo& d, const Pagina& p) { BlocoKalumbo(d, cab, p); };
  ImprimeFluxoKalumbo(f, m);
}

namespace {
// The layout is a template argument, so the lambda captures nothing and each instance calls one
// fixed function. The registry hands over the address of a pointer to the dialog, hence the two
// dereferences; the layout must take exactly this dialog type, as the void pointer carries no
// check.
template <void (*Layout)(TF_Rel_Nota_Avulsa_Certificado_Inspecao&)>
void Registra(const char* rotina, TipoImpressao tipo) {
  RegistraLayoutImpressao(rotina, tipo, [](void* formulario) {
    Layout(**static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(formulario));
  });
}
}  // namespace

void RegistraLayoutsCertificadoAvulsoKalumbo() {
  constexpr TipoImpressao C = TipoImpressao::CertificadoSanitario;
  Registra<ImprimeCertificadoAvulsoKalumbo>("ImprimeCertificadoAvulsoKalumbo", C);
  Registra<ImprimeCertificadoAvulsoKalumboNorte>("ImprimeCertificadoAvulsoKalumboNorte", C);
  Registra<ImprimeCertificadoAvulsoDranvik>("ImprimeCertificadoAvulsoDranvik", C);
  Registra<ImprimeCertificadoAvulsoAbrenta>("ImprimeCertificadoAvulsoAbrenta", C);
  Registra<ImprimeCertificadoAvulsoMarvosa>("ImprimeCertificadoAvulsoMarvosa", C);
  Registra<ImprimeGuiaTransitoAvulsoKalumbo>("ImprimeGuiaTransitoAvulsoKalumbo", TipoImpressao::GuiaTransito);
}
