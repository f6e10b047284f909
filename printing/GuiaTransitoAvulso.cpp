/*
 * Prints transit guides on the job the dialog already holds open: item rows through a shared item
 * loop, an ending for the item area, and a closing block for the page. The loop keeps the current
 * line, the full-page test and the first consignee, and the methods here read and move that state.
 * ImprimeItens therefore runs first, then one of the two Termina methods, which closes the last
 * page through Fecha. The block callback receives the Guia itself, so a layout can ask it for the
 * line and the consignee.
 */
#include "printing/GuiaTransitoAvulso.h"

#include <utility>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/U_ImpressaoGuiaTransitoAvulsoCordeva.h"
#include "printing/U_ImpressaoGuiaTransitoAvulsoKXTBeef.h"
#include "printing/U_ImpressaoGuiaTransitoAvulsoLRWAlimentos.h"
#include "printing/U_ImpressaoGuiaTransitoAvulsoPelundo.h"
#include "printing/U_ImpressaoGuiaTransitoAvulsoTarumbo.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/U_Impressao_Guia_Transito_Abrenta.h"  // SifPlanta
#include "printing/U_Impressao_Guia_Transito_Avulso_Lusterna.h"
#include "printing/U_impressaoGuiaTransitoAvulsoZembra.h"
#include "printing/U_impressaoGuiaTransitoAvulsoZembraPomarelo.h"

namespace guia_avulsa {

using certificado::Num;
using certificado::Txt;
using nota_saida::Comprimento;
using nota_saida::Copia;

namespace {
std::string Apara(const std::string& s) { return RetiraEspacos(s); }
// A text of blanks counts as empty, which matters for MARCA: a report statement that uses NVL(...,
// ' ') delivers a missing brand as one blank.
bool Vazio(const std::string& s) { return Apara(s).empty(); }
}  // namespace

// The argument is the address of the variable that holds the dialog pointer, hence the two
// dereferences; that variable must already point to a dialog.
Dialogo& DialogoDoArgumento(void* argumento) { return **static_cast<Dialogo**>(argumento); }

// The callback captures this, so a Guia has to stay where it was built while its loop is in use.
Guia::Guia(Dialogo& f, const Itens& itens, Bloco bloco)
    : f_(f), itens_(itens), loop_(f, itens.area, [this, b = std::move(bloco)](certificado::ItensCertificado&) {
        b(*this);
      }) {}

void Guia::ImprimeItens() {
  db::Query& r = f_.Q_Relatorio;
  loop_.ImprimeItens([&](int linha) {
    // A form that keeps only the consignee's first characters writes those
    // into the dialog as well.
    if (itens_.consignatarioMax > 0) loop_.consignatario = Copia(loop_.consignatario, 1, itens_.consignatarioMax);
    certificado::ImprimeComprimido(f_, linha, itens_.descricao, Txt(r, "DESCRICAO"));
    // Num turns a null weight or quantity into 0 before it is formatted.
    certificado::ImprimeComprimido(f_, linha, itens_.peso, certificado::PesoItem(Num(r, "PESO")));
    certificado::ImprimeComprimido(f_, linha, itens_.quantidade, certificado::QuantidadeItem(Num(r, "QUANTIDADE")));
    certificado::ImprimeComprimido(f_, linha, itens_.natureza, Txt(r, "NATUREZA_VOLUME"));
  });
}

void Guia::Quebra(int coluna) {
  // "CONTINUA..." first: the page is the same, and the column is this break's.
  if (coluna > 0 && loop_.ultimaLinha > 0) certificado::ImprimeComprimido(f_, loop_.ultimaLinha, coluna, "CONTINUA...");
  // Nenhum, because the message for this break was written above at its own column.
  loop_.QuebraPagina(certificado::ItensCertificado::Continua::Nenhum);
}

void Guia::TerminaPreenchida(int largura, int coluna) {
  using C = certificado::ItensCertificado::Continua;
  if (!f_.Memo1->Lines().empty()) loop_.AntesDaLinha(C::UltimoItem);
  // Runs for an empty memo too, since the last argument is the row of "*" that crosses out the
  // unused lines.
  loop_.ImprimeLinhas(nota_saida::LinhasObservacao(f_.Memo1->Text(), largura), coluna, C::Nenhum,
                      RepeteCaractere("*", largura));
  loop_.Fecha();
}

// With largura 80 the pieces start at characters 1, 81 and 161. A trimmed memo of 100 characters
// prints two of them, and what lies beyond character 240 is not printed.
void Guia::TerminaTresPecas(int regra, int colunaRegra, int continuaRegra, int largura, int colunaObs,
                            const int continuaPeca[3]) {
  const int primeira = itens_.area.primeiraLinha;
  // A full page without a memo needs no rule and goes straight to the last block.
  if (!f_.Memo1->Lines().empty() || !loop_.Cheia()) {
    if (loop_.Cheia()) Quebra(continuaRegra);
    // At the top of the item area no item stands above, so the rule is left out.
    if (loop_.linha != primeira) certificado::ImprimeNormal(f_, loop_.linha++, colunaRegra, RepeteCaractere("*", regra));
  }
  const std::string texto = f_.Memo1->Text();
  const int n = Comprimento(Apara(texto));
  for (int k = 0; k < 3; ++k) {
    const int inicio = k * largura + 1;
    if (n < inicio) break;
    // Tested per piece, as each one may be the line that no longer fits.
    if (loop_.Cheia()) Quebra(continuaPeca[k]);
    certificado::ImprimeComprimido(f_, loop_.linha++, colunaObs,
                                   Dialogo::RemoveChar(Apara(Copia(texto, inicio, largura))));
  }
  loop_.Fecha();
}

void ImprimeBlocoProprio(Dialogo& f, const BlocoProprio& b, const std::string& consignatario) {
  db::Query& r = f.Q_Relatorio;
  auto imp = [&](const Pos& p, const std::string& texto, bool normal = false) {
    if (p) f.RDprint1.ImpF(p.l, p.c, texto, {normal ? print::normal : print::comp17});
  };
  std::string marca = Txt(r, "MARCA");
  if (b.sifMarca && Vazio(marca)) marca = "SIF " + SifPlanta(b.sifMarca);

  imp(b.notas, Txt(r, "NOTAS"));
  imp(b.serie, f.edSerie->Text());
  imp(b.peso, certificado::PesoItem(f.Total_Peso));
  imp(b.quantidade, certificado::QuantidadeItem(f.Total_Quantidade));
  imp(b.graus, f.edGrau1->Text() + " " + f.edGrau2->Text());
  imp(b.ponto, Txt(r, "PONTO_EMBARQUE"));
  imp(b.remetente, Txt(r, "REMETENTE"));
  imp(b.marca, marca);
  // The DIVERSOS decision overrides the consignee the caller passes.
  imp(b.consignatario, f.ImprimeDiversos ? std::string("DIVERSOS") : consignatario);
  imp(b.origem, certificado::TextoOrigem(f));
  imp(b.embarcador, Txt(r, "EMBARCADOR"));
  imp(b.transporte, certificado::TextoTransporte(f));
  imp(b.destino, certificado::DestinoBloco(f));
  if (const std::string hora = certificado::HoraLacre(f); !hora.empty()) imp(b.hora, hora);
  imp(b.lacre, f.edNumeroLacre->Text());
  // Padded to two digits: 3 copies print as "03".
  imp(b.vias, db::FormatFloat("00", f.edVias->Value()));
  // Right-aligned in 24 characters, so the comma stays in the same column whatever the city's
  // length.
  imp(b.cidade, AlinhaDireita(Txt(r, "CIDADE"), 24) + ",", true);
  // Day, month and year share the line of b.dia; the line numbers in b.mes and b.ano are not read.
  certificado::ImprimeDataHoje(f, b.dia.l, b.dia.c, b.mes.c, b.ano.c);
}

}  // namespace guia_avulsa

