#include "printing/U_ImpressaoCertificadoAvulsoCordeva.h"

#include "foundation/U_Utilitarios.h"
#include "printing/CertificadoItens.h"
#include "printing/U_ImpressaoNotaSaida.h"  // LinhasObservacao
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace {

using certificado::ImprimeComprimido;
using certificado::ItensCertificado;
using certificado::Txt;
using F = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

constexpr int kDesvio = -5;    // the form's columns from the layout's grid
constexpr int kLargura = 150;  // observation and fill lines

}  // namespace

void ImprimeCertificadoAvulsoCordeva(F& f) {
  ItensCertificado l(f, {15, 22, kDesvio + 125},
                     [](ItensCertificado& i) { i.f.ImprimeTotaisCertificadoSanitarioCordeva(); });
  l.ImprimeItens([&f](int linha) {
    db::Query& r = f.Q_Relatorio;
    ImprimeComprimido(f, linha, kDesvio + 12, Txt(r, "DESCRICAO"));
    ImprimeComprimido(f, linha, kDesvio + 98, certificado::PesoItem(certificado::Num(r, "PESO")));
    ImprimeComprimido(f, linha, kDesvio + 118, certificado::QuantidadeItem(certificado::Num(r, "QUANTIDADE")));
    ImprimeComprimido(f, linha, kDesvio + 135, Txt(r, "NATUREZA_VOLUME"));
  });
  // The observation's own page breaks say nothing of a continuation.
  l.ImprimeLinhas(nota_saida::LinhasObservacao(f.Memo1->Text(), kLargura), kDesvio + 12,
                  ItensCertificado::Continua::Nenhum, RepeteCaractere("*", kLargura));
  l.Fecha();
}
