#include "printing/U_ImpressaoCertificadoAvulsoLRWAlimentos.h"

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

constexpr int kLargura = 130;  // observation and fill lines

// The data block, called below the item area (line 23): the totals one line
// down, on 24, and the line left on 25.
void ImprimeTotaisCertificadoSanitario(ItensCertificado& l) {
  F& f = l.f;
  db::Query& r = f.Q_Relatorio;
  auto imp = [&](int linha, int coluna, const std::string& t) { ImprimeComprimido(f, linha, coluna, t); };
  ++l.linha;
  imp(24, 25, Txt(r, "NOTAS"));
  imp(24, 55, f.edSerie->Text());
  imp(24, 75, certificado::PesoItem(l.somaPeso));
  imp(24, 95, certificado::QuantidadeBloco(l.somaQuantidade));
  imp(24, 120, f.edGrau1->Text() + " " + f.edGrau2->Text());
  ++l.linha;
  imp(26, 25, Txt(r, "PONTO_EMBARQUE"));
  imp(26, 87, Txt(r, "REMETENTE"));
  imp(27, 23, Txt(r, "MARCA"));
  imp(27, 89, certificado::ConsignatarioBloco(l));
  imp(28, 32, certificado::TextoOrigem(f));
  imp(28, 88, Txt(r, "EMBARCADOR"));
  imp(29, 25, certificado::TextoTransporte(f));
  imp(29, 84, certificado::DestinoBloco(f));
  const std::string hora = certificado::HoraLacre(f);
  if (!hora.empty()) imp(30, 32, hora);
  imp(30, 87, f.edNumeroLacre->Text());
  imp(31, 64, db::FormatFloat("00", f.edVias->Value()));
  certificado::ImprimeDataHoje(f, 34, 87, 95, 132);
}

}  // namespace

void ImprimeCertificadoAvulsoLRWAlimentos(F& f) {
  f.VerificaProdutoComestivelNaoComestivel();  // no product: message and silent abort
  ItensCertificado l(f, {12, 11, 125}, &ImprimeTotaisCertificadoSanitario);
  l.ImprimeItens([&f](int linha) {
    db::Query& r = f.Q_Relatorio;
    ImprimeComprimido(f, linha, 7, Txt(r, "DESCRICAO"));
    ImprimeComprimido(f, linha, 75, certificado::PesoItem(certificado::Num(r, "PESO")));
    ImprimeComprimido(f, linha, 95, certificado::QuantidadeItem(certificado::Num(r, "QUANTIDADE")));
    ImprimeComprimido(f, linha, 120, Txt(r, "NATUREZA_VOLUME"));
  });
  l.ImprimeLinhas(nota_saida::LinhasObservacao(f.Memo1->Text(), kLargura), 7, ItensCertificado::Continua::OndeOBlocoPara,
                  RepeteCaractere("*", kLargura));
  l.Fecha();
}