void RegistraLayoutsGuiaTransitoAvulso() {
  const struct {
    const char* rotina;
    void (*layout)(void*);
  } guias[] = {
      {"ImprimeGuiaTransitoAvulsoKXTBeef", &ImprimeGuiaTransitoAvulsoKXTBeef},
      {"ImprimeGuiaTransitoAvulsoLRWAlimentos", &ImprimeGuiaTransitoAvulsoLRWAlimentos},
      {"ImprimeGuiaTransitoAvulsoPelundo", &ImprimeGuiaTransitoAvulsoPelundo},
      {"ImprimeGuiaTransitoAvulsoTarumbo", &ImprimeGuiaTransitoAvulsoTarumbo},
      {"ImprimeGuiaTransitoAvulsoLusterna", &ImprimeGuiaTransitoAvulsoLusterna},
      {"ImprimeGuiaTransitoAvulsoZembra", &ImprimeGuiaTransitoAvulsoZembra},
      {"ImprimeGuiaTransitoAvulsoZembraPomarelo", &ImprimeGuiaTransitoAvulsoZembraPomarelo},
      {"ImprimeGuiaTransitoAvulsoCordeva", &ImprimeGuiaTransitoAvulsoCordeva},
  };
  // Every row gets the kind GuiaTransito, so a new guide needs one more row above, while a layout
  // of another kind has to be registered elsewhere.
  for (const auto& g : guias) RegistraLayoutImpressao(g.rotina, TipoImpressao::GuiaTransito, g.layout);
}
