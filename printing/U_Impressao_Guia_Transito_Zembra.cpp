/*
 * One routine prints three guides, which differ in a table of lines and columns and in a few
 * choices made on the Guia value. It settles the consignee and the memo's lines, has the batches
 * recorded, then prints items, a row of asterisks and the memo against one line counter. The
 * quebra lambda closes a full sheet before the next line is printed, and fecha picks the closing
 * routine. Those routines receive only the form, so the sheet's sums and the first consignee and
 * destination are handed over in its members.
 */
#include "printing/U_Impressao_Guia_Transito_Zembra.h"

#include <QString>
#include <QStringList>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/TelaCertificadoInspecao.h"

namespace {

using F = TF_CertificadoInspecao;

using certificado::Txt;
using certificado::Num;
QString Q(const std::string& s) { return QString::fromStdString(s); }

enum class Guia { Zembra, Ostreva, Quarne };

struct Forma {
  int base, folha;  // first item line, item lines a sheet
  int colDescricao, colPeso, colQtde, colNatureza, colSeparador;
};
constexpr Forma kZembra{11, 12, 10, 68, 92, 108, 8};
constexpr Forma kOstreva{13, 9, 10, 71, 92, 108, 8};
constexpr Forma kQuarne{15, 9, 7, 80, 101, 117, 6};

// The memo's lines as the screen shows them.
QStringList LinhasDe(const QString& texto) {
  // Splitting an empty text would give one empty line, and the guide would print a bare "OBS : ".
  if (texto.isEmpty()) return {};
  QString t = texto;
  // The pair has to be replaced first; otherwise each "\r\n" would become two line breaks.
  t.replace("\r\n", "\n").replace('\r', '\n');
  return t.split('\n');
}

void Imprime(F& f, Guia guia) {
  const Forma& p = guia == Guia::Zembra ? kZembra : guia == Guia::Ostreva ? kOstreva : kQuarne;
  print::ImpressoraMatricial& rd = f.RDprint1;
  db::Query& r = f.Q_Relatorio;
  int l = p.base;
  double qtde = 0, peso = 0;

  auto fecha = [&] {
    if (guia == Guia::Quarne) return F::ImprimeTotaisGuiaTransitoQuarne(f);
    const db::Field& dados = f.Q_Verifica_Imprime_Dados.FieldByName("IMPRIME_DADOS_CERTIFICADO");
    const db::Field& frete = f.Q_Verifica_Imprime_Dados.FieldByName("SOMA_FRETE_NOTA");
    // The screen's common block is used only with 1 in the first field and 0 in the second. Null
    // counts as 0, so a null first field leads to the guide's own block, while a null second field
    // still allows the common one.
    const bool compartilhado = (dados.IsNull() ? 0 : dados.AsInteger()) == 1 && (frete.IsNull() ? 0 : frete.AsInteger()) == 0;
    if (compartilhado)
      F::ImprimeTotaisGuiaTransito(f);
    else if (guia == Guia::Zembra)
      F::ImprimeTotaisGuiaTransitoZembra(f);
    else
      F::ImprimeTotaisGuiaTransitoOstreva(f);
  };
  // Quarne prints on one sheet whatever the count.
  auto quebra = [&] {
    if (guia == Guia::Quarne || l - p.base != p.folha) return;
    // Closes the sheet while the printer is still on it; the new page and the cleared sums come
    // after.
    fecha();
    l = p.base;
    rd.Novapagina();
    qtde = peso = 0;
  };

  r.First();
  const bool vazio = r.IsEmpty();
  std::string consignatario = vazio ? std::string() : Txt(r, "CONSIGNATARIO");
  const std::string destino = vazio ? std::string() : Txt(r, "DESTINO");
  const std::string digitado = f.edit_consignatario->Text();
  // Zembra ignores the typed consignee. Quarne takes it trimmed and Ostreva as typed.
  if (guia != Guia::Zembra && !Q(digitado).trimmed().isEmpty())
    consignatario = guia == Guia::Quarne ? Q(digitado).trimmed().toStdString() : digitado;

  QStringList memo = LinhasDe(Q(f.Memo1->Text()));
  if (guia == Guia::Quarne && !vazio) {
    const QString obs = Q(Txt(r, "OBSERVACAO_CERTIFICADO")).trimmed();
    // The outer trim removes the joining blank when the memo is empty. Without an order
    // observation the memo keeps its lines as typed.
    if (!obs.isEmpty()) memo = LinhasDe((Q(f.Memo1->Text()).trimmed() + " " + obs).trimmed());
  }

  // Runs before any line prints, and not at all for an empty report.
  if (!vazio) F::GravaDocumentoLotes(f, F::LotesDocumento::Selecao);

  while (!r.Eof()) {
    quebra();
    rd.ImpF(l, p.colDescricao, Txt(r, "DESCRICAO"), {print::comp17});
    rd.ImpF(l, p.colPeso, AlinhaDireita(db::FormatFloat(",0.000", Num(r, "PESO")), 15), {print::comp17});
    rd.ImpF(l, p.colQtde, AlinhaDireita(db::FormatFloat(",0.00", Num(r, "QUANTIDADE")), 9), {print::comp17});
    rd.ImpF(l, p.colNatureza, Txt(r, "NATUREZA_VOLUME"), {print::comp17});
    qtde += Num(r, "QUANTIDADE");
    peso += Num(r, "PESO");
    r.Next();
    ++l;
    // Set again after each item, so that a break before the next one finds the form up to date.
    f.Consignatario_Primeiro = consignatario;
    f.Destino_Primeiro = destino;
    f.Total_Pagina_Qtde = qtde;
    f.Total_Pagina_Peso = peso;
    F::VerificaDiversos(f);
  }

  if (!memo.isEmpty() || l - p.base < p.folha) {
    quebra();
    // After a break l is back at the base and the row is left out. Twelve Zembra items without a
    // memo get neither a break nor a row.
    if (l != p.base) rd.ImpF(l++, p.colSeparador, RepeteCaractere("*", 73), {print::normal});
  }
  for (int i = 0; i < memo.size(); ++i) {
    quebra();
    if (i == 0 || l == p.base) rd.ImpF(l, 6, "OBS : ", {print::normal});
    // The six blanks keep the text clear of the label printed on the same line.
    rd.ImpF(l++, 6, "      " + memo[i].toStdString(), {print::normal});
  }
  fecha();
}

}  // namespace

void ImprimeGuiaTransitoZembra(F& f) { Imprime(f, Guia::Zembra); }
void ImprimeGuiaTransitoOstreva(F& f) { Imprime(f, Guia::Ostreva); }
void ImprimeGuiaTransitoQuarne(F& f) { Imprime(f, Guia::Quarne); }

void RegistraLayoutsGuiaTransitoZembra() {
  RegistraLayoutImpressao("ImprimeGuiaTransitoZembra", TipoImpressao::GuiaTransito,
                          [](void* v) { ImprimeGuiaTransitoZembra(**static_cast<F**>(v)); });
  RegistraLayoutImpressao("ImprimeGuiaTransitoOstreva", TipoImpressao::GuiaTransito,
                          [](void* v) { ImprimeGuiaTransitoOstreva(**static_cast<F**>(v)); });
  RegistraLayoutImpressao("ImprimeGuiaTransitoQuarne", TipoImpressao::GuiaTransito,
                          [](void* v) { ImprimeGuiaTransitoQuarne(**static_cast<F**>(v)); });
}
