#include "printing/U_ImpressaoCertificadoAvulsoKXTBeef.h"

#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/CertificadoItens.h"
#include "printing/U_ImpressaoNotaSaida.h"  // LinhasObservacao
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace {

using certificado::ImprimeComprimido;
using certificado::ItensCertificado;
using certificado::Txt;
using F = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

constexpr int kLargura = 132;  // observation and fill lines

// The data block: totals of the page, embarkation, consignee, origin,
// transport, seal and date; it leaves the line below its first.
void ImprimeTotaisCertificadoSanitario(ItensCertificado& l) {
  F& f = l.f;
  db::Query& r = f.Q_Relatorio;
  auto imp = [&](int linha, int coluna, const std::string& t) { ImprimeComprimido(f, linha, coluna, t); };
  imp(24, 20, Txt(r, "NOTAS"));
  imp(24, 54, f.edSerie->Text());
  imp(24, 78, certificado::PesoItem(l.somaPeso));
  imp(24, 95, certificado::QuantidadeBloco(l.somaQuantidade));
  imp(24, 111, f.edGrau1->Text() + " " + f.edGrau2->Text());
  imp(26, 25, Txt(r, "PONTO_EMBARQUE"));
  imp(26, 93, Txt(r, "REMETENTE"));
  imp(27, 24, Txt(r, "MARCA"));
  imp(27, 94, certificado::ConsignatarioBloco(l));
  imp(28, 28, certificado::TextoOrigem(f));
  imp(28, 93, Txt(r, "EMBARCADOR"));
  imp(29, 25, certificado::TextoTransporte(f));
  imp(29, 92, certificado::DestinoBloco(f));
  const std::string hora = certificado::HoraLacre(f);
  if (!hora.empty()) imp(30, 29, hora);
  imp(30, 93, f.edNumeroLacre->Text());
  imp(31, 61, db::FormatFloat("00", f.edVias->Value()));
  certificado::ImprimeDataHoje(f, 33, 95, 105, 134);
  l.linha = 25;
}

}  // namespace

void ImprimeCertificadoAvulsoKXTBeef(F& f) {
  f.VerificaProdutoComestivelNaoComestivel();  // no product: message and silent abort
  ItensCertificado l(f, {14, 10, 125}, &ImprimeTotaisCertificadoSanitario);
  l.ImprimeItens([&f](int linha) {
    db::Query& r = f.Q_Relatorio;
    ImprimeComprimido(f, linha, 5, Txt(r, "DESCRICAO"));
    ImprimeComprimido(f, linha, 78, certificado::PesoItem(certificado::Num(r, "PESO")));
    ImprimeComprimido(f, linha, 95, certificado::QuantidadeItem(certificado::Num(r, "QUANTIDADE")));
    ImprimeComprimido(f, linha, 111, Txt(r, "NATUREZA_VOLUME"));
  });
  l.ImprimeLinhas(nota_saida::LinhasObservacao(f.Memo1->Text(), kLargura), 5, ItensCertificado::Continua::OndeOBlocoPara,
                  RepeteCaractere("*", kLargura));
  l.Fecha();
}
