#include "printing/U_ImpressaoCertificadoAvulsoTarumbo.h"

#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/CertificadoItens.h"
#include "printing/U_ImpressaoNotaSaida.h"  // LinhasObservacao
#include "printing/U_Impressao_Guia_Transito_Abrenta.h"  // SifPlanta
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace {

using certificado::ImprimeComprimido;
using certificado::ItensCertificado;
using certificado::Txt;
using F = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

constexpr int kLargura = 132;  // observation and fill lines

// The data block, called below the item area (line 30): the totals on 31,
// the line left on 33 after the origin.
void ImprimeTotaisCertificadoSanitario(ItensCertificado& l) {
  F& f = l.f;
  db::Query& r = f.Q_Relatorio;
  auto imp = [&](int linha, int coluna, const std::string& t) { ImprimeComprimido(f, linha, coluna, t); };
  ++l.linha;
  imp(31, 22, Txt(r, "NOTAS"));
  imp(31, 53, f.edSerie->Text());
  imp(31, 76, certificado::PesoItem(l.somaPeso));
  imp(31, 97, certificado::QuantidadeBloco(l.somaQuantidade));
  imp(31, 110, f.edGrau1->Text() + " " + f.edGrau2->Text());
  ++l.linha;
  imp(34, 34, Txt(r, "PONTO_EMBARQUE"));
  imp(34, 90, Txt(r, "REMETENTE"));
  const std::string marca = RetiraEspacos(Txt(r, "MARCA"));
  imp(35, 34, marca.empty() ? "SIF " + SifPlanta("SIF_TARUMBO") : Txt(r, "MARCA"));
  imp(35, 90, certificado::ConsignatarioBloco(l));
  imp(36, 34, certificado::TextoOrigem(f));
  imp(36, 90, Txt(r, "EMBARCADOR"));
  ++l.linha;
  imp(38, 34, certificado::TextoTransporte(f));
  imp(38, 90, certificado::DestinoBloco(f));
  const std::string hora = certificado::HoraLacre(f);
  if (!hora.empty()) imp(39, 34, hora);
  imp(39, 90, f.edNumeroLacre->Text());
  imp(40, 61, db::FormatFloat("00", f.edVias->Value()));
  certificado::ImprimeDataHoje(f, 44, 76, 100, 120);
}

}  // namespace

void ImprimeCertificadoAvulsoTarumbo(F& f) {
  f.VerificaProdutoComestivelNaoComestivel();  // no product: message and silent abort
  ItensCertificado l(f, {14, 16, 125}, &ImprimeTotaisCertificadoSanitario);
  l.ImprimeItens([&f](int linha) {
    db::Query& r = f.Q_Relatorio;
    ImprimeComprimido(f, linha, 5, Txt(r, "DESCRICAO"));
    ImprimeComprimido(f, linha, 76, certificado::PesoItem(certificado::Num(r, "PESO")));
    ImprimeComprimido(f, linha, 97, certificado::QuantidadeItem(certificado::Num(r, "QUANTIDADE")));
    ImprimeComprimido(f, linha, 110, Txt(r, "NATUREZA_VOLUME"));
  });
  l.ImprimeLinhas(nota_saida::LinhasObservacao(f.Memo1->Text(), kLargura), 5, ItensCertificado::Continua::OndeOBlocoPara,
                  RepeteCaractere("*", kLargura));
  l.Fecha();
}
