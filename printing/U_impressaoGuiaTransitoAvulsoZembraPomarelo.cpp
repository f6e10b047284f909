/*
 * Prints the plant's guide with one column layout, whatever the billing method, and supplies a
 * closing block of its own. The entry function hands Bloco to Guia as a callback, then prints the
 * items and the observation pieces. Bloco draws on the report query, the dialog's boxes and the
 * dialog's document, and writes at fixed line and column positions.
 */
#include "printing/U_impressaoGuiaTransitoAvulsoZembraPomarelo.h"

#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/GuiaTransitoAvulso.h"
#include "printing/U_ImpressaoNotaSaida.h"

using namespace guia_avulsa;
using certificado::Num;
using certificado::Txt;

namespace {

constexpr Itens kItens{{11, 12, 120}, 2, 68, 92, 108};
constexpr int kContinua[3] = {120, 120, 120};

// The block at fixed lines. With the company's IMPRIME_DADOS_CERTIFICADO the
// city and name of the document's own company go over the origin's line.
void Bloco(Dialogo& f) {
  db::Query& r = f.Q_Relatorio;
  auto imp = [&](int l, int c, const std::string& t, bool normal = false) {
    f.RDprint1.ImpF(l, c, t, {normal ? print::normal : print::comp17});
  };
  db::Query& d = f.Q_Verifica_Imprime_Dados;
  const bool dados = d.Active() && !d.IsEmpty() && Num(d, "IMPRIME_DADOS_CERTIFICADO") == 1;
  imp(24, 20, Txt(r, "NOTAS"));
  imp(24, 50, f.edSerie->Text());
  imp(24, 68, AlinhaDireita(db::FormatFloat(",0.000", f.Total_Peso), 15));
  imp(24, 91, AlinhaDireita(db::FormatFloat(",0.00", f.Total_Quantidade), 10));
  imp(24, 107, f.edGrau1->Text() + " " + f.edGrau2->Text());
  imp(26, 21, Txt(r, "PONTO_EMBARQUE"));
  imp(26, 84, Txt(r, "REMETENTE"));
  imp(28, 84, nota_saida::Copia(Txt(r, "EMBARCADOR"), 1, 35));
  imp(28, 22, Txt(r, "ESTABELECIMENTO_ORIGEM") + "- S.I.F " + f.EdtSif->Text());
  if (dados) imp(28, 32, f.Documento().cidadeEmpresa);
  imp(27, 20, "ZEMBRA");
  imp(27, 85, f.ImprimeDiversos ? "DIVERSOS" : f.Consignatario_Ini);
  if (dados) imp(28, 22, nota_saida::Copia(f.Documento().nomeEmpresa, 1, 35));
  imp(29, 21, dados ? "Rodoviário - " + f.edPlaca->Text() : f.edMeioTransporte->Text());
  imp(29, 82, certificado::DestinoBloco(f));
  imp(30, 31, db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat, f.DezeziDateTimeEdit3->Time()));
  imp(30, 82, f.edNumeroLacre->Text());
  imp(31, 55, db::FormatFloat("00", f.edVias->Value()));
  imp(34, 20, AlinhaDireita(Txt(r, "CIDADE"), 24) + ",", true);
  certificado::ImprimeDataHoje(f, 34, 70, 90, 115);
}

}  // namespace

void ImprimeGuiaTransitoAvulsoZembraPomarelo(void* formulario) {
  Dialogo& f = DialogoDoArgumento(formulario);
  Guia g(f, kItens, [&](const Guia&) { Bloco(f); });
  g.ImprimeItens();
  g.TerminaTresPecas(70, 3, 120, 126, 10, kContinua);
}
